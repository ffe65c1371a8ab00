#pragma once

#include <QPointF>

#include <span>

namespace art {

// Where a pip sits on an Ace to Ten, in design units, and whether it is printed upside down.
struct PipSpot {
    QPointF centre;
    bool upsideDown;
};

// The classic arrangement for ranks 2..10 and the Ace (14); empty for anything else.
std::span<const PipSpot> pipSpots(int rank);

// Pip height on Two to Ten; the Ace has its own large pip.
inline constexpr qreal kPipHeight = 15.0;

} // namespace art
