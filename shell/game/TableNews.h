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
// table", "put back", "face down", "a pile does not turn over". Told from how the table looked
// before the move and after.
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

// What the hand set out to do, where the glances alone do not tell it.
enum class Act {
    Other,
    PutBack, // the carried card taken back where it was picked up
    Turn,    // a card turned over, by key or by the right button
};

// What changed from one glance to the other, in words; empty when nothing did.
std::string between(const MainMod::Game& game, const Glance& before, const Glance& after,
                    Act act = Act::Other);

// What is said of the place under the pointer after the glance: what changed, then what shows
// of the place (TableSummary::aboutPlace) unless it was said already, as while a card is
// carried, or just now.
std::string told(const MainMod::Game& game, const Glance& before, const Glance& after,
                 Act act = Act::Other);

} // namespace TableNews
