/*
 * Works out which rectangles of a card stay uncovered, and picks a point in them where a press
 * would find that card. Starting from the card clipped to the table, each shown card higher in the
 * stacking order is cut away in turn. Bounds come from the same pixel rounding as the press test,
 * and the two must stay in agreement for the chosen point to hit.
 */
#include "table/VisibleArea.h"

#include "cards/Card.h"
#include "platform/PictureSurface.h"
#include "table/CardGeometry.h"
#include "table/CardTracker.h"

#include <algorithm>
#include <cmath>

namespace VisibleArea {

namespace {

// Where the card is painted and found: the whole logical pixels its corners reach.
Rect boundsOf(const Card& card) {
    const auto pixels = pixelBoundsOf(card);
    return {pixels.x1, pixels.y1, pixels.x2, pixels.y2};
}

std::optional<Rect> intersection(const Rect& a, const Rect& b) {
    const Rect both{std::max(a.x1, b.x1), std::max(a.y1, b.y1), std::min(a.x2, b.x2),
                    std::min(a.y2, b.y2)};
    if (both.x1 > both.x2 || both.y1 > both.y2) return std::nullopt;
    return both;
}

// What is left of `from` outside `cut`: up to four pieces, the bands above and below the cut
// across the whole width, then the pieces left and right of it.
void subtract(const Rect& from, const Rect& cut, std::vector<Rect>& out) {
    // Corners are inclusive, hence the steps of 1. Cutting 3,3 to 5,5 out of 0,0 to 9,9 leaves
    // areas of 30, 40, 9 and 12, which is 100 less 9, with no pixel in two pieces.
    const auto inside = intersection(from, cut);
    if (!inside) {
        out.push_back(from);
        return;
    }
    if (from.y1 < inside->y1) out.push_back({from.x1, from.y1, from.x2, inside->y1 - 1});
    if (inside->y2 < from.y2) out.push_back({from.x1, inside->y2 + 1, from.x2, from.y2});
    if (from.x1 < inside->x1) out.push_back({from.x1, inside->y1, inside->x1 - 1, inside->y2});
    if (inside->x2 < from.x2) out.push_back({inside->x2 + 1, inside->y1, from.x2, inside->y2});
}

Rect tableOf(const CardTracker& tracker) {
    const PictureSurface* table = tracker.picture();
    // A right edge below the left one makes an empty rectangle, which intersects nothing.
    if (!table) return {0, 0, -1, -1};
    return {0, 0, int(std::ceil(table->width())) - 1, int(std::ceil(table->height())) - 1};
}

long long areaOf(const Rect& r) {
    // Widened before multiplying, since a product of two int sides could overflow.
    return (long long)(r.x2 - r.x1 + 1) * (r.y2 - r.y1 + 1);
}

} // namespace

std::vector<Rect> of(const CardTracker& tracker, const Card& card) {
    const auto onTable = intersection(boundsOf(card), tableOf(tracker));
    if (!onTable || !card.isShown()) return {};
    std::vector<Rect> parts{*onTable};
    const auto& cards = tracker.cards();
    auto above = std::find_if(cards.begin(), cards.end(),
                              [&](const auto& other) { return other.get() == &card; });
    if (above == cards.end()) return {};
    std::vector<Rect> left;
    // Steps past the card itself first, or it would be cut away by its own bounds.
    for (++above; above != cards.end() && !parts.empty(); ++above) {
        if (!(*above)->isShown()) continue;
        left.clear();
        for (const Rect& part : parts)
            subtract(part, boundsOf(**above), left);
        parts.swap(left);
    }
    return parts;
}

Rect reach(const CardTracker& tracker) {
    const PictureSurface* table = tracker.picture();
    if (!table) return {0, 0, -1, -1};
    // Matches the limit at which a drag stops: a width of 1000 gives 929 as the last reachable
    // column. On a table narrower than the margin this goes negative and nothing is reachable.
    return {0, 0, int(std::floor(table->width())) - CardTracker::dragMargin,
            int(std::floor(table->height())) - CardTracker::dragMargin};
}

std::optional<Point> spotOf(const CardTracker& tracker, const Card& card) {
    return spotIn(of(tracker, card), reach(tracker));
}

std::optional<Point> spotIn(const std::vector<Rect>& parts, const Rect& within) {
    std::optional<Rect> largest;
    for (const Rect& part : parts) {
        const auto reached = intersection(part, within);
        // Parts are compared after clipping, so a large part mostly out of reach can lose to a
        // smaller one.
        if (reached && (!largest || areaOf(*reached) > areaOf(*largest))) largest = reached;
    }
    if (!largest) return std::nullopt;
    return Point{float(largest->x1 + (largest->x2 - largest->x1) / 2),
                 float(largest->y1 + (largest->y2 - largest->y1) / 2)};
}

} // namespace VisibleArea
