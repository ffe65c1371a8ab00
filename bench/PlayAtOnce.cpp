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

#include "WatchedProgram.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <cstdio>
#include <cstring>

using namespace WatchedProgram;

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
    Display* display = openDisplay();
    if (!display) {
        std::fprintf(stderr, "play-at-once: no display\n");
        return 2;
    }

    const double launched = nowMs();
    const pid_t pid = launch(display, argv + first);
    const Window dialog = nextMapped(display, pid, 0);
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

    const Window table = nextMapped(display, pid, dialog);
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
