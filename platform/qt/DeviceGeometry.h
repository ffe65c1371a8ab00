#pragma once

#include <QRect>
#include <QSize>

#include <vector>

// Where a surface's twips land among its device pixels: the surface is `logicalSize` logical
// pixels at a device pixel ratio, a twip lies in the logical pixel PixelGrid gives, and
// whatever is painted covers every logical pixel its twips reach.
namespace DeviceGeometry {

// The device pixels of the logical pixels holding twips [x1, x2] by [y1, y2], in either order,
// kept just outside the surface so that nothing overflows however far off they lie.
QRect deviceRect(double x1, double y1, double x2, double y2, QSize logicalSize, qreal ratio);

// The same for one surface, its device pixel edges worked out once: a drag step asks for the
// rectangles of every card on the table.
class Grid {
public:
    Grid(QSize logicalSize, qreal ratio);
    QRect deviceRect(double x1, double y1, double x2, double y2) const;

private:
    // The first device pixel of logical pixel L, from L = -1 to the extent + 2, at [L + 1].
    std::vector<int> xs_, ys_;
};

// The device pixels a picture painted at twips (x, y) with the given width and height covers,
// however far it reaches past the surface's edges: its size is the size the picture is rendered
// at, and the surface shows the part that lies on it. Empty when no part of it lies on the
// surface.
QRect pictureRect(float x, float y, float width, float height, QSize logicalSize, qreal ratio);

// Every size in device pixels that pictureRect gives a picture of this many twips across and
// down, wherever it lies: two widths and two heights at a whole ratio.
std::vector<QSize> pictureSizes(int width, int height, qreal ratio);

// Logical pixels that take in all of the device pixels (at a ratio such as 1.5, a few more
// than show them), and the device pixels of logical pixels.
QRect logicalRectOf(const QRect& device, qreal ratio);
QRect deviceRectOf(const QRect& logical, qreal ratio);

} // namespace DeviceGeometry
