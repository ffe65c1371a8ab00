#pragma once

#include "cards/Card.h"

// Hit and overlap tests on a card's whole-number corners; every edge is inside the card.

inline bool pointOnCard(float x, float y, const Card& crd) {
    return crd.x1() <= double(x) && double(x) <= crd.x2() && crd.y1() <= double(y) &&
           double(y) <= crd.y2();
}

// Cards that share a single column or row of their bounds overlap.
inline bool cardsOverlap(const Card& crd1, const Card& crd2) {
    return crd2.x2() >= crd1.x1() && crd2.x1() <= crd1.x2() && crd2.y1() <= crd1.y2() &&
           crd2.y2() >= crd1.y1();
}
