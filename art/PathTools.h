#pragma once

#include <QPainterPath>

namespace art {

// Cached pictures are kept as polygons: the raster engine fills straight runs much faster
// than it flattens curves on every paint. Flattening happens as if drawn at this many
// device pixels per unit, which leaves no visible facets on any card a screen can show.
inline constexpr qreal kFlattenScale = 5.0;

QPainterPath flattened(const QPainterPath& path, qreal pixelsPerUnit = kFlattenScale);

// The part of `path` inside `region`, flattened; the path itself when it lies wholly inside
// the convex `region`, nothing when it lies wholly outside.
QPainterPath cutTo(const QPainterPath& path, const QPainterPath& region);

} // namespace art
