// play-at-once: the player who presses Return the moment the options dialog is on screen.
// Launches the program, waits for its first top-level window (the dialog) to be mapped and
// painted, presses Return through XTest at once, and times until the program's next top-level
// window (the table) is mapped and first painted. A window counts as painted once its pixels
// are no longer all one colour, looked at as each write reaches it (XDamage). Needs an X server
// in DISPLAY with the XTEST extension.
//   play-at-once [--first-window [--peak-after SECONDS]] -- COMMAND...
// Prints one line of JSON, times in milliseconds: dialog_map, dialog_first_paint (from the
// launch), table_map, table_first_paint (from the key press). With --first-window it presses
// nothing and prints the first two only, for any program: its first window's launch to map
// and to first paint; with --peak-after also peak_kb, the program's peak resident memory
// that many seconds after the map.

#include "WatchedProgram.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

using namespace WatchedProgram;

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: play-at-once [--first-window [--peak-after SECONDS]] -- COMMAND...\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    int first = 1;
    bool firstWindowOnly = false;
    double peakAfter = -1;
    for (; first < argc && std::strcmp(argv[first], "--"); ++first) {
        if (!std::strcmp(argv[first], "--first-window"))
            firstWindowOnly = true;
        else if (!std::strcmp(argv[first], "--peak-after") && first + 1 < argc)
            peakAfter = std::atof(argv[++first]);
        else
            return usage();
    }
    if (first < argc) ++first;
    if (first >= argc || (peakAfter >= 0 && !firstWindowOnly)) return usage();
    Display* display = openDisplay();
    if (!display) {
        std::fprintf(stderr, "play-at-once: no display\n");
        return 2;
    }

    const double launched = nowMs();
    const pid_t pid = launch(display, argv + first);
    const Window dialog = nextMapped(display, pid, 0);
    if (!dialog) {
        std::fprintf(stderr, "play-at-once: no window\n");
        return 1;
    }
    const double dialogMapped = nowMs();
    const double dialogPainted = waitPainted(display, dialog);
    if (firstWindowOnly) {
        std::printf("{\"dialog_map\": %.2f, \"dialog_first_paint\": %.2f", dialogMapped - launched,
                    dialogPainted - launched);
        if (peakAfter >= 0) {
            const double left = dialogMapped + peakAfter * 1000 - nowMs();
            if (left > 0) usleep(useconds_t(left * 1000));
            std::printf(", \"peak_kb\": %ld", peakKb(pid));
        }
        std::printf("}\n");
        std::fflush(stdout);
        end(pid);
        return 0;
    }

    XWindowAttributes attributes;
    XGetWindowAttributes(display, dialog, &attributes);
    XTestFakeMotionEvent(display, -1, attributes.x + attributes.width / 2, attributes.y + 10, 0);
    const double pressed = nowMs();
    pressReturn(display, dialog);

    const Window table = nextMapped(display, pid, dialog);
    if (!table) {
        std::fprintf(stderr, "play-at-once: no table window\n");
        end(pid);
        return 1;
    }
    const double tableMapped = nowMs();
    const double tablePainted = waitPainted(display, table);
    std::printf("{\"dialog_map\": %.2f, \"dialog_first_paint\": %.2f, \"table_map\": %.2f, "
                "\"table_first_paint\": %.2f}\n",
                dialogMapped - launched, dialogPainted - launched, tableMapped - pressed,
                tablePainted - pressed);
    std::fflush(stdout);
    end(pid);
    return 0;
}
