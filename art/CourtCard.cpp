#include "CourtCard.h"

#include "CornerIndex.h"
#include "CourtDress.h"
#include "Outlines.h"
#include "Palette.h"
#include "SuitShapes.h"

#include <QPainter>

namespace art {

Dress dressFor(int suit) {
    const bool redRobe = suit == Heart || suit == Club;
    return redRobe ? Dress{ink::red, ink::yellow} : Dress{ink::yellow, ink::red};
}

void paintCourt(QPainter& p, int rank, int suit) {
    // The figures were cut to their panels when the program was built (design/CourtDesign.cpp);
    // what is left is filling their outlines in the suit's dress.
    const Dress dress = dressFor(suit);
    for (const outlines::Layer& layer : outlines::court(rank, suit)) {
        const QColor colour = layer.ink == outlines::Ink::Robe   ? dress.robe
                              : layer.ink == outlines::Ink::Trim ? dress.trim
                                                                 : QColor::fromRgba(layer.colour);
        p.fillPath(outlines::outline(layer.outline), colour);
    }
    QPainterPath index = cornerIndex(rank, suit);
    index.setFillRule(Qt::WindingFill);
    p.fillPath(index, suitInk(suit));
}

} // namespace art
