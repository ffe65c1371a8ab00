#pragma once

#include <chrono>
#include <future>
#include <thread>

// Has the font configuration read on a thread of its own while the first window is made: it
// takes several milliseconds, and the first text the window paints would wait for it. The
// thread is joined when the reader goes.
//
// The font library's first caller reads the configuration itself when none is ready yet, so the
// window thread never has to wait for this one for long. The thread therefore runs at idle
// priority, taking no CPU from the window thread or from the X server whose replies it waits for
// while the window first shows (at the normal priority each of those round trips took about
// twice as long), and starts on another CPU than the window thread's.
class FontConfigReader {
public:
    FontConfigReader();
    ~FontConfigReader();
    FontConfigReader(const FontConfigReader&) = delete;
    FontConfigReader& operator=(const FontConfigReader&) = delete;

    // Waits until the configuration is read, for at most `most`: called before the first text
    // is painted, so that a reading nearly done is not begun again.
    void awaitFor(std::chrono::milliseconds most) const;

private:
    std::future<void> read_;
    std::thread thread_;
};
