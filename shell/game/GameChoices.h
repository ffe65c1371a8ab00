#pragma once

#include "cards/CardCodes.h"

#include <cstdint>

// The six choices a game is set up from, as the options dialog's Play hands them on.
struct GameChoices {
    CardSize size;
    std::int32_t backStyle;
    FaceDir faceDir; // of the deck's cards
    DeckType dckType;
    SortOrder sortOrder;
    bool inPile; // the deck stacked as one pile in the middle, else spread in rows

    bool operator==(const GameChoices&) const = default;
};
