// table-drags: drags through XTest in a program's window, as a player's mouse would, and
// measures what the program spends on them. Needs an X server in DISPLAY with XTEST and DAMAGE.
//   table-drags [--play [--double]] [--ratio R] cost [DRAGS] -- COMMAND...
//       DRAGS drags of 20 pointer moves each, 6 unless told. Prints one line of JSON:
//       cpu_per_move, the program's CPU time per move in milliseconds for each drag, and
//       to_pixels, for each move the milliseconds from the move sent to the window's pixels
//       written (XDamage); a move that wrote nothing within 100 ms is left out and counted in
//       unshown.
//   table-drags [--play [--double]] [--ratio R] soak WARM MEASURED -- COMMAND...
//       WARM drags to random places, four in five leaving the card over an edge of the table,
//       then MEASURED more (another random series); prints one line of JSON: resident_kb, the
//       resident memory before, after the first series and after the second.
// --play presses Return on the program's first window and drags on the next one (the options
// dialog, then the table), with --double after a click on the dialog's Double deck option;
// without --play the drags are on the first window. R is the device pixel ratio the program
// runs at (QT_SCALE_FACTOR), 1 unless told. The program's CPU time is that of all its threads;
// the X server's is not counted.

#include "DialogPlaces.h"
#include "WatchedProgram.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

using namespace WatchedProgram;

namespace {

using namespace std::chrono_literals;

struct Target {
    Display* display;
    pid_t pid;
    Window window;
    int left, top; // the window's client area on the screen
    double ratio;

    // Logical pixels of the window to screen pixels.
    void moveTo(double x, double y) const {
        const int sx = std::clamp(int(left + x * ratio), 0, DisplayWidth(display, 0) - 1);
        const int sy = std::clamp(int(top + y * ratio), 0, DisplayHeight(display, 0) - 1);
        XTestFakeMotionEvent(display, -1, sx, sy, 0);
        XFlush(display);
    }
    void button(bool down) const {
        XTestFakeButtonEvent(display, 1, down ? True : False, 0);
        XFlush(display);
    }
    // A card refused by a corner pile brings a message box, which takes the pointer until it
    // is closed: its OK is pressed.
    void closeMessages() const {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != MapNotify || event.xmap.override_redirect ||
                event.xmap.window == window || pidOf(display, event.xmap.window) != pid)
                continue;
            settle(display, pid);
            pressReturn(display, event.xmap.window);
            settle(display, pid);
        }
    }
};

// The table's inside in the table window, in logical pixels: the surface lies at (240, 120)
// twips and is 9015 x 6015.
constexpr double kTableLeft = 16, kTableTop = 8, kTableWidth = 601, kTableHeight = 401;

// One drag of 20 moves from (x, y) by (dx, dy) each: the CPU per move in milliseconds, and
// each move's time to the window's pixels.
double costlyDrag(const Target& t, DamageWatch& writes, double x, double y, double dx, double dy,
                  std::vector<double>& toPixels, int& unshown) {
    t.moveTo(x, y);
    settle(t.display, t.pid);
    t.button(true);
    settle(t.display, t.pid);
    const long long before = cpuNs(t.pid);
    for (int i = 1; i <= 20; ++i) {
        writes.reset();
        const double sent = nowMs();
        t.moveTo(x + i * dx, y + i * dy);
        const double written = writes.wait(100);
        if (written < 0)
            ++unshown;
        else
            toPixels.push_back(written - sent);
        // A mouse reports at about 60 Hz; each move is handled on its own.
        const double left = sent + 16 - nowMs();
        if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(left));
    }
    settle(t.display, t.pid);
    const long long after = cpuNs(t.pid);
    t.button(false);
    settle(t.display, t.pid);
    return double(after - before) / 20 / 1e6;
}

// A drag from a point among the dealt cards to a random place, most often next to an edge of
// the table, where the card, held by the point pressed, hangs over the edge.
void randomDrag(const Target& t, std::mt19937& random) {
    std::uniform_real_distribution<double> unit(0, 1);
    const double fromX = kTableLeft + 90 + unit(random) * 450;
    const double fromY = kTableTop + 70 + unit(random) * 300;
    double toX = kTableLeft + unit(random) * kTableWidth;
    double toY = kTableTop + unit(random) * kTableHeight;
    // The pointer stays inside the margin a drag may not pass (71 twips from the right and
    // bottom edges), so the card goes on following it.
    const double near = 1 + unit(random) * 24;
    switch (int(unit(random) * 5)) {
    case 0:
        toX = kTableLeft + near;
        break;
    case 1:
        toX = kTableLeft + kTableWidth - 5 - near;
        break;
    case 2:
        toY = kTableTop + near;
        break;
    case 3:
        toY = kTableTop + kTableHeight - 5 - near;
        break;
    default:
        break;
    }
    t.moveTo(fromX, fromY);
    t.button(true);
    constexpr int kSteps = 8;
    for (int i = 1; i <= kSteps; ++i) {
        std::this_thread::sleep_for(4ms);
        t.moveTo(fromX + (toX - fromX) * i / kSteps, fromY + (toY - fromY) * i / kSteps);
    }
    t.button(false);
    settle(t.display, t.pid);
    t.closeMessages();
}

int usage() {
    std::fprintf(stderr,
                 "usage: table-drags [--play [--double]] [--ratio R] cost [DRAGS] -- COMMAND...\n"
                 "       table-drags [--play [--double]] [--ratio R] soak WARM MEASURED -- "
                 "COMMAND...\n");
    return 2;
}

void printList(const char* name, const std::vector<double>& values) {
    std::printf("\"%s\": [", name);
    for (std::size_t i = 0; i < values.size(); ++i)
        std::printf("%s%.4f", i ? ", " : "", values[i]);
    std::printf("]");
}

} // namespace

int main(int argc, char** argv) {
    bool play = false, doubleDeck = false;
    double ratio = 1;
    int arg = 1;
    for (; arg < argc && argv[arg][0] == '-' && std::strcmp(argv[arg], "--"); ++arg) {
        if (!std::strcmp(argv[arg], "--play"))
            play = true;
        else if (!std::strcmp(argv[arg], "--double"))
            doubleDeck = true;
        else if (!std::strcmp(argv[arg], "--ratio") && arg + 1 < argc)
            ratio = std::atof(argv[++arg]);
        else
            return usage();
    }
    if (arg >= argc || (doubleDeck && !play)) return usage();
    const std::string mode = argv[arg++];
    std::vector<int> counts;
    for (; arg < argc && std::strcmp(argv[arg], "--"); ++arg)
        counts.push_back(std::atoi(argv[arg]));
    if (arg >= argc || ratio <= 0) return usage();
    ++arg;
    if (arg >= argc || (mode == "cost" && counts.size() > 1) ||
        (mode == "soak" && counts.size() != 2) || (mode != "cost" && mode != "soak"))
        return usage();

    Display* display = openDisplay();
    if (!display) {
        std::fprintf(stderr, "table-drags: no display\n");
        return 2;
    }
    const pid_t pid = launch(display, argv + arg);
    Window window = nextMapped(display, pid, 0);
    if (window) waitPainted(display, window);
    if (window && play) {
        settle(display, pid);
        if (doubleDeck) {
            int left = 0, top = 0;
            screenOrigin(display, window, left, top);
            const unsigned long long before = pixelHash(display, window);
            click(display, left + int(DialogPlaces::doubleX * ratio),
                  top + int(DialogPlaces::doubleY * ratio));
            waitUnchanged(display, window, 300, 3000);
            settle(display, pid);
            if (pixelHash(display, window) == before) {
                std::fprintf(stderr, "table-drags: the click on the Double option changed "
                                     "nothing\n");
                end(pid);
                return 1;
            }
        }
        pressReturn(display, window);
        window = nextMapped(display, pid, window);
        if (window) waitPainted(display, window);
    }
    if (!window) {
        std::fprintf(stderr, "table-drags: no window to drag in\n");
        end(pid);
        return 1;
    }
    settle(display, pid);
    int left = 0, top = 0;
    screenOrigin(display, window, left, top);
    const Target target{display, pid, window, left, top, ratio};

    if (mode == "cost") {
        const int drags = counts.empty() ? 6 : counts[0];
        DamageWatch writes(display, window);
        if (!writes.watching()) {
            std::fprintf(stderr, "table-drags: the X server has no DAMAGE extension\n");
            end(pid);
            return 2;
        }
        std::vector<double> perMove, toPixels;
        int unshown = 0;
        for (int i = 0; i < drags; ++i) {
            // On a table, each drag takes another card of the spread's second row (the third
            // of a double deck), which lies over the one before; on a bare window, any place
            // away from its label and button.
            const double x = play ? kTableLeft + 100 + 30 * (i % 6) : 200 + 10 * (i % 6);
            const double y = play ? kTableTop + 200 : 200;
            perMove.push_back(costlyDrag(target, writes, x, y, 6, 3, toPixels, unshown));
        }
        std::printf("{");
        printList("cpu_per_move", perMove);
        std::printf(", ");
        printList("to_pixels", toPixels);
        std::printf(", \"unshown\": %d}\n", unshown);
    } else {
        std::mt19937 first(1), second(2);
        const long start = residentKb(pid);
        for (int i = 0; i < counts[0]; ++i)
            randomDrag(target, first);
        const long warm = residentKb(pid);
        for (int i = 0; i < counts[1]; ++i)
            randomDrag(target, second);
        std::printf("{\"resident_kb\": [%ld, %ld, %ld]}\n", start, warm, residentKb(pid));
    }
    std::fflush(stdout);
    end(pid);
    return 0;
}
