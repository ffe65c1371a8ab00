#include "CardArt.h"

#include "DesignSpace.h"
#include "Outlines.h"
#include "Palette.h"

#include <QPainter>

namespace art {

void paintJoker(QPainter& p, const QRectF& target) {
    const DesignSpace space(p, target, ink::paper);
    // Sketched in design/JokerDesign.cpp and kept as outlines when the program was built.
    for (const outlines::Layer& layer : outlines::joker())
        p.fillPath(outlines::outline(layer.outline), QColor::fromRgba(layer.colour));
}

} // namespace art
