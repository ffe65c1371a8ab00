#pragma once

#include "SuitShapes.h"

#include <QColor>
#include <QPainterPath>

#include <array>

// The program icon's design, shared by its painter and by the SVG that icon-export writes, so
// the scalable icon and the pixel sizes cannot drift apart.
namespace art::icon {

// The vector sizes are drawn on a tile this many units square, with rounded corners.
inline constexpr qreal kUnits = 32.0;
inline constexpr qreal kCornerRadius = 4.0;
inline const QColor kTile{0xf7, 0xf4, 0xec};
inline const QColor kTileEdge{0x9a, 0x96, 0x8c};

// Where each suit sits on the icon: heart and club above, spade and diamond below.
struct Corner {
    int suit;
    int column;
    int row;
};
inline constexpr std::array<Corner, 4> kCorners{
    {{Heart, 0, 0}, {Club, 1, 0}, {Spade, 0, 1}, {Diamond, 1, 1}}};

// The tile, with corners of kCornerRadius, for an edge line `edge` units wide: inset by half
// the line so that the line stays on the tile.
QRectF tileRect(qreal edge);
// A corner's suit symbol, in tile units.
QPainterPath suit(const Corner& corner);

} // namespace art::icon
