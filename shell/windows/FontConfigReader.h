#pragma once

#include <thread>

// Has the font configuration read on a thread of its own while the application starts: it
// takes several milliseconds, and the first text a window paints would wait for it. The
// thread is joined when the reader goes.
class FontConfigReader {
public:
    FontConfigReader();
    ~FontConfigReader();
    FontConfigReader(const FontConfigReader&) = delete;
    FontConfigReader& operator=(const FontConfigReader&) = delete;

private:
    std::thread thread_;
};
