#pragma once

#include "shell/game/GameState.h"

#include <string>

class Card;

// What a sighted player sees of a game's table at a glance, in words: which side of a card
// shows, what a corner pile holds and takes next, how many cards are still to be played.
namespace TableSummary {

// "the top-left pile" and so on; the pile in the middle is "the deck".
std::string pileName(const MainMod::Game& game, const Card& pile);

// What shows of a card or pile beyond its name: "face down", what a corner pile takes next
// ("next the Six of Clubs", "any Two", "any card", "complete"); empty when nothing does.
std::string aboutPlace(const MainMod::Game& game, const Card& place);

// How many cards lie on the table, then each corner pile's top card and what it takes next:
// "24 cards on the table; top-left pile: Nine of Diamonds, next the Ten of Diamonds; ...".
std::string of(const MainMod::Game& game);

} // namespace TableSummary
