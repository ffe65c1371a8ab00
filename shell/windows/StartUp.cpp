/*
 * Answers the command line, then guards the making of the application object and tests whether the
 * screen and fonts will do. While an OpeningWindowSystem lives, Qt's messages pass through
 * heldBack, which records them in the shared `opening` and sends them on, while standard error
 * points at a scratch file. A fatal message leads to giveUp, which turns the record into one line
 * and ends the process; otherwise the destructor puts standard error back and copies the scratch
 * file to it. answerArguments needs no application object, but the screen and font checks do.
 */
#include "shell/windows/StartUp.h"

#include "shell/widgets/WindowLayout.h"
#include "shell/windows/Version.h"

#include <QApplication>
#include <QFontMetrics>
#include <QScreen>
#include <QString>

#include <array>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace StartUp {

namespace {

constexpr const char* usage =
    "Usage: skellow [--help | --version]\n"
    "A single-player card game: drag the cards one at a time onto the four corner piles, each\n"
    "built up in one suit from the deck's lowest rank to the Ace. It opens a window; it takes\n"
    "no other arguments but the options every Qt program takes, such as -platform NAME,\n"
    "-display DISPLAY and -style STYLE. The manual page, man skellow, lists the keys.\n";

// Qt's own options, read by Qt itself: those that take a value, then those that take none.
constexpr std::array<std::string_view, 15> qtOptionsWithValue{
    "platform",    "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "session",       "display", "geometry",
    "style",       "stylesheet",         "name",          "title",   "visual"};
// qmljsdebugger belongs here because its value follows "=" and is not the next argument.
constexpr std::array<std::string_view, 6> qtFlags{"reverse", "widgetcount", "nograb",
                                                  "dograb",  "sync",        "qmljsdebugger"};

// An option's name without its one or two dashes, and whether it carries its value after "=".
std::string_view optionName(std::string_view arg, bool& withValue) {
    // "--platform=xcb" gives "platform" with withValue set; "-platform" gives the same name with
    // it clear. The argument must not be empty, since a dash is removed unasked.
    arg.remove_prefix(arg.size() > 1 && arg[1] == '-' ? 2 : 1);
    const auto equals = arg.find('=');
    withValue = equals != std::string_view::npos;
    return arg.substr(0, equals);
}

bool among(std::string_view name, const auto& names) {
    for (const auto known : names)
        if (name == known) return true;
    return false;
}

// What Qt said while the window system opened, and where standard error was meanwhile.
struct Opening {
    QtMessageHandler previous = nullptr;
    // -1 when standard error could not be duplicated; otherwise a descriptor that has to be
    // closed.
    int savedStderr = -1;
    // Null when standard error was not redirected, so that there is nothing to copy back.
    std::FILE* held = nullptr;
    std::vector<std::string> said;
};
// Qt's message handler is a plain function with no argument for state, so it finds its state here.
// Null except while an OpeningWindowSystem lives, which allows one of them at a time.
Opening* opening = nullptr;

// The text between `before`, which ends in an opening quote, and the next quote; empty when
// `before` is absent. With no closing quote, substr stops at the end of the text.
std::string afterQuote(const std::string& text, const char* before) {
    const auto at = text.find(before);
    if (at == std::string::npos) return {};
    const auto from = at + std::strlen(before);
    return text.substr(from, text.find('"', from) - from);
}

// The one line that says why the window system did not open, from what Qt said.
std::string whyNotOpened(const std::vector<std::string>& said) {
    std::string unknown, available, xDisplay, fatal;
    bool xTried = false, waylandTried = false;
    for (const auto& text : said) {
        if (const auto name = afterQuote(text, "Could not find the Qt platform plugin \"");
            !name.empty())
            unknown = name;
        if (const auto at = text.find("could not connect to display"); at != std::string::npos) {
            xTried = true;
            xDisplay = text.substr(at + std::strlen("could not connect to display"));
            // " :5" becomes ":5"; an empty remainder stays empty, which below means that no
            // display was named.
            xDisplay.erase(0, xDisplay.find_first_not_of(' '));
        }
        if (text.find("wl_display") != std::string::npos) waylandTried = true;
        if (const auto at = text.find("Available platform plugins are: ");
            at != std::string::npos) {
            available = text.substr(at + std::strlen("Available platform plugins are: "));
            // The list ends in a full stop, which would spoil the sentence it is put into:
            // "offscreen, xcb." becomes "offscreen, xcb".
            available.erase(available.find_last_not_of(".\n ") + 1);
        }
        if (text.find("failed to start") != std::string::npos) fatal = text;
    }
    if (!unknown.empty())
        return "Qt has no window system called \"" + unknown +
               "\": -platform and QT_QPA_PLATFORM take one of " + available;
    // Where no display is named, Qt tries none or the default one: no display was given.
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable set to nothing counts as unset.
    const std::string waylandDisplay = wayland ? wayland : "";
    std::vector<std::string> named, unset;
    if (xTried)
        (xDisplay.empty() ? unset : named)
            .push_back(xDisplay.empty() ? "DISPLAY" : "the display " + xDisplay);
    if (waylandTried)
        (waylandDisplay.empty() ? unset : named)
            .push_back(waylandDisplay.empty() ? "WAYLAND_DISPLAY"
                                              : "the Wayland display " + waylandDisplay);
    const std::string howToRun = "; run it in a desktop session, or with DISPLAY (or "
                                 "WAYLAND_DISPLAY) naming a display that is running";
    // A named display that failed outranks an unset variable: with :5 refused and WAYLAND_DISPLAY
    // unset, the line speaks of :5 alone.
    if (!named.empty()) {
        std::string line = "cannot open " + named[0];
        for (std::size_t k = 1; k < named.size(); ++k)
            line += " or " + named[k];
        return line + howToRun;
    }
    if (unset.size() == 1) return "no display to open: " + unset[0] + " is not set" + howToRun;
    if (!unset.empty())
        return "no display to open: neither DISPLAY nor WAYLAND_DISPLAY is set" + howToRun;
    // No display trouble was recognised, so the first line of the last "failed to start" message
    // has to serve.
    return "the window system did not start: " + fatal.substr(0, fatal.find('\n'));
}

[[noreturn]] void giveUp() {
    const std::string why = whyNotOpened(opening->said);
    // Standard error goes back first, or the line would land in the scratch file and vanish with
    // it.
    if (opening->savedStderr >= 0) dup2(opening->savedStderr, STDERR_FILENO);
    std::fprintf(stderr, "skellow: %s\n", why.c_str());
    std::fflush(stderr);
    // No core and no destructors of a half-made application: ended as a failed start.
    std::_Exit(1);
}

void heldBack(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (!opening) return;
    // Recorded before the fatal test, so that giveUp sees this message too. giveUp does not
    // return, so Qt never gets to its own abort.
    opening->said.push_back(text.toStdString());
    if (type == QtFatalMsg) giveUp();
    if (opening->previous)
        opening->previous(type, context, text);
    else
        std::fprintf(stderr, "%s\n", qPrintable(text));
}

} // namespace

std::optional<int> answerArguments(int argc, const char* const* argv, std::FILE* out,
                                   std::FILE* err) {
    // Help and version are looked for among all the arguments first, so they win even over an
    // unknown argument before them.
    for (int k = 1; k < argc; ++k) {
        const std::string_view arg = argv[k];
        if (arg == "--help" || arg == "-h") {
            std::fputs(usage, out);
            return 0;
        }
        if (arg == "--version") {
            std::fprintf(out, "skellow %s\n", versionNumber().c_str());
            return 0;
        }
    }
    for (int k = 1; k < argc; ++k) {
        const std::string_view arg = argv[k];
        bool withValue = false;
        // Plain words and a lone dash get an empty name, which is in neither list, so they are
        // reported as unknown.
        const auto name = arg.size() > 1 && arg[0] == '-' ? optionName(arg, withValue) : "";
        if (among(name, qtFlags)) continue;
        if (among(name, qtOptionsWithValue)) {
            // "-platform xcb" steps over xcb here. As the last argument, it merely ends the loop
            // and leaves the missing value to Qt.
            if (!withValue) ++k; // its value is the next argument
            continue;
        }
        std::fprintf(err, "skellow: unknown argument %s (skellow --help says what it takes)\n",
                     argv[k]);
        return 2;
    }
    return std::nullopt;
}

OpeningWindowSystem::OpeningWindowSystem() {
    opening = new Opening;
    // Held in a scratch file, which nothing fills up; libraries below Qt write there directly.
    std::fflush(stderr);
    // If there is no scratch file or redirecting fails, `held` ends up null and messages go
    // straight to standard error, still recorded for giveUp.
    opening->held = std::tmpfile();
    if (opening->held) {
        opening->savedStderr = dup(STDERR_FILENO);
        if (opening->savedStderr < 0 || dup2(fileno(opening->held), STDERR_FILENO) < 0) {
            std::fclose(opening->held);
            opening->held = nullptr;
        }
    }
    opening->previous = qInstallMessageHandler(heldBack);
}

OpeningWindowSystem::~OpeningWindowSystem() {
    // The handler comes off first, since it uses the state deleted below.
    qInstallMessageHandler(opening->previous);
    if (opening->held) {
        std::fflush(stderr);
        dup2(opening->savedStderr, STDERR_FILENO);
        // The scratch file's descriptor shared its position with standard error, so what was
        // written left it at the end.
        std::rewind(opening->held);
        char chunk[4096];
        std::size_t n;
        while ((n = std::fread(chunk, 1, sizeof chunk, opening->held)) > 0)
            std::fwrite(chunk, 1, n, stderr);
        std::fclose(opening->held);
    }
    // Tested apart from `held`, since the duplicate may exist even where redirecting failed.
    if (opening->savedStderr >= 0) close(opening->savedStderr);
    delete opening;
    opening = nullptr;
}

bool screenCanShowTheGame() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Qt paints only in true colour: on a screen of palette colours every window stays black.
    constexpr int fewestBits = 15;
    // With no screen to ask, the game goes on. A depth of 8 is refused, 15 passes.
    if (!screen || screen->depth() >= fewestBits) return true;
    std::fprintf(stderr,
                 "skellow: the screen has %d-bit colour, which the game cannot paint on; it "
                 "needs %d-bit colour or more\n",
                 screen->depth(), fewestBits);
    return false;
}

void warnWithoutFonts() {
    // The letters of "Play" stand for all the windows' text; the first one missing warns and
    // returns, so a call warns at most once.
    const QFontMetrics metrics(WindowLayout::windowFont());
    for (const char letter : std::string_view("Play"))
        if (!metrics.inFont(QLatin1Char(letter))) {
            std::fprintf(stderr, "skellow: no font can show the windows' text, which will show as "
                                 "empty boxes; install a font such as DejaVu Sans "
                                 "(fonts-dejavu-core)\n");
            return;
        }
}

} // namespace StartUp
