/*
 * Builds the trellis as one outline: diagonal lines are stroked into bars, then cut to the field.
 */
#include "art/design/TrellisDesign.h"

#include "art/BackLayout.h"
#include "art/PathTools.h"

#include <QPainterPathStroker>

namespace art {

QPainterPath trellisBars() {
    using namespace back;
    const QPointF mid = kField.center();
    QPainterPath bars;
    const qreal reach = kField.height();
    for (int k = -12; k <= 12; ++k) {
        // The half cell puts the nearest crossings at kTrellisCell / 2 on either side of the
        // centre, so the field's middle falls inside a lozenge.
        const qreal x = mid.x() + kTrellisCell / 2 + k * kTrellisCell; // through (x, mid.y)
        bars.moveTo(x - reach, mid.y() - reach);
        bars.lineTo(x + reach, mid.y() + reach);
        bars.moveTo(x - reach, mid.y() + reach);
        bars.lineTo(x + reach, mid.y() - reach);
    }
    QPainterPathStroker stroker;
    stroker.setWidth(0.8);
    QPainterPath field;
    field.addRect(kField);
    QPainterPath cut = cutTo(stroker.createStroke(bars), field);
    cut.setFillRule(Qt::OddEvenFill); // as the back has always filled it
    return cut;
}

} // namespace art
