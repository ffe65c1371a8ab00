/*
 * Builds pictures from filled outlines only: strokes are turned into shapes as they are added, so
 * placed() can move and cut every layer alike and paint() has nothing to do but fill.
 */
#include "art/design/Sketch.h"

#include "art/Palette.h"
#include "art/PathTools.h"

#include <QPainter>
#include <QPainterPathStroker>

namespace art {

void Sketch::fill(const QPainterPath& shape, const QColor& colour, qreal outline) {
    QPainterPath s = shape;
    s.setFillRule(Qt::WindingFill);
    layers_.push_back({s, colour});
    if (outline > 0) {
        // The ring is a layer of its own above the fill and straddles the edge: a width of 0.5
        // reaches 0.25 outside the shape.
        QPainterPathStroker stroker;
        stroker.setWidth(outline);
        stroker.setJoinStyle(Qt::RoundJoin);
        stroker.setCapStyle(Qt::RoundCap);
        layers_.push_back({stroker.createStroke(shape), ink::black});
    }
}

void Sketch::line(const QPainterPath& path, qreal width, const QColor& colour) {
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setJoinStyle(Qt::RoundJoin);
    stroker.setCapStyle(Qt::RoundCap);
    layers_.push_back({stroker.createStroke(path), colour});
}

void Sketch::append(const Sketch& other) {
    layers_.insert(layers_.end(), other.layers_.begin(), other.layers_.end());
}

Sketch Sketch::placed(const QTransform& t, const QPainterPath& region) const {
    Sketch s;
    for (const Layer& l : layers_) {
        QPainterPath p = cutTo(t.map(l.path), region);
        // Layers left with nothing after the cut are dropped, so the result can hold fewer layers
        // than this sketch.
        if (p.isEmpty()) continue;
        p.setFillRule(Qt::WindingFill);
        s.layers_.push_back({exactCopy(p), l.colour});
    }
    return s;
}

void Sketch::paint(QPainter& p) const {
    for (const Layer& l : layers_)
        fillKept(p, l.path, l.colour);
}

QPainterPath ellipse(qreal cx, qreal cy, qreal rx, qreal ry) {
    QPainterPath p;
    p.addEllipse(QPointF(cx, cy), rx, ry);
    return p;
}

QPainterPath polygon(std::initializer_list<QPointF> points) {
    QPainterPath p;
    p.addPolygon(QPolygonF(QList<QPointF>(points)));
    p.closeSubpath();
    return p;
}

QPainterPath mirroredX(const QPainterPath& p) {
    return QTransform::fromScale(-1, 1).map(p);
}

// The mirror image winds the other way round, so under a winding fill the two halves cancel out
// where they overlap.
QPainterPath withMirror(const QPainterPath& p) {
    QPainterPath both = p;
    both.addPath(mirroredX(p));
    return both;
}

} // namespace art
