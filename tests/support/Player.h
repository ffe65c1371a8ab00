#pragma once

#include "cards/Card.h"
#include "packs/CardPack.h"
#include "shell/game/GameState.h"
#include "table/CardGeometry.h"
#include "table/CardTracker.h"

#include <optional>
#include <utility>

// Finds where to point at a card and which corner pile takes what, for tests that play.
namespace Player {

using Point = std::pair<float, float>;

// Whether a card lying above `card` in the stacking order covers the point.
inline bool coveredAbove(const CardTracker& tracker, const Card& card, float x, float y) {
    const auto& cards = tracker.cards();
    std::size_t position = 0;
    while (position < cards.size() && cards[position].get() != &card)
        ++position;
    for (std::size_t above = position + 1; above < cards.size(); ++above)
        if (pointOnCard(x, y, *cards[above])) return true;
    return false;
}

// A point of `card` that no card above it covers, if there is one.
inline std::optional<Point> visiblePointOf(const CardTracker& tracker, const Card& card) {
    for (int y = card.y1(); y <= card.y2(); y += 37)
        for (int x = card.x1(); x <= card.x2(); x += 37)
            if (!coveredAbove(tracker, card, float(x), float(y))) return Point{float(x), float(y)};
    return std::nullopt;
}

inline Point centreOf(const Card& card) {
    return {float(card.x1() + card.x2()) / 2, float(card.y1() + card.y2()) / 2};
}

// The corner piles in the order a natural deck's suits go to them: Diamonds, Clubs, Hearts,
// Spades.
inline std::shared_ptr<CardPack> cornerForSuit(std::int32_t suit) {
    switch (suit) {
    case suit::diamond:
        return MainMod::pileTopLeft;
    case suit::club:
        return MainMod::pileTopRight;
    case suit::heart:
        return MainMod::pileBottomLeft;
    default:
        return MainMod::pileBottomRight;
    }
}

} // namespace Player
