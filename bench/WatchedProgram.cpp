/*
 * Starts a program under X, follows its windows through X events, their pixels and /proc, and
 * feeds it synthetic input. openDisplay has to come before launch, because nextMapped depends on
 * the root window events it selects. The window functions share one connection and its event
 * queue: nextMapped discards the events it passes over, while DamageWatch takes out damage notices
 * only. Times come from one steady clock in milliseconds, so a time returned by waitPainted or
 * DamageWatch::wait can be subtracted from any nowMs.
 */
#include "WatchedProgram.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace WatchedProgram {

namespace {

// Xlib's default handler ends the process on a protocol error. A watched window can vanish between
// an event and the request about it, so errors are dropped here and callers test return values.
int ignoreErrors(Display*, XErrorEvent*) {
    return 0;
}

constexpr double aMinute = 60000;

// A field of /proc/PID/status in kB; 0 if it is not there.
long statusKb(pid_t pid, const char* field) {
    const std::string status = "/proc/" + std::to_string(pid) + "/status";
    std::FILE* f = std::fopen(status.c_str(), "r");
    if (!f) return 0;
    char line[256];
    long kb = 0;
    const std::size_t length = std::strlen(field);
    while (std::fgets(line, sizeof line, f))
        if (!std::strncmp(line, field, length) && line[length] == ':') {
            // The colon test makes the whole field name match. atol skips the blanks and stops at
            // the unit, so "VmRSS:   5120 kB" gives 5120.
            kb = std::atol(line + length + 1);
            break;
        }
    std::fclose(f);
    return kb;
}

} // namespace

double nowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// Gives -1 where the window carries no such property, which matches no child's pid. Xlib delivers
// 32-bit property items as longs, hence the cast.
long pidOf(Display* display, Window window) {
    const Atom netWmPid = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    long pid = -1;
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
    // The selection must be in force at the server before a program is launched, or an early map
    // could go unreported.
    XSync(display, False);
    return display;
}

pid_t launch(Display* display, char** command) {
    const pid_t pid = fork();
    if (pid == 0) {
        // The child drops only its copy of the socket; XCloseDisplay would talk on the connection
        // the parent still uses.
        close(ConnectionNumber(display));
        execvp(command[0], command);
        // _exit skips the exit handlers and stdio buffers copied from the parent.
        _exit(127);
    }
    return pid;
}

namespace {

// The caller frees the image with XDestroyImage; null means the window could not be read.
XImage* grab(Display* display, Window window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) return nullptr;
    return XGetImage(display, window, 0, 0, unsigned(attributes.width), unsigned(attributes.height),
                     AllPlanes, ZPixmap);
}

} // namespace

bool painted(Display* display, Window window) {
    // Sixteen rows across it, which a label, a button or a card reaches: a whole window at a
    // ratio of 3 is ten megabytes, which the X server would be busy handing over while the
    // program waits to paint.
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.width < 1) return false;
    constexpr int rows = 16;
    bool seen = false, more = false;
    unsigned long first = 0;
    for (int r = 0; r < rows && !more; ++r) {
        // The middle of each of sixteen equal bands: a height of 320 gives rows 10, 30 and so on
        // to 310.
        const int y = (2 * r + 1) * attributes.height / (2 * rows);
        XImage* image =
            XGetImage(display, window, 0, y, unsigned(attributes.width), 1, AllPlanes, ZPixmap);
        if (!image) return false;
        for (int x = 0; x < image->width && !more; ++x) {
            const unsigned long pixel = XGetPixel(image, x, 0);
            // The first pixel is kept across rows, so two rows of different plain colours also
            // count as painted.
            if (!seen) first = pixel, seen = true;
            more = pixel != first;
        }
        XDestroyImage(image);
    }
    return more;
}

unsigned long long pixelHash(Display* display, Window window) {
    XImage* image = grab(display, window);
    if (!image) return 0;
    unsigned long long hash = 1469598103934665603ULL;
    const std::size_t bytes = std::size_t(image->bytes_per_line) * std::size_t(image->height);
    for (std::size_t i = 0; i < bytes; ++i) {
        hash ^= static_cast<unsigned char>(image->data[i]);
        hash *= 1099511628211ULL;
    }
    XDestroyImage(image);
    return hash;
}

// Returns 0 once the program has exited or a minute has passed. Override-redirect windows, such as
// menus and tooltips, are passed over, and so is the window given as other.
Window nextMapped(Display* display, pid_t pid, Window other) {
    const double start = nowMs();
    while (nowMs() - start < aMinute) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return 0;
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
    // Looked at as each write reaches the window; every half millisecond where the server does
    // not tell.
    DamageWatch writes(display, window);
    const double start = nowMs();
    double seen = nowMs();
    while (!painted(display, window) && nowMs() - start < aMinute) {
        if (!writes.watching()) {
            usleep(500);
            seen = nowMs();
            continue;
        }
        const double written = writes.wait(10);
        // Reset comes before the next look, so a write it discards is already in the pixels looked
        // at. The 10 ms limit above forces another look even without a notice.
        writes.reset();
        seen = written < 0 ? nowMs() : written;
    }
    return seen;
}

// With 400 and 5000, a last change seen at 1200 ms ends the wait near 1600; a window that never
// rests ends it at about 5000.
void waitUnchanged(Display* display, Window window, double quietMs, double atMostMs) {
    const double start = nowMs();
    double changed = start;
    unsigned long long last = pixelHash(display, window);
    while (nowMs() - changed < quietMs && nowMs() - start < atMostMs) {
        usleep(5000);
        const unsigned long long now = pixelHash(display, window);
        if (now != last) {
            last = now;
            changed = nowMs();
        }
    }
}

long long cpuNs(pid_t pid) {
    long long total = 0;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (!dir) return 0;
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.') continue;
        const std::string stat = tasks + "/" + entry->d_name + "/schedstat";
        if (std::FILE* f = std::fopen(stat.c_str(), "r")) {
            long long ns = 0;
            // The first number in schedstat is the thread's time on a CPU in nanoseconds.
            if (std::fscanf(f, "%lld", &ns) == 1) total += ns;
            std::fclose(f);
        }
    }
    closedir(dir);
    return total;
}

long residentKb(pid_t pid) {
    return statusKb(pid, "VmRSS");
}

// The kernel keeps this high-water mark, so a late reading still includes an earlier peak.
long peakKb(pid_t pid) {
    return statusKb(pid, "VmHWM");
}

void settle(Display* display, pid_t pid) {
    using namespace std::chrono_literals;
    XSync(display, False);
    long long last = cpuNs(pid);
    int quiet = 0;
    while (quiet < 3) {
        std::this_thread::sleep_for(10ms);
        const long long now = cpuNs(pid);
        // Quiet means under 0.02 ms of CPU between readings 10 ms apart, three times running; one
        // busy reading starts the count again. There is no time limit.
        quiet = now - last < 20000 ? quiet + 1 : 0;
        last = now;
    }
}

void pressReturn(Display* display, Window window) {
    // XTest keys go to whichever window has the focus, so it is set first.
    XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
    const KeyCode enter = XKeysymToKeycode(display, XK_Return);
    XTestFakeKeyEvent(display, enter, True, 0);
    XTestFakeKeyEvent(display, enter, False, 0);
    XFlush(display);
}

void click(Display* display, int x, int y) {
    // Button events carry no position, so the pointer must be moved first, in screen coordinates.
    XTestFakeMotionEvent(display, -1, x, y, 0);
    XTestFakeButtonEvent(display, 1, True, 0);
    XTestFakeButtonEvent(display, 1, False, 0);
    XFlush(display);
}

void screenOrigin(Display* display, Window window, int& x, int& y) {
    Window child = 0;
    // Translating the window's own corner gives root coordinates even when a window manager has
    // put it inside a frame.
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
}

void end(pid_t pid) {
    kill(pid, SIGTERM);
    for (int i = 0; i < 200 && waitpid(pid, nullptr, WNOHANG) != pid; ++i)
        usleep(10000);
    // After up to two seconds of polling, 0 means the child is still running. If the loop has
    // reaped it, this call returns -1 and no SIGKILL is sent.
    if (waitpid(pid, nullptr, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}

DamageWatch::DamageWatch(Display* display, Window window) : display_(display) {
    int errorBase = 0;
    if (!XDamageQueryExtension(display, &eventBase_, &errorBase)) return;
    // This level reports only when the damage goes from empty to non-empty, so reset must clear it
    // before another write is announced.
    damage_ = XDamageCreate(display, window, XDamageReportNonEmpty);
    XSync(display, False);
}

DamageWatch::~DamageWatch() {
    if (damage_) XDamageDestroy(display_, damage_);
    XSync(display_, False);
}

void DamageWatch::reset() {
    if (!damage_) return;
    XDamageSubtract(display_, damage_, None, None);
    // The sync brings notices of earlier writes into the queue, so that the loop below can remove
    // them.
    XSync(display_, False);
    XEvent event;
    while (XCheckTypedEvent(display_, eventBase_ + XDamageNotify, &event)) {
    }
}

double DamageWatch::wait(double timeoutMs) {
    if (!damage_) return -1;
    const double until = nowMs() + timeoutMs;
    for (;;) {
        XEvent event;
        // Other event types stay queued for nextMapped.
        if (XCheckTypedEvent(display_, eventBase_ + XDamageNotify, &event)) {
            const auto& notice = reinterpret_cast<const XDamageNotifyEvent&>(event);
            if (notice.damage == damage_) return nowMs();
            continue;
        }
        const double left = until - nowMs();
        if (left <= 0) return -1;
        pollfd connection{ConnectionNumber(display_), POLLIN, 0};
        // Rounding up keeps a remainder such as 0.4 ms from becoming a zero timeout and a busy
        // loop. Other traffic may wake poll early, so the loop checks again.
        poll(&connection, 1, int(std::ceil(left)));
    }
}

} // namespace WatchedProgram
