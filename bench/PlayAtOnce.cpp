// play-at-once: the player who presses Return the moment the options dialog is on screen.
// Launches the program, waits for its first top-level window (the dialog) to be mapped and
// painted, presses Return through XTest at once, and times until the program's next top-level
// window (the table) is mapped and first painted. A window counts as painted once its pixels
// are no longer all one colour. Needs an X server in DISPLAY with the XTEST extension.
//   play-at-once [--first-window] -- COMMAND...
// Output, in milliseconds: dialog_map dialog_first_paint return_to_table_map
// return_to_table_first_paint (the last two from the key press). With --first-window it presses
// nothing and prints the first two only, for any program: the launch to its first window's
// map and first paint, looked at every half millisecond.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double nowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

int ignoreErrors(Display*, XErrorEvent*) {
    return 0;
}

long pidOf(Display* display, Window window, Atom netWmPid) {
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

// Whether the window shows more than one colour.
bool painted(Display* display, Window window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) return false;
    XImage* image = XGetImage(display, window, 0, 0, unsigned(attributes.width),
                              unsigned(attributes.height), AllPlanes, ZPixmap);
    if (!image) return false;
    const unsigned long first = XGetPixel(image, 0, 0);
    bool more = false;
    for (int y = 0; y < image->height && !more; ++y)
        for (int x = 0; x < image->width && !more; ++x)
            more = XGetPixel(image, x, y) != first;
    XDestroyImage(image);
    return more;
}

// The next top-level window of the process mapped, other than `other`; 0 if it ended first
// or a minute passed.
Window nextMapped(Display* display, Atom netWmPid, pid_t pid, Window other) {
    const double start = nowMs();
    while (nowMs() - start < 60000) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return 0;
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect &&
                event.xmap.window != other && pidOf(display, event.xmap.window, netWmPid) == pid)
                return event.xmap.window;
        }
        usleep(200);
    }
    return 0;
}

double waitPainted(Display* display, Window window) {
    const double start = nowMs();
    while (!painted(display, window) && nowMs() - start < 60000)
        usleep(500);
    return nowMs();
}

void end(pid_t pid) {
    kill(pid, SIGTERM);
    for (int i = 0; i < 200 && waitpid(pid, nullptr, WNOHANG) != pid; ++i)
        usleep(10000);
    if (waitpid(pid, nullptr, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}

} // namespace

int main(int argc, char** argv) {
    int first = 1;
    bool firstWindowOnly = false;
    if (first < argc && !std::strcmp(argv[first], "--first-window")) {
        firstWindowOnly = true;
        ++first;
    }
    if (first < argc && !std::strcmp(argv[first], "--")) ++first;
    if (first >= argc) {
        std::fprintf(stderr, "usage: play-at-once [--first-window] -- COMMAND...\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "play-at-once: no display\n");
        return 2;
    }
    XSetErrorHandler(ignoreErrors);
    const Window root = DefaultRootWindow(display);
    const Atom netWmPid = XInternAtom(display, "_NET_WM_PID", False);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const double launched = nowMs();
    const pid_t pid = fork();
    if (pid == 0) {
        close(ConnectionNumber(display));
        execvp(argv[first], argv + first);
        _exit(127);
    }
    const Window dialog = nextMapped(display, netWmPid, pid, 0);
    if (!dialog) {
        std::fprintf(stderr, "play-at-once: no options dialog\n");
        return 1;
    }
    const double dialogMapped = nowMs();
    const double dialogPainted = waitPainted(display, dialog);
    if (firstWindowOnly) {
        std::printf("%.1f %.1f\n", dialogMapped - launched, dialogPainted - launched);
        std::fflush(stdout);
        end(pid);
        return 0;
    }

    XWindowAttributes attributes;
    XGetWindowAttributes(display, dialog, &attributes);
    XTestFakeMotionEvent(display, -1, attributes.x + attributes.width / 2, attributes.y + 10, 0);
    XSetInputFocus(display, dialog, RevertToPointerRoot, CurrentTime);
    const KeyCode enter = XKeysymToKeycode(display, XK_Return);
    const double pressed = nowMs();
    XTestFakeKeyEvent(display, enter, True, 0);
    XTestFakeKeyEvent(display, enter, False, 0);
    XFlush(display);

    const Window table = nextMapped(display, netWmPid, pid, dialog);
    if (!table) {
        std::fprintf(stderr, "play-at-once: no table window\n");
        end(pid);
        return 1;
    }
    const double tableMapped = nowMs();
    const double tablePainted = waitPainted(display, table);
    std::printf("%.1f %.1f %.1f %.1f\n", dialogMapped - launched, dialogPainted - launched,
                tableMapped - pressed, tablePainted - pressed);
    std::fflush(stdout);
    end(pid);
    return 0;
}
