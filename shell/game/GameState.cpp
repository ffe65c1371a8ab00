/*
 * Hands out the shared holders of the current game as references, counts the cards on its corner
 * piles and empties the holders again.
 */
#include "shell/game/GameState.h"

#include "packs/CardPack.h"
#include "table/CardTracker.h"

namespace MainMod {

Game game() {
    return {tableTracker, pileTopLeft, pileTopRight, pileBottomLeft, pileBottomRight};
}

std::int16_t numPileCards() {
    int total = 0;
    // A corner whose holder is empty counts as nothing.
    for (const auto* pile : game().corners())
        if (*pile) total += (*pile)->numCards();
    return static_cast<std::int16_t>(total);
}

void resetGame() {
    tableTracker.reset();
    pileTopLeft.reset();
    pileTopRight.reset();
    pileBottomLeft.reset();
    pileBottomRight.reset();
}

} // namespace MainMod
