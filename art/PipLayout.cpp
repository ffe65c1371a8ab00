/*
 * Works out where the pips of each rank go and hands out views of the result. Rows are fractions
 * from 0 at the top of the field to 1 at the bottom; at() turns them into design units and decides
 * which pips are turned over. The first call to pipSpots builds the layouts of all ranks, and
 * later calls only look them up.
 */
#include "PipLayout.h"

#include "DesignSpace.h"

#include <array>
#include <vector>

namespace art {

namespace {

// Columns and the top and bottom rows of the pip field.
constexpr qreal kLeft = 24.5;
constexpr qreal kMiddle = kCardWidth / 2;
constexpr qreal kRight = kCardWidth - kLeft;
constexpr qreal kTop = 22.5;
constexpr qreal kBottom = kCardHeight - kTop;

// A row given as a fraction of the way down the field; pips past the middle are turned over.
PipSpot at(qreal x, qreal row) {
    // The middle row itself stays upright: 0.5 is not turned, while the Nine's 2/3 row is.
    return {{x, kTop + row * (kBottom - kTop)}, row > 0.5};
}

using Layout = std::vector<PipSpot>;

void pair(Layout& l, qreal row) {
    l.push_back(at(kLeft, row));
    l.push_back(at(kRight, row));
}

Layout layoutFor(int rank) {
    Layout l;
    switch (rank) {
    case 14:
        l.push_back({{kMiddle, kCardHeight / 2}, false});
        break;
    case 2:
        l = {at(kMiddle, 0), at(kMiddle, 1)};
        break;
    case 3:
        l = {at(kMiddle, 0), at(kMiddle, 0.5), at(kMiddle, 1)};
        break;
    case 4:
        pair(l, 0);
        pair(l, 1);
        break;
    case 5:
        pair(l, 0);
        pair(l, 1);
        l.push_back(at(kMiddle, 0.5));
        break;
    case 6:
        pair(l, 0);
        pair(l, 0.5);
        pair(l, 1);
        break;
    case 7:
        pair(l, 0);
        pair(l, 0.5);
        pair(l, 1);
        l.push_back(at(kMiddle, 0.25));
        break;
    case 8:
        pair(l, 0);
        pair(l, 0.5);
        pair(l, 1);
        l.push_back(at(kMiddle, 0.25));
        l.push_back(at(kMiddle, 0.75));
        break;
    case 9:
        for (const qreal row : {0.0, 1.0 / 3, 2.0 / 3, 1.0})
            pair(l, row);
        l.push_back(at(kMiddle, 0.5));
        break;
    case 10:
        for (const qreal row : {0.0, 1.0 / 3, 2.0 / 3, 1.0})
            pair(l, row);
        // Halfway between the first two rows, (0 + 1/3) / 2; 5/6 is its mirror image at the
        // bottom.
        l.push_back(at(kMiddle, 1.0 / 6));
        l.push_back(at(kMiddle, 5.0 / 6));
        break;
    default:
        break;
    }
    return l;
}

std::array<Layout, 15> buildAll() {
    std::array<Layout, 15> all;
    // Ranks without pips (0, 1 and 11..13) keep an empty layout, so a rank can index the array
    // directly.
    for (int r = 0; r < 15; ++r)
        all[static_cast<std::size_t>(r)] = layoutFor(r);
    return all;
}

} // namespace

std::span<const PipSpot> pipSpots(int rank) {
    // Static, so the spans handed out stay valid after the call.
    static const std::array<Layout, 15> layouts = buildAll();
    if (rank < 0 || rank > 14) return {};
    return layouts[static_cast<std::size_t>(rank)];
}

} // namespace art
