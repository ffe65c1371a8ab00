#include "SuitShapes.h"

#include "Palette.h"

#include <QTransform>

#include <array>

namespace art {

namespace {

// Each symbol is drawn in a 100-unit box around the origin and scaled down afterwards.

QPainterPath heart() {
    QPainterPath p;
    p.setFillRule(Qt::WindingFill);
    p.moveTo(0, 48);
    p.cubicTo(-10, 30, -50, 10, -50, -17);
    p.cubicTo(-50, -38, -38, -48, -25, -48);
    p.cubicTo(-12, -48, -3, -40, 0, -28);
    p.cubicTo(3, -40, 12, -48, 25, -48);
    p.cubicTo(38, -48, 50, -38, 50, -17);
    p.cubicTo(50, 10, 10, 30, 0, 48);
    p.closeSubpath();
    return p;
}

QPainterPath diamond() {
    // Slightly hollow sides keep the lozenge from looking like a plain square.
    QPainterPath p;
    p.setFillRule(Qt::WindingFill);
    p.moveTo(0, -50);
    p.quadTo(17, -23, 39, 0);
    p.quadTo(17, 23, 0, 50);
    p.quadTo(-17, 23, -39, 0);
    p.quadTo(-17, -23, 0, -50);
    p.closeSubpath();
    return p;
}

// Shapes are joined by overlapping them under the winding rule rather than by boolean union,
// which would flatten every curve and make the symbols slow to paint. So every part must run
// the same way round: clockwise on screen, like QPainterPath's own ellipses.

QPainterPath stem(qreal top, qreal halfBase) {
    // A stem that flares into a foot with hollow flanks.
    QPainterPath p;
    p.setFillRule(Qt::WindingFill);
    p.moveTo(3.5, top);
    p.cubicTo(3.5, 30, 8, 44, halfBase, 50);
    p.lineTo(-halfBase, 50);
    p.cubicTo(-8, 44, -3.5, 30, -3.5, top);
    p.closeSubpath();
    return p;
}

QPainterPath spade() {
    QPainterPath p;
    p.setFillRule(Qt::WindingFill);
    p.moveTo(0, -50);
    p.cubicTo(10, -32, 48, -14, 48, 10);
    p.cubicTo(48, 27, 36, 35, 24, 35);
    p.cubicTo(14, 35, 6, 30, 2, 22);
    p.lineTo(-2, 22);
    p.cubicTo(-6, 30, -14, 35, -24, 35);
    p.cubicTo(-36, 35, -48, 27, -48, 10);
    p.cubicTo(-48, -14, -10, -32, 0, -50);
    p.closeSubpath();
    p.addPath(stem(15, 17));
    return p;
}

QPainterPath club() {
    constexpr qreal r = 22.5;
    QPainterPath p;
    p.setFillRule(Qt::WindingFill);
    p.addEllipse(QPointF(0, -26.5), r, r);
    p.addEllipse(QPointF(-25.5, 11), r, r);
    p.addEllipse(QPointF(25.5, 11), r, r);
    p.addPolygon(QPolygonF({QPointF(0, -26.5), QPointF(25.5, 11),
                            QPointF(-25.5, 11)})); // fills the gap between the lobes
    p.closeSubpath();
    p.addPath(stem(5, 17));
    return p;
}

QPainterPath unitHigh(const QPainterPath& p) {
    const QRectF box = p.boundingRect();
    QTransform t;
    t.scale(1.0 / box.height(), 1.0 / box.height());
    t.translate(-box.center().x(), -box.center().y());
    QPainterPath unit = t.map(p);
    unit.setFillRule(Qt::WindingFill);
    return unit;
}

} // namespace

QColor suitInk(int suit) {
    return isRedSuit(suit) ? ink::red : ink::black;
}

const QPainterPath& suitShape(int suit) {
    static const std::array<QPainterPath, 4> shapes{unitHigh(diamond()), unitHigh(club()),
                                                    unitHigh(heart()), unitHigh(spade())};
    return shapes[static_cast<std::size_t>(isSuit(suit) ? suit : Spade)];
}

void addSuit(QPainterPath& into, int suit, QPointF centre, qreal height, bool upsideDown) {
    QTransform t;
    t.translate(centre.x(), centre.y());
    if (upsideDown) t.rotate(180);
    t.scale(height, height);
    into.setFillRule(Qt::WindingFill); // the symbols are built from overlapping parts
    into.addPath(t.map(suitShape(suit)));
}

} // namespace art
