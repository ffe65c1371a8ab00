#pragma once

#include "table/VisibleArea.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

class Card;
class CardTracker;

// The cards and piles a pointer can reach, in the order a reader goes through the table: line
// by line from the top, each line from left to right. A card lying on a line joins it when its
// top is less than half a card below the top of the line's first card.
namespace ReadingOrder {

struct Place {
    std::shared_ptr<Card> card;
    std::vector<VisibleArea::Rect> parts; // what of it can be seen
    int line;                             // 0 for the top line
};

std::vector<Place> of(const CardTracker& tracker);

// The place of the card in the order, if it can be reached.
std::optional<std::size_t> find(const std::vector<Place>& order, const Card* card);
// The place on the line before or after `from`'s that lies nearest to `x` across.
std::optional<std::size_t> lineAbove(const std::vector<Place>& order, std::size_t from, float x);
std::optional<std::size_t> lineBelow(const std::vector<Place>& order, std::size_t from, float x);
// The place whose visible parts lie nearest to the point.
std::optional<std::size_t> nearest(const std::vector<Place>& order, VisibleArea::Point at);

} // namespace ReadingOrder
