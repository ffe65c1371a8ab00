/*
 * Turns the stacking order into lines of reachable cards and answers which one lies above, below
 * or nearest. The list is sorted by visible top, cut into numbered lines, then sorted by line and
 * left edge; the searches work on that finished list and rely on its line numbers. It is a
 * snapshot, so it has to be built again once cards move.
 */
#include "table/ReadingOrder.h"

#include "cards/Card.h"
#include "table/CardTracker.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ReadingOrder {

namespace {

int topOf(const Place& place) {
    int top = std::numeric_limits<int>::max();
    for (const auto& part : place.parts)
        top = std::min(top, part.y1);
    return top;
}

int leftOf(const Place& place) {
    int left = std::numeric_limits<int>::max();
    for (const auto& part : place.parts)
        left = std::min(left, part.x1);
    return left;
}

// Both ends count as inside: for a span of 10 to 20, 5 gives 5, 15 gives 0 and 23 gives 3.
float gap(float at, int from, int to) {
    return at < float(from) ? float(from) - at : at > float(to) ? at - float(to) : 0;
}

// How far across the place lies from x: nothing when one of its parts spans x.
float acrossFrom(const Place& place, float x) {
    float best = std::numeric_limits<float>::max();
    for (const auto& part : place.parts)
        best = std::min(best, gap(x, part.x1, part.x2));
    return best;
}

// The strict comparison leaves a tie with the earlier place, which is the one further left. A line
// number that no place has gives no result, which is how lineBelow ends at the last line.
std::optional<std::size_t> nearestOnLine(const std::vector<Place>& order, int line, float x) {
    std::optional<std::size_t> best;
    for (std::size_t i = 0; i < order.size(); ++i)
        if (order[i].line == line &&
            (!best || acrossFrom(order[i], x) < acrossFrom(order[*best], x)))
            best = i;
    return best;
}

} // namespace

std::vector<Place> of(const CardTracker& tracker) {
    std::vector<Place> order;
    const auto within = VisibleArea::reach(tracker);
    for (const auto& card : tracker.cards()) {
        // Only a card with a spot within reach can be pointed at.
        auto parts = VisibleArea::of(tracker, *card);
        if (VisibleArea::spotIn(parts, within)) order.push_back({card, std::move(parts), 0});
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const Place& a, const Place& b) { return topOf(a) < topOf(b); });
    int line = -1;
    int lineTop = 0;
    int lineDepth = 0;
    for (auto& place : order) {
        // Tops are measured from the line's first place, not from the previous one, so a staircase
        // of cards cannot stretch a line. With a first card 200 high whose visible top is 100, a
        // top of 199 joins the line and 200 starts the next.
        if (line < 0 || topOf(place) >= lineTop + lineDepth) {
            ++line;
            lineTop = topOf(place);
            lineDepth = (place.card->y2() - place.card->y1() + 1) / 2;
        }
        place.line = line;
    }
    std::stable_sort(order.begin(), order.end(), [](const Place& a, const Place& b) {
        return a.line != b.line ? a.line < b.line : leftOf(a) < leftOf(b);
    });
    return order;
}

std::optional<std::size_t> find(const std::vector<Place>& order, const Card* card) {
    for (std::size_t i = 0; i < order.size(); ++i)
        if (order[i].card.get() == card) return i;
    return std::nullopt;
}

std::optional<std::size_t> lineAbove(const std::vector<Place>& order, std::size_t from, float x) {
    if (order[from].line == 0) return std::nullopt;
    return nearestOnLine(order, order[from].line - 1, x);
}

std::optional<std::size_t> lineBelow(const std::vector<Place>& order, std::size_t from, float x) {
    return nearestOnLine(order, order[from].line + 1, x);
}

std::optional<std::size_t> nearest(const std::vector<Place>& order, VisibleArea::Point at) {
    std::optional<std::size_t> best;
    double bestDistance = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        for (const auto& part : order[i].parts) {
            // A point 3 left of a part and 4 above it is 5 away; a point inside a part is 0 away.
            const double distance =
                std::hypot(gap(at.x, part.x1, part.x2), gap(at.y, part.y1, part.y2));
            if (!best || distance < bestDistance) {
                best = i;
                bestDistance = distance;
            }
        }
    }
    return best;
}

} // namespace ReadingOrder
