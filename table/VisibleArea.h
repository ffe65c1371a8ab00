#pragma once

#include <memory>
#include <optional>
#include <vector>

class Card;
class CardTracker;

// What of a card can be seen and pointed at: the parts of it that no shown card above it
// in the stacking order covers, within the table. This is where a press finds the card.
namespace VisibleArea {

// A rectangle of whole twips, every edge inside it, as a card's corners are.
struct Rect {
    int x1, y1, x2, y2;
    bool operator==(const Rect&) const = default;
};

struct Point {
    float x, y;
    bool operator==(const Point&) const = default;
};

// The card's uncovered parts on the table, as rectangles that do not overlap.
std::vector<Rect> of(const CardTracker& tracker, const Card& card);
// The part of the table where a dragged card still follows the pointer.
Rect reach(const CardTracker& tracker);
// A point of the card's uncovered parts within reach, in the middle of the largest of them.
std::optional<Point> spotOf(const CardTracker& tracker, const Card& card);
// The same for parts already found, within the reach given.
std::optional<Point> spotIn(const std::vector<Rect>& parts, const Rect& within);

} // namespace VisibleArea
