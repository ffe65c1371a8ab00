#pragma once

#include "cards/CardCodes.h"
#include "shell/game/GameState.h"
#include "table/VisibleArea.h"

#include <memory>
#include <string>

class Card;
class CardTracker;

// What a key or a press did at a game's table, in the few words a screen reader says after the
// name of the place the pointer rests on: "picked up", "over the top-left pile", "laid on the
// table", "put back", "face down". Told from how the table looked before the move and after.
namespace TableNews {

// What a player notices of the table at one moment.
struct Glance {
    std::shared_ptr<Card> carried; // the card in hand
    std::shared_ptr<Card> over;    // the pile the carried card would be dropped on
    std::shared_ptr<Card> under;   // the card under the pointer
    FaceDir carriedFace = FaceDir::Up;
    FaceDir underFace = FaceDir::Up;
};

Glance glance(const CardTracker& tracker, VisibleArea::Point pointer);

// What changed from one glance to the other, in words; empty when nothing did. `puttingBack`:
// the move took the carried card back where it was picked up.
std::string between(const MainMod::Game& game, const Glance& before, const Glance& after,
                    bool puttingBack = false);

} // namespace TableNews
