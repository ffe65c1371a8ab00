#pragma once

#include "shell/game/GameChoices.h"
#include "shell/game/GameState.h"

class PictureSurface;

namespace MainMod {

// Lays out a new game on the table surface and keeps it in the game state: the deck built,
// ordered and spread in rows or stacked as one pile in the middle, then the four empty corner
// piles, which share one set of rules for the deck type.
void setUpGame(PictureSurface& table, const GameChoices& choices);
// The same, kept in `game`.
void setUpGame(const Game& game, PictureSurface& table, const GameChoices& choices);

} // namespace MainMod
