#include "PathTools.h"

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

} // namespace art
