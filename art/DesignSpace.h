#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

namespace art {

// Every picture is designed on an 81 x 126 unit card and scaled to whatever it is painted into.
inline constexpr qreal kCardWidth = 81.0;
inline constexpr qreal kCardHeight = 126.0;

// For its lifetime, maps the painter onto the design space of `target` after covering the
// target with `ground`; the painter is given back exactly as it came.
class DesignSpace {
public:
    DesignSpace(QPainter& p, const QRectF& target, const QColor& ground);
    ~DesignSpace();
    DesignSpace(const DesignSpace&) = delete;
    DesignSpace& operator=(const DesignSpace&) = delete;

private:
    QPainter& painter_;
};

} // namespace art
