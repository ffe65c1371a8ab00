#include "art/design/CourtDesign.h"

#include "art/Palette.h"
#include "art/SuitShapes.h"
#include "art/design/CourtHalf.h"

namespace art {

namespace {

// The picture panel, and the slanted line where the two halves of the figure meet.
constexpr QRectF kPanel{14, 8, 53, 110};
constexpr qreal kSlant = 7;
constexpr QPointF kPipAt{-18.5, -45}; // beside the head, on the side away from what is held
constexpr qreal kPipHeight = 10;

} // namespace

Sketch courtFigure(int rank, int suit, const Dress& dress) {
    const QPointF mid = kPanel.center();
    const QPainterPath upper = polygon({kPanel.topLeft(),
                                        kPanel.topRight(),
                                        {kPanel.right(), mid.y() - kSlant},
                                        {kPanel.left(), mid.y() + kSlant}});
    const QPainterPath lower = polygon({{kPanel.left(), mid.y() + kSlant},
                                        {kPanel.right(), mid.y() - kSlant},
                                        kPanel.bottomRight(),
                                        kPanel.bottomLeft()});

    // Diamonds and Clubs face the other way.
    const bool mirrored = suit == Diamond || suit == Club;
    Sketch half = courtHalf(rank, dress);
    QPainterPath pip;
    addSuit(pip, suit, kPipAt, kPipHeight); // mirrored along with the figure
    half.fill(pip, suitInk(suit), 0);

    QTransform top;
    top.translate(mid.x(), mid.y());
    if (mirrored) top.scale(-1, 1);
    QTransform bottom;
    bottom.translate(mid.x(), mid.y());
    bottom.rotate(180);
    if (mirrored) bottom.scale(-1, 1);

    Sketch card = half.placed(top, upper);
    card.append(half.placed(bottom, lower));
    QPainterPath frame;
    frame.addRect(kPanel);
    frame.moveTo(kPanel.left(), mid.y() + kSlant);
    frame.lineTo(kPanel.right(), mid.y() - kSlant);
    card.line(frame, 0.7, ink::black);
    return card;
}

} // namespace art
