#pragma once

#include <QColor>
#include <QPainterPath>

namespace art {

// Suit codes as the game numbers them.
enum Suit { Diamond = 0, Club = 1, Heart = 2, Spade = 3 };

inline bool isSuit(int suit) {
    return suit >= Diamond && suit <= Spade;
}
inline bool isRedSuit(int suit) {
    return suit == Diamond || suit == Heart;
}
QColor suitInk(int suit);

// The outline of a suit symbol, one unit tall and centred on the origin, point or stem down.
// Built once; the reference stays valid for the life of the program.
const QPainterPath& suitShape(int suit);

// Appends a suit symbol of the given height centred on `centre`, turned over if asked.
// Sets `into` to the winding fill rule, which the symbols need.
void addSuit(QPainterPath& into, int suit, QPointF centre, qreal height, bool upsideDown = false);

} // namespace art
