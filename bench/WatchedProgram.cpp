/*
 * Starts a program as a child process and follows its top-level windows from outside through one X
 * connection. Selecting events on the root window comes before the launch, so that even the
 * child's first MapNotify is queued for the wait that follows. The waits poll with short sleeps
 * and give up after a minute, and ending the child also reaps it.
 */
#include "WatchedProgram.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <chrono>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace WatchedProgram {

namespace {

int ignoreErrors(Display*, XErrorEvent*) {
    return 0;
}

constexpr double aMinute = 60000;

} // namespace

double nowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

long pidOf(Display* display, Window window) {
    const Atom netWmPid = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    // One 32-bit item is asked for, but Xlib hands format 32 data back as longs, hence the cast to
    // unsigned long even where that is 64 bits wide.
    if (XGetWindowProperty(display, window, netWmPid, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &left, &data) == Success &&
        data && count)
        pid = long(*reinterpret_cast<unsigned long*>(data));
    if (data) XFree(data);
    return pid;
}

Display* openDisplay() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return nullptr;
    XSetErrorHandler(ignoreErrors);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    return display;
}

pid_t launch(Display* display, char** command) {
    const pid_t pid = fork();
    if (pid == 0) {
        // The child drops its copy of the X socket. If execvp fails, _exit leaves without flushing
        // stdio buffers copied from the parent.
        close(ConnectionNumber(display));
        execvp(command[0], command);
        _exit(127);
    }
    return pid;
}

bool painted(Display* display, Window window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) return false;
    XImage* image = XGetImage(display, window, 0, 0, unsigned(attributes.width),
                              unsigned(attributes.height), AllPlanes, ZPixmap);
    if (!image) return false;
    const unsigned long first = XGetPixel(image, 0, 0);
    bool more = false;
    // Stops at the first pixel that differs from the corner one; a window of one colour is scanned
    // whole.
    for (int y = 0; y < image->height && !more; ++y)
        for (int x = 0; x < image->width && !more; ++x)
            more = XGetPixel(image, x, y) != first;
    XDestroyImage(image);
    return more;
}

Window nextMapped(Display* display, pid_t pid, Window other) {
    const double start = nowMs();
    while (nowMs() - start < aMinute) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return 0;
        // Events that don't match are consumed and lost to later calls, while those behind a match
        // stay queued.
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect &&
                event.xmap.window != other && pidOf(display, event.xmap.window) == pid)
                return event.xmap.window;
        }
        usleep(200);
    }
    return 0;
}

double waitPainted(Display* display, Window window) {
    const double start = nowMs();
    while (!painted(display, window) && nowMs() - start < aMinute)
        usleep(500);
    return nowMs();
}

void end(pid_t pid) {
    kill(pid, SIGTERM);
    for (int i = 0; i < 200 && waitpid(pid, nullptr, WNOHANG) != pid; ++i)
        usleep(10000);
    // Zero means the child still runs after 200 waits of 10 ms. Once the loop has reaped it, this
    // gives -1 and no SIGKILL is sent.
    if (waitpid(pid, nullptr, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}

} // namespace WatchedProgram
