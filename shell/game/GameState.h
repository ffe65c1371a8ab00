#pragma once

#include <array>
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

// A game by where it is kept: the tracker and the four corner piles, as references to their
// holders, so that a game set up later is seen through them. The game state's own, or a trial
// run's.
struct Game {
    std::shared_ptr<CardTracker>& tracker;
    std::shared_ptr<CardPack>& topLeft;
    std::shared_ptr<CardPack>& topRight;
    std::shared_ptr<CardPack>& bottomLeft;
    std::shared_ptr<CardPack>& bottomRight;

    // Top left, top right, bottom left, bottom right.
    std::array<const std::shared_ptr<CardPack>*, 4> corners() const {
        return {&topLeft, &topRight, &bottomLeft, &bottomRight};
    }
};

// The game of the game state.
Game game();

// The cards lying on the four corner piles together.
std::int16_t numPileCards();

// Forgets the game, so that another can be set up (tests do).
void resetGame();

} // namespace MainMod
