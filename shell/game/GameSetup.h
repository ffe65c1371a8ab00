#pragma once

#include "cards/CardCodes.h"

#include <cstdint>
#include <memory>

class CardPack;
class CardTracker;
class PictureSurface;

namespace MainMod {

// Where a set-up keeps the game it lays out: the game state, or a trial run's own.
struct GameHolders {
    std::shared_ptr<CardTracker>& tracker;
    std::shared_ptr<CardPack>& topLeft;
    std::shared_ptr<CardPack>& topRight;
    std::shared_ptr<CardPack>& bottomLeft;
    std::shared_ptr<CardPack>& bottomRight;
};

// Lays out a new game on the table surface and keeps it in the game state: the deck built,
// ordered and spread in rows or stacked as one pile in the middle, then the four empty corner
// piles, which share one set of rules for the deck type.
void setUpGame(PictureSurface& table, CardSize size, std::int32_t backStyle, FaceDir faceDir,
               DeckType dckType, SortOrder sortOrder, bool inPile);
// The same, kept in `game`.
void setUpGame(const GameHolders& game, PictureSurface& table, CardSize size,
               std::int32_t backStyle, FaceDir faceDir, DeckType dckType, SortOrder sortOrder,
               bool inPile);

} // namespace MainMod
