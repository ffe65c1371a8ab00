#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

// Reading and writing the device pixels of an RGB32 image straight, without a painter. Every
// rectangle, and every source rectangle of a picture, lies inside its image; pictures are of
// the same format.
namespace Pixels {

void fill(QImage& image, const QRect& device, QRgb colour);
void copy(QImage& image, QPoint to, const QImage& picture, const QRect& source);
// Whether all of the pixels hold this colour.
bool holds(const QImage& image, const QRect& device, QRgb colour);
// Whether all of the pixels hold one colour, and which.
bool uniform(const QImage& image, const QRect& device, QRgb& colour);
// Whether the pixels from `at` on show the picture's `source` pixels.
bool shows(const QImage& image, QPoint at, const QImage& picture, const QRect& source);

// Writing only where the pixels differ, a row at a time: whether any row changed.
bool fillWhereChanged(QImage& image, const QRect& device, QRgb colour);
bool copyWhereChanged(QImage& image, QPoint to, const QImage& picture, const QRect& source);

} // namespace Pixels
