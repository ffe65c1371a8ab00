#pragma once

#include <QColor>
#include <QPainterPath>
#include <QTransform>

#include <initializer_list>
#include <vector>

class QPainter;

namespace art {

// A picture kept as a list of flat-coloured outlines, painted back to front. Figures are
// sketched in whatever units suit them, then placed on the card; outline-export keeps what
// they come to, so that painting them costs nothing but fills.
class Sketch {
public:
    static constexpr qreal kOutline = 0.5; // the black line around every printed shape

    // A shape in `colour`, ringed by a black line unless `outline` is 0.
    void fill(const QPainterPath& shape, const QColor& colour, qreal outline = kOutline);
    // A drawn stroke: facial lines, hatching, stems.
    void line(const QPainterPath& path, qreal width, const QColor& colour);
    void append(const Sketch& other);

    // Every shape moved by `t`, then cut to `region` where it crosses its edge; the result is
    // flattened into polygons, ready to be cached and painted quickly.
    Sketch placed(const QTransform& t, const QPainterPath& region = {}) const;

    void paint(QPainter& p) const;

    struct Layer {
        QPainterPath path;
        QColor colour;
    };
    const std::vector<Layer>& layers() const { return layers_; }

private:
    std::vector<Layer> layers_;
};

// Small shape helpers for sketching.
QPainterPath ellipse(qreal cx, qreal cy, qreal rx, qreal ry);
QPainterPath polygon(std::initializer_list<QPointF> points);
QPainterPath mirroredX(const QPainterPath& p);  // x -> -x
QPainterPath withMirror(const QPainterPath& p); // the shape and its mirror image together

} // namespace art
