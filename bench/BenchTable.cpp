/*
 * Starts and clears the game held in MainMod's shared state, so setUp() must run before tracker()
 * or pickUp() reaches for its table.
 */
#include "BenchTable.h"

#include "shell/game/GameSetup.h"
#include "shell/game/GameState.h"
#include "shell/game/TableEvents.h"
#include "table/CardTracker.h"

#include <stdexcept>

namespace BenchTable {

void setUp(PictureSurface& surface, bool inPile) {
    MainMod::setUpGame(
        surface, {CardSize::Normal, 1, FaceDir::Up, DeckType::Double, SortOrder::Natural, inPile});
}

void tearDown() {
    MainMod::resetGame();
}

CardTracker& tracker() {
    return *MainMod::tableTracker;
}

void pickUp() {
    TableEvents::pointerPressed(tracker(), PointerButton::Left, float(grip.x()), float(grip.y()));
    // Without a drag begun here, a benchmark would go on to time moves that carry no card.
    if (!tracker().moveInProg()) throw std::logic_error("no card under the grip point");
}

} // namespace BenchTable
