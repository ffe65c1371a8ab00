#include "PathTools.h"

#include <QPainter>
#include <QTransform>

namespace art {

QPainterPath flattened(const QPainterPath& path, qreal pixelsPerUnit) {
    const QTransform up = QTransform::fromScale(pixelsPerUnit, pixelsPerUnit);
    const QTransform down = up.inverted();
    QPainterPath flat;
    flat.setFillRule(path.fillRule());
    for (const QPolygonF& poly : path.toSubpathPolygons(up)) {
        flat.addPolygon(down.map(poly));
        flat.closeSubpath();
    }
    return flat;
}

QPainterPath cutTo(const QPainterPath& path, const QPainterPath& region) {
    const QRectF box = path.boundingRect();
    if (region.isEmpty() || region.contains(box)) return flattened(path);
    if (!region.intersects(box)) return {};
    // Qt cuts curves to a fixed absolute tolerance, so the cut is made at flattening scale.
    const QTransform up = QTransform::fromScale(kFlattenScale, kFlattenScale);
    QPainterPath cut = up.inverted().map(up.map(path).intersected(up.map(region)));
    cut.setFillRule(path.fillRule());
    return cut;
}

QPainterPath exactCopy(const QPainterPath& path) {
    QPainterPath exact;
    if (path.isEmpty()) return exact;
    exact.reserve(path.elementCount());
    exact.addPath(path);
    exact.setFillRule(path.fillRule());
    return exact;
}

QPainterPath pathOf(const std::uint8_t* types, const double* points, std::size_t count,
                    Qt::FillRule rule) {
    QPainterPath path;
    path.setFillRule(rule);
    path.reserve(int(count));
    // First the elements' kinds, each at a point of its own so that none is merged away, then
    // their places.
    for (std::size_t i = 0; i < count;) {
        const qreal at = qreal(i + 1);
        switch (types[i]) {
        case QPainterPath::MoveToElement:
            path.moveTo(at, 0);
            ++i;
            break;
        case QPainterPath::CurveToElement:
            path.cubicTo(at, 0, at + 1, 0, at + 2, 0);
            i += 3;
            break;
        default:
            path.lineTo(at, 0);
            ++i;
            break;
        }
    }
    for (std::size_t i = 0; i < count; ++i)
        path.setElementPositionAt(int(i), points[2 * i], points[2 * i + 1]);
    return path;
}

void fillKept(QPainter& p, const QPainterPath& path, const QColor& colour) {
    if (path.isEmpty()) return;
    QPainterPath copy = path;
    // Setting a point to where it is makes the copy its own.
    const QPainterPath::Element first = copy.elementAt(0);
    copy.setElementPositionAt(0, first.x, first.y);
    p.fillPath(copy, colour);
}

} // namespace art
