#include "CourtCard.h"

#include "CornerIndex.h"
#include "CourtHalf.h"
#include "DesignSpace.h"
#include "Palette.h"
#include "SuitShapes.h"

#include <QPainter>

#include <array>

namespace art {

namespace {

// The picture panel, and the slanted line where the two halves of the figure meet.
constexpr QRectF kPanel{14, 8, 53, 110};
constexpr qreal kSlant = 7;
constexpr QPointF kPipAt{-18.5, -45}; // beside the head, on the side away from what is held
constexpr qreal kPipHeight = 10;

Dress dressFor(int suit) {
    const bool redRobe = suit == Heart || suit == Club;
    return redRobe ? Dress{ink::red, ink::yellow} : Dress{ink::yellow, ink::red};
}

Sketch buildCourt(int rank, int suit) {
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
    Sketch half = courtHalf(rank, dressFor(suit));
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
    card.fill(cornerIndex(rank, suit), suitInk(suit), 0);
    return card;
}

// The court painted last is kept, so that its other sizes paint from it. Each of the twelve
// takes the memory of several pictures, and the pictures are kept once painted, so keeping all
// twelve would only make the game bigger. Pictures are rendered one at a time (Rendering.cpp).
struct LastCourt {
    int index = -1;
    Sketch card;
};

} // namespace

void paintCourt(QPainter& p, int rank, int suit) {
    static LastCourt last;
    const int index = (rank - 11) * 4 + suit;
    if (last.index != index) {
        last.card = buildCourt(rank, suit);
        last.index = index;
    }
    last.card.paint(p);
}

} // namespace art
