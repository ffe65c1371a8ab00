/*
 * Keeps a picture in device pixels while callers draw in twips. Drawing calls convert their
 * coordinates, paint through one QPainter that stays open between calls, and report the touched
 * area in logical pixels to the painted callback. Reading the image or changing its ratio first
 * closes that painter, and the next drawing call opens it again.
 */
#include "shell/RetainedImage.h"

#include "cards/CardCodes.h"
#include "platform/Picture.h"
#include "shell/PictureCache.h"

#include <QPen>

#include <algorithm>
#include <cmath>

namespace {

QColor toQColor(Colour c) { return QColor(int(redOf(c)), int(greenOf(c)), int(blueOf(c))); }
Colour fromQColor(const QColor& c) { return rgb(std::uint32_t(c.red()), std::uint32_t(c.green()), std::uint32_t(c.blue())); }

} // namespace

RetainedImage::RetainedImage(QSize logicalSize, qreal devicePixelRatio, QColor back, QColor fore)
    : logicalSize_(logicalSize), ratio_(devicePixelRatio), back_(back), fore_(fore),
      image_(QSize(qRound(logicalSize.width() * devicePixelRatio),
                   qRound(logicalSize.height() * devicePixelRatio)),
             QImage::Format_RGB32) {
    // A new QImage holds undefined pixels until it is filled.
    image_.fill(back_);
}

// Qt requires a painter to be ended before the image it paints on is destroyed.
RetainedImage::~RetainedImage() { finishPainting(); }

float RetainedImage::width() const { return float(logicalSize_.width() * twipsPerPixel); }
float RetainedImage::height() const { return float(logicalSize_.height() * twipsPerPixel); }
Colour RetainedImage::backColor() const { return fromQColor(back_); }
Colour RetainedImage::foreColor() const { return fromQColor(fore_); }

// Pixels already painted keep their old colours; the new background shows from the next clear().
void RetainedImage::setColours(QColor back, QColor fore) {
    back_ = back;
    fore_ = fore;
}

void RetainedImage::setDevicePixelRatio(qreal ratio) {
    if (ratio == ratio_) return;
    finishPainting();
    // This copy shares the old pixels and keeps them alive when image_ is replaced below.
    const QImage old = image_;
    ratio_ = ratio;
    image_ = QImage(QSize(qRound(logicalSize_.width() * ratio), qRound(logicalSize_.height() * ratio)),
                    QImage::Format_RGB32);
    // A local painter, since painter_ is closed here; it ends with the function, before painter_
    // can begin on the new image. Drawing over the whole rectangle also leaves no undefined pixel.
    QPainter scale(&image_);
    scale.setRenderHint(QPainter::SmoothPixmapTransform);
    scale.drawImage(image_.rect(), old);
}

const QImage& RetainedImage::image() {
    finishPainting();
    return image_;
}

// Opened on demand and left open, so that a run of many small primitives does not pay for a begin
// and end each time.
QPainter& RetainedImage::painter() {
    if (!painter_.isActive()) painter_.begin(&image_);
    return painter_;
}

void RetainedImage::finishPainting() {
    if (painter_.isActive()) painter_.end();
}

// Both corners are inclusive and may come in either order. Each edge is rounded by itself, so
// neighbouring areas meet without gap or overlap: at ratio 1.5, twips 0 to 29 are logical pixels 0
// and 1 and give device columns 0 to 2, and twips 30 to 44 start at column 3.
QRect RetainedImage::deviceRect(double x1, double y1, double x2, double y2) const {
    // Logical pixel holding a twip, kept just outside the image so nothing overflows.
    auto logical = [](double twips, int extent) {
        return std::clamp(std::floor(twips / twipsPerPixel), -1.0, double(extent) + 1);
    };
    auto device = [this](double logicalPixel) { return int(std::lround(logicalPixel * ratio_)); };
    const int left = device(logical(std::min(x1, x2), logicalSize_.width()));
    const int right = device(logical(std::max(x1, x2), logicalSize_.width()) + 1);
    const int top = device(logical(std::min(y1, y2), logicalSize_.height()));
    const int bottom = device(logical(std::max(y1, y2), logicalSize_.height()) + 1);
    return QRect(left, top, right - left, bottom - top);
}

// Parts outside the image are cut off, and nothing is reported if none remains. The result is
// rounded outwards: at ratio 1.5, device column 2 spans logical 1.33 to 2 and is reported as pixel
// 1.
void RetainedImage::notePainted(const QRect& device) {
    if (!painted_) return;
    const QRect inside = device.intersected(image_.rect());
    if (inside.isEmpty()) return;
    const QRectF logical(inside.x() / ratio_, inside.y() / ratio_, inside.width() / ratio_,
                         inside.height() / ratio_);
    painted_(logical.toAlignedRect());
}

void RetainedImage::fillDevice(const QRect& device, QColor colour) {
    painter().fillRect(device, colour);
    notePainted(device);
}

void RetainedImage::clear() { fillDevice(image_.rect(), back_); }

void RetainedImage::paintPicture(const Picture& picture, float x, float y, float width,
                                 float height) {
    // The 1 is taken off because deviceRect includes its far corner: a width of 1065 twips from 0
    // ends at 1064, in pixel 70, and covers 71 pixels instead of 72.
    const QRect target = deviceRect(x, y, double(x) + width - 1, double(y) + height - 1);
    if (target.isEmpty()) return;
    // The size comes from the rounded target, as it can vary with position: at ratio 1.5 a card 71
    // pixels wide takes 107 device pixels from x 0 but 106 from x 1. Picture and target then match
    // pixel for pixel, without scaling.
    const QImage& pixels = PictureCache::shared().picture(picture.index, target.size());
    if (pixels.isNull()) return;
    painter().drawImage(target.topLeft(), pixels);
    notePainted(target);
}

void RetainedImage::drawLine(float x1, float y1, float x2, float y2, Colour colour) {
    const QRect band = deviceRect(x1, y1, x2, y2);
    const bool vertical = std::floor(x1 / twipsPerPixel) == std::floor(x2 / twipsPerPixel);
    const bool horizontal = std::floor(y1 / twipsPerPixel) == std::floor(y2 / twipsPerPixel);
    // Straight lines are filled as rectangles, which keeps them sharp at fractional ratios, where
    // an antialiased line would blur.
    if (vertical || horizontal) {
        // Its bounding band is exactly one logical pixel wide or high.
        fillDevice(band, toQColor(colour));
        return;
    }
    auto centre = [this](float twips) {
        // Aims at the middle of the logical pixel: twip 30 lies in pixel 2, whose middle 2.5
        // becomes 5 at ratio 2.
        return (std::floor(double(twips) / twipsPerPixel) + 0.5) * ratio_;
    };
    QPainter& p = painter();
    // The painter is shared by later calls, so pen and antialiasing must not carry over to them.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(toQColor(colour), ratio_, Qt::SolidLine, Qt::SquareCap));
    p.drawLine(QPointF(centre(x1), centre(y1)), QPointF(centre(x2), centre(y2)));
    p.restore();
    notePainted(band);
}

// The corners are painted twice, which does not show because the colour is opaque.
void RetainedImage::drawFrame(float x1, float y1, float x2, float y2, Colour colour) {
    drawLine(x1, y1, x2, y1, colour);
    drawLine(x1, y2, x2, y2, colour);
    drawLine(x1, y1, x1, y2, colour);
    drawLine(x2, y1, x2, y2, colour);
}

void RetainedImage::fillRect(float x1, float y1, float x2, float y2, Colour colour) {
    fillDevice(deviceRect(x1, y1, x2, y2), toQColor(colour));
}

void RetainedImage::drawCircle(float centreX, float centreY, float radius, Colour colour) {
    const QPointF centre(centreX / twipsPerPixel * ratio_, centreY / twipsPerPixel * ratio_);
    const qreal r = radius / twipsPerPixel * ratio_;
    QPainter& p = painter();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(toQColor(colour), ratio_));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, r, r);
    p.restore();
    // Half the pen's width lies outside the radius; adding the full width also covers soft edges
    // and the truncated centre. A radius of 10 at ratio 1 gives a reach of 11 and a square of 23.
    const int reach = int(std::ceil(r + ratio_));
    notePainted(QRect(QPoint(int(centre.x()) - reach, int(centre.y()) - reach),
                      QSize(2 * reach + 1, 2 * reach + 1)));
}
