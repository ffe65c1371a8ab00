#pragma once

#include "cards/Card.h"
#include "platform/PixelGrid.h"

// Hit and overlap tests on a card's whole-number corners; every edge is inside the card.

// The twips of the whole logical pixels a card's corners reach: the table paints the card over
// every one of them, so that is where a press finds it.
struct PixelBounds {
    std::int32_t x1, y1, x2, y2; // inclusive, as a card's corners are
};

inline PixelBounds pixelBoundsOf(const Card& crd) {
    // A card of no size (a bad size code keeps none) reaches no pixel.
    if (crd.x2() < crd.x1() || crd.y2() < crd.y1()) return {0, 0, -1, -1};
    return {PixelGrid::pixelStartOf(crd.x1()), PixelGrid::pixelStartOf(crd.y1()),
            PixelGrid::pixelEndOf(crd.x2()), PixelGrid::pixelEndOf(crd.y2())};
}

// The point lies in a logical pixel the card is painted over.
inline bool pointOnCard(float x, float y, const Card& crd) {
    const PixelBounds pixels = pixelBoundsOf(crd);
    return pixels.x1 <= double(x) && double(x) < double(pixels.x2) + 1 && pixels.y1 <= double(y) &&
           double(y) < double(pixels.y2) + 1;
}

// Cards that share a single column or row of their bounds overlap.
inline bool cardsOverlap(const Card& crd1, const Card& crd2) {
    return crd2.x2() >= crd1.x1() && crd2.x1() <= crd1.x2() && crd2.y1() <= crd1.y2() &&
           crd2.y2() >= crd1.y1();
}
