#pragma once

#include <cstdint>
#include <memory>

class CardPack;
class CardTracker;

// What a game shares between the windows and the rules: the table's tracker and the four
// corner piles. Set once by the set-up, kept for the rest of the run.
namespace MainMod {

inline std::shared_ptr<CardTracker> tableTracker;
inline std::shared_ptr<CardPack> pileTopLeft;
inline std::shared_ptr<CardPack> pileTopRight;
inline std::shared_ptr<CardPack> pileBottomLeft;
inline std::shared_ptr<CardPack> pileBottomRight;

// The cards lying on the four corner piles together.
std::int16_t numPileCards();

// Forgets the game, so that another can be set up (tests do).
void resetGame();

} // namespace MainMod
