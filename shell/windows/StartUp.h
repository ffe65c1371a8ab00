#pragma once

#include <cstdio>
#include <optional>

// What the program settles before its first window shows: its arguments, whether the window
// system opens, whether the screen can show the game's colours, and whether any font can show
// its text. Whatever stops it is said on one line of standard error.
namespace StartUp {

// --help and --version print on `out` and give 0; an argument that neither the program nor
// Qt takes is named on `err` and gives 2. Nothing when the program goes on: Qt reads its own
// options (-platform, -display, -style and the like) itself, as every Qt program does.
std::optional<int> answerArguments(int argc, const char* const* argv, std::FILE* out,
                                   std::FILE* err);

// Lives while the application object is made. What Qt says as it opens the window system is
// held back, and let through once it has opened; should it not open, the program says why in
// one line and ends with status 1, where Qt would abort.
class OpeningWindowSystem {
public:
    OpeningWindowSystem();
    ~OpeningWindowSystem();
    OpeningWindowSystem(const OpeningWindowSystem&) = delete;
    OpeningWindowSystem& operator=(const OpeningWindowSystem&) = delete;
};

// Whether the screen has colours enough for the game to paint on; if not, says so.
bool screenCanShowTheGame();

// Says once, on standard error, when no font can show the windows' text.
void warnWithoutFonts();

} // namespace StartUp
