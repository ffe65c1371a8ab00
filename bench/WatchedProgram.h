#pragma once

// A program launched under X and watched from outside, as a player's desktop sees it: its
// top-level windows as they are mapped and painted, what it spends, and its end. For the
// benchmark tools that drive a program through XTest.

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <sys/types.h>

namespace WatchedProgram {

// Milliseconds on a steady clock.
double nowMs();

// The display, told to report every top-level window mapped, with X errors ignored (a window
// may go while it is looked at); nullptr if there is none.
Display* openDisplay();

// COMMAND (a null-ended argv) started in a child process.
pid_t launch(Display* display, char** command);

// The process that owns the window, by the window's _NET_WM_PID; -1 if it names none.
long pidOf(Display* display, Window window);

// Whether the window shows more than one colour along sixteen rows across it: painted, not
// just mapped.
bool painted(Display* display, Window window);
// A hash of the window's pixels, to see whether they changed.
unsigned long long pixelHash(Display* display, Window window);

// The next top-level window of the process mapped, other than `other`; 0 if the process
// ended first or a minute passed.
Window nextMapped(Display* display, pid_t pid, Window other);

// Waits until the window is painted (a minute at the most), looking every half millisecond;
// returns the time it was seen painted.
double waitPainted(Display* display, Window window);
// Waits until the window's pixels have not changed for `quietMs` (or `atMostMs` passed).
void waitUnchanged(Display* display, Window window, double quietMs, double atMostMs);

// Waits until the program has used no CPU for a while: it has handled everything sent so far.
void settle(Display* display, pid_t pid);

// CPU time of every thread of the process, in nanoseconds.
long long cpuNs(pid_t pid);
// The process's resident memory now and at its peak, in kB.
long residentKb(pid_t pid);
long peakKb(pid_t pid);

// Input through XTest: Return with the focus on the window; a left click at a point of the
// screen.
void pressReturn(Display* display, Window window);
void click(Display* display, int x, int y);
// Where the window's client area lies on the screen.
void screenOrigin(Display* display, Window window, int& x, int& y);

// Asks the process to end, and makes it end within two seconds.
void end(pid_t pid);

// Tells when a window's pixels are written, as the X server sees them written: the moment a
// program's picture reaches the screen.
class DamageWatch {
public:
    DamageWatch(Display* display, Window window);
    ~DamageWatch();
    DamageWatch(const DamageWatch&) = delete;
    DamageWatch& operator=(const DamageWatch&) = delete;

    // Whether the server can tell.
    bool watching() const { return damage_ != 0; }
    // Forgets every write so far.
    void reset();
    // Waits for the next write, `timeoutMs` at the most: the time it was told, or -1. Other
    // events stay queued.
    double wait(double timeoutMs);

private:
    Display* display_;
    int eventBase_ = 0;
    Damage damage_ = 0;
};

} // namespace WatchedProgram
