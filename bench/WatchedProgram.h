#pragma once

// A program launched under X and watched from outside, as a player's desktop sees it: its
// top-level windows as they are mapped and painted, and its end. For the benchmark tools that
// drive a program through XTest.

#include <X11/Xlib.h>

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

// Whether the window shows more than one colour: painted, not just mapped.
bool painted(Display* display, Window window);

// The next top-level window of the process mapped, other than `other`; 0 if the process
// ended first or a minute passed.
Window nextMapped(Display* display, pid_t pid, Window other);

// Waits until the window is painted (a minute at the most), looking every half millisecond;
// returns the time it was seen painted.
double waitPainted(Display* display, Window window);

// Asks the process to end, and makes it end within two seconds.
void end(pid_t pid);

} // namespace WatchedProgram
