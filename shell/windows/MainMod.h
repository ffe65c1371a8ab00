#pragma once

#include "cards/CardCodes.h"
#include "platform/qt/RetainedImage.h"
#include "shell/game/GameChoices.h"

#include <cstdint>
#include <functional>
#include <memory>

class frmSkellow;
class frmSkellowOptions;

// Start-up and the windows of a run: the options dialog first, then the table window with
// the game laid out on it. One game is played per run.
namespace MainMod {

// Shows the options dialog as an ordinary window and returns; the windows' events do the rest.
void Main();

// Sets up the game on the table window from the chosen options; the options dialog goes away
// for good.
void startGame(CardSize size, std::int32_t backStyle, FaceDir faceDir, DeckType dckType,
               SortOrder sortOrder, bool inPile);
// A table surface painted ahead as the set-up with these choices paints it, for the next
// startGame to take if it is for the same choices and made as the table window's own would be.
void offerTable(std::unique_ptr<RetainedImage> table, const GameChoices& choices);

// The windows, each created (loaded) when first asked for.
frmSkellowOptions& optionsWindow();
frmSkellow& tableWindow();
// Whether a window is loaded, without loading it.
bool optionsWindowLoaded();
bool tableWindowLoaded();

// Closes the options dialog for good. Safe inside one of its own handlers.
void unloadOptionsWindow();
// Destroys both windows at once; for after the event loop has ended, and for tests.
void unloadWindows();

// Ends the program: every window closes and the event loop stops, so no further event is
// handled.
void endProgram();
// How the event loop is stopped; QApplication::exit by default. Tests record it instead.
void setEventLoopStop(std::function<void()> stop);

} // namespace MainMod
