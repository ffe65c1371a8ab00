// play-settled: the player who looks at the options dialog first. Launches the program, waits
// until its first top-level window (the dialog) has stopped changing, clicks the Double deck
// option when asked, presses Return through XTest and times until the next top-level window
// (the table) is mapped, first painted (its pixels no longer one colour) and last changed
// within the settle time. Needs an X server in DISPLAY with XTEST.
//   play-settled [--double] [--ratio R] [--settle SECONDS] -- COMMAND...
// R is the device pixel ratio the program runs at (QT_SCALE_FACTOR), 1 unless told; SECONDS
// 1 unless told. Prints one line of JSON: dialog_map (ms from the launch); table_map,
// table_first_paint, table_last_change (ms from the key press); peak_kb and cpu_ms of the
// program at the end; clicked, whether the click changed the dialog.

#include "DialogPlaces.h"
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
    std::fprintf(stderr, "usage: play-settled [--double] [--ratio R] [--settle SECONDS] -- "
                         "COMMAND...\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    bool doubleDeck = false;
    double ratio = 1, settleS = 1;
    int arg = 1;
    for (; arg < argc && std::strcmp(argv[arg], "--"); ++arg) {
        if (!std::strcmp(argv[arg], "--double"))
            doubleDeck = true;
        else if (!std::strcmp(argv[arg], "--ratio") && arg + 1 < argc)
            ratio = std::atof(argv[++arg]);
        else if (!std::strcmp(argv[arg], "--settle") && arg + 1 < argc)
            settleS = std::atof(argv[++arg]);
        else
            return usage();
    }
    if (arg < argc) ++arg;
    if (arg >= argc || ratio <= 0) return usage();
    Display* display = openDisplay();
    if (!display) {
        std::fprintf(stderr, "play-settled: no display\n");
        return 2;
    }

    const double launched = nowMs();
    const pid_t pid = launch(display, argv + arg);
    const Window dialog = nextMapped(display, pid, 0);
    if (!dialog) {
        std::fprintf(stderr, "play-settled: no options dialog\n");
        return 1;
    }
    const double dialogMapped = nowMs();
    waitPainted(display, dialog);
    waitUnchanged(display, dialog, 400, 5000);
    int left = 0, top = 0;
    screenOrigin(display, dialog, left, top);
    bool clicked = false;
    if (doubleDeck) {
        const unsigned long long before = pixelHash(display, dialog);
        click(display, left + int(DialogPlaces::doubleX * ratio),
              top + int(DialogPlaces::doubleY * ratio));
        waitUnchanged(display, dialog, 300, 3000);
        clicked = pixelHash(display, dialog) != before;
    } else {
        XTestFakeMotionEvent(display, -1, left + 10, top + 10, 0);
    }
    settle(display, pid);
    // Only what follows the key counts.
    XSync(display, False);
    while (XPending(display)) {
        XEvent event;
        XNextEvent(display, &event);
    }
    usleep(100000);
    const double pressed = nowMs();
    pressReturn(display, dialog);
    const Window table = nextMapped(display, pid, dialog);
    if (!table) {
        std::fprintf(stderr, "play-settled: no table window\n");
        end(pid);
        return 1;
    }
    const double tableMapped = nowMs();
    const double tablePainted = waitPainted(display, table);
    double lastChange = tablePainted;
    unsigned long long last = pixelHash(display, table);
    while (nowMs() - tableMapped < settleS * 1000) {
        usleep(5000);
        const unsigned long long now = pixelHash(display, table);
        if (now != last) {
            last = now;
            lastChange = nowMs();
        }
    }
    std::printf("{\"dialog_map\": %.2f, \"table_map\": %.2f, \"table_first_paint\": %.2f, "
                "\"table_last_change\": %.2f, \"peak_kb\": %ld, \"cpu_ms\": %.1f, "
                "\"clicked\": %s}\n",
                dialogMapped - launched, tableMapped - pressed, tablePainted - pressed,
                lastChange - pressed, peakKb(pid), double(cpuNs(pid)) / 1e6,
                clicked ? "true" : "false");
    std::fflush(stdout);
    end(pid);
    return 0;
}
