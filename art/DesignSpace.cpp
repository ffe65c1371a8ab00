#include "DesignSpace.h"

#include <QPainter>

namespace art {

DesignSpace::DesignSpace(QPainter& p, const QRectF& target, const QColor& ground) : painter_(p) {
    p.save();
    // The ground is laid without antialiasing so the edge pixels are fully opaque.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setOpacity(1.0);
    p.fillRect(target, ground);
    p.translate(target.topLeft());
    p.scale(target.width() / kCardWidth, target.height() / kCardHeight);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
}

DesignSpace::~DesignSpace() {
    painter_.restore();
}

} // namespace art
