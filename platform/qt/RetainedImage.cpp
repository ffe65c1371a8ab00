#include "platform/qt/RetainedImage.h"

#include "cards/CardCodes.h"
#include "platform/Picture.h"
#include "platform/PixelGrid.h"
#include "platform/qt/PictureCache.h"
#include "platform/qt/Pixels.h"

#include <QPen>

#include <algorithm>
#include <cmath>

namespace {

QColor toQColor(Colour c) {
    return QColor(int(redOf(c)), int(greenOf(c)), int(blueOf(c)));
}
QRgb toRgb(Colour c) {
    return qRgb(int(redOf(c)), int(greenOf(c)), int(blueOf(c)));
}
Colour fromQColor(const QColor& c) {
    return rgb(std::uint32_t(c.red()), std::uint32_t(c.green()), std::uint32_t(c.blue()));
}

// Held pieces are kept within bounds for an owner that never looks.
constexpr std::size_t mostHeld = 1024;

} // namespace

RetainedImage::RetainedImage(QSize logicalSize, qreal devicePixelRatio, QColor back, QColor fore,
                             int border)
    : logicalSize_(logicalSize), border_(border), ratio_(devicePixelRatio), back_(back),
      fore_(fore), grid_(logicalSize, devicePixelRatio) {
    makeImage();
    image_.fill(back_);
}

void RetainedImage::makeImage() {
    image_ =
        QImage(QSize(qRound(logicalSize_.width() * ratio_), qRound(logicalSize_.height() * ratio_)),
               QImage::Format_RGB32);
    whole_ = image_.rect();
}

RetainedImage::~RetainedImage() {
    finishPainting();
}

float RetainedImage::width() const {
    return float((logicalSize_.width() + 2 * border_) * twipsPerPixel);
}
float RetainedImage::height() const {
    return float((logicalSize_.height() + 2 * border_) * twipsPerPixel);
}
Colour RetainedImage::backColor() const {
    return fromQColor(back_);
}
Colour RetainedImage::foreColor() const {
    return fromQColor(fore_);
}

void RetainedImage::setColours(QColor back, QColor fore) {
    back_ = back;
    fore_ = fore;
}

void RetainedImage::setDevicePixelRatio(qreal ratio) {
    if (ratio == ratio_) return;
    flush();
    finishPainting();
    stamps_.clear();
    const QImage old = image_;
    ratio_ = ratio;
    grid_ = DeviceGeometry::Grid(logicalSize_, ratio);
    makeImage();
    QPainter scale(&image_);
    scale.setRenderHint(QPainter::SmoothPixmapTransform);
    scale.drawImage(whole_, old);
    held_.forget();
}

const QImage& RetainedImage::image() {
    flush();
    finishPainting();
    return image_;
}

void RetainedImage::holding() {
    if (held_.empty() && holding_) holding_();
    if (held_.size() >= mostHeld) flush();
}

void RetainedImage::flush() {
    if (held_.empty()) return;
    // The painter draws into the buffer it found at begin; a copy of the image taken since would
    // make the writes below detach onto another one.
    if (painter_.isActive() && !image_.isDetached()) finishPainting();
    for (const QRect& changed : held_.paint(image_))
        notePainted(changed);
}

QPainter& RetainedImage::painter() {
    // What the painter draws is not known to the held painting.
    held_.forget();
    if (!painter_.isActive()) painter_.begin(&image_);
    return painter_;
}

void RetainedImage::finishPainting() {
    if (painter_.isActive()) painter_.end();
}

void RetainedImage::notePainted(const QRect& device) {
    if (!painted_) return;
    const QRect inside = device.intersected(whole_);
    if (!inside.isEmpty()) painted_(DeviceGeometry::logicalRectOf(inside, ratio_));
}

void RetainedImage::fillDevice(const QRect& device, QRgb colour) {
    // Inside the image; the fills of a drag step are many and small.
    const QRect inside(QPoint(std::max(device.left(), 0), std::max(device.top(), 0)),
                       QPoint(std::min(device.right(), whole_.right()),
                              std::min(device.bottom(), whole_.bottom())));
    if (inside.isEmpty()) return;
    holding();
    held_.holdFill(inside, colour, whole_);
}

void RetainedImage::clear() {
    fillDevice(whole_, back_.rgb());
}

void RetainedImage::paintPicture(const Picture& picture, float x, float y, float width,
                                 float height) {
    // A card partly beyond the edge is rendered at its own size, and the edge cuts it.
    const QRect target = DeviceGeometry::pictureRect(x, y, width, height, logicalSize_, ratio_);
    if (target.isEmpty()) return;
    const QImage& pixels = PictureCache::shared().picture(picture.index, target.size());
    if (pixels.isNull()) return;
    // The pictures are opaque: painting one is copying its pixels.
    const QRect shown = target.intersected(whole_);
    holding();
    held_.holdPicture(shown, pixels, shown.topLeft() - target.topLeft());
}

void RetainedImage::drawLine(float x1, float y1, float x2, float y2, Colour colour) {
    const QRect band = deviceRect(x1, y1, x2, y2);
    const bool vertical = PixelGrid::logicalPixelOf(x1) == PixelGrid::logicalPixelOf(x2);
    const bool horizontal = PixelGrid::logicalPixelOf(y1) == PixelGrid::logicalPixelOf(y2);
    if (vertical || horizontal) {
        // Its bounding band is exactly one logical pixel wide or high.
        fillDevice(band, toRgb(colour));
        return;
    }
    auto centre = [this](float twips) { return (PixelGrid::logicalPixelOf(twips) + 0.5) * ratio_; };
    const QPointF from(centre(x1), centre(y1)), to(centre(x2), centre(y2));
    // An empty pile's cross, drawn again at every repaint of the table, from a stamp. Kept by
    // where it lies on the image: a line drawn elsewhere does not come out quite the same, its
    // edges worked out from other numbers.
    const Stamps::Key key{Stamps::Shape::Line,
                          {from.x(), from.y(), to.x(), to.y(), ratio_},
                          band.size(),
                          toRgb(colour),
                          0,
                          0};
    if (whole_.contains(band) &&
        stamp(key, band, [&](QPainter& p) { strokeLine(p, band, from, to, colour); }))
        return;
    flush();
    strokeLine(painter(), band, from, to, colour);
    notePainted(band);
}

void RetainedImage::drawFrame(float x1, float y1, float x2, float y2, Colour colour) {
    // The outermost device pixels of the framed area: on a HiDPI screen a card's edge gets
    // finer, as a printed card's would, instead of thicker.
    const QRect area = deviceRect(x1, y1, x2, y2);
    if (area.isEmpty()) return;
    const QRgb rgb = toRgb(colour);
    fillDevice(QRect(area.left(), area.top(), area.width(), 1), rgb);
    fillDevice(QRect(area.left(), area.bottom(), area.width(), 1), rgb);
    fillDevice(QRect(area.left(), area.top(), 1, area.height()), rgb);
    fillDevice(QRect(area.right(), area.top(), 1, area.height()), rgb);
}

void RetainedImage::fillRect(float x1, float y1, float x2, float y2, Colour colour) {
    fillDevice(deviceRect(x1, y1, x2, y2), toRgb(colour));
}

void RetainedImage::strokeLine(QPainter& p, const QRect& band, const QPointF& from,
                               const QPointF& to, Colour colour) const {
    p.save();
    // Kept inside its band: the caps and the smoothing would otherwise darken the pixels
    // around, again at every repaint, where nothing paints them back.
    p.setClipRect(band);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(toQColor(colour), ratio_, Qt::SolidLine, Qt::SquareCap));
    p.drawLine(from, to);
    p.restore();
}

void RetainedImage::strokeCircle(QPainter& p, const QPointF& centre, qreal radius,
                                 Colour colour) const {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(toQColor(colour), ratio_));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, radius, radius);
    p.restore();
}

template <typename Draw>
bool RetainedImage::stamp(Stamps::Key key, const QRect& block, const Draw& draw) {
    const HeldPainting::Under under = held_.under(block, image_);
    if (!under.known) return false;
    key.under = under.colour;
    key.underStamp = under.key;
    const QImage* kept = stamps_.find(key);
    if (!kept) {
        // Drawn on the image itself, over what will lie under it there, and the pixels put back,
        // so that it comes out as drawn in its place.
        const QImage before = image_.copy(block);
        if (under.picture)
            Pixels::copyWhereChanged(image_, block.topLeft(), *under.picture,
                                     under.picture->rect());
        else
            Pixels::fill(image_, block, under.colour);
        // The image's own painter is let go first: an image takes one painter at a time.
        finishPainting();
        QPainter p(&image_);
        draw(p);
        p.end();
        kept = &stamps_.keep(key, image_.copy(block));
        Pixels::copyWhereChanged(image_, block.topLeft(), before, before.rect());
    }
    holding();
    held_.holdPicture(block, *kept, {0, 0});
    return true;
}

void RetainedImage::drawCircle(float centreX, float centreY, float radius, Colour colour) {
    const QPointF centre(centreX / twipsPerPixel * ratio_, centreY / twipsPerPixel * ratio_);
    const qreal r = radius / twipsPerPixel * ratio_;
    const int reach = int(std::ceil(r + ratio_));
    // Far off the surface nothing is painted; the bounds only need to stay representable.
    const auto nearby = [](double v) { return std::clamp(v, -1e6, 1e6); };
    const int cx = int(std::floor(nearby(centre.x())));
    const int cy = int(std::floor(nearby(centre.y())));
    const QRect painted(QPoint(cx - reach, cy - reach), QSize(2 * reach + 1, 2 * reach + 1));

    // The circle marks the centre of a card just filled in one colour, so it is mostly stamped
    // from the first one drawn at the same place within a pixel over the same colour.
    const QRect block = painted.adjusted(-1, -1, 1, 1);
    const Stamps::Key key{Stamps::Shape::Circle,
                          {centre.x() - block.left(), centre.y() - block.top(), r, ratio_, 0},
                          block.size(),
                          toRgb(colour),
                          0,
                          0};
    if (whole_.contains(block) &&
        stamp(key, block, [&](QPainter& p) { strokeCircle(p, centre, r, colour); }))
        return;
    flush();
    strokeCircle(painter(), centre, r, colour);
    notePainted(painted);
}
