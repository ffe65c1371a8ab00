#pragma once

#include <QPainterPath>

#include <cstddef>
#include <cstdint>

class QColor;
class QPainter;

namespace art {

// Cached pictures are kept as polygons: the raster engine fills straight runs much faster
// than it flattens curves on every paint. Flattening happens as if drawn at this many
// device pixels per unit, which leaves no visible facets on any card a screen can show.
inline constexpr qreal kFlattenScale = 5.0;

QPainterPath flattened(const QPainterPath& path, qreal pixelsPerUnit = kFlattenScale);

// The part of `path` inside `region`, flattened; the path itself when it lies wholly inside
// the convex `region`, nothing when it lies wholly outside.
QPainterPath cutTo(const QPainterPath& path, const QPainterPath& region);

// The same path holding no room to spare: a path grown point by point holds room for more,
// which a kept path never needs.
QPainterPath exactCopy(const QPainterPath& path);

// A path of exactly these elements (QPainterPath::ElementType and x, y of each) and fill rule.
// Appending them one by one would drop any point that repeats the one before it, and a kept
// path may hold such points.
QPainterPath pathOf(const std::uint8_t* types, const double* points, std::size_t count,
                    Qt::FillRule rule);

// Fills a kept path. The painter keeps its own converted copy of each path it fills, as big
// again as the path, for as long as the path lives; filling a private copy lets that go with
// the copy, so the cached pictures take half the memory and paint as fast.
void fillKept(QPainter& p, const QPainterPath& path, const QColor& colour);

} // namespace art
