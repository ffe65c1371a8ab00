#pragma once

#include "cards/CardCodes.h"

#include <QColor>
#include <QPointF>
#include <QSize>

class CardTracker;
class PictureSurface;

// The table every benchmark plays on: the largest game, 104 cards dealt in rows (or stacked
// in one pile) with the four corner piles, on the table window's 601 x 401 logical pixels.
namespace BenchTable {

inline const QSize logicalSize(601, 401);
inline const QColor back(0, 128, 0);
inline const QColor fore(0, 0, 0);

void setUp(PictureSurface& surface, bool inPile);
void tearDown();
CardTracker& tracker();

// A drag in progress between two points, in twips, that lie over the dealt rows: the card
// picked up at the first point and moved to the other and back moves a few card widths
// across its neighbours each time.
inline const QPointF grip(4500, 2600);
inline const QPointF away(5400, 3200);
void pickUp();

} // namespace BenchTable
