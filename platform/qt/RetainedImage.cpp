#include "platform/qt/RetainedImage.h"

#include "cards/CardCodes.h"
#include "platform/Picture.h"
#include "platform/PixelGrid.h"
#include "platform/qt/PictureCache.h"

#include <QPen>

#include <algorithm>
#include <cmath>
#include <cstring>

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

} // namespace

RetainedImage::RetainedImage(QSize logicalSize, qreal devicePixelRatio, QColor back, QColor fore,
                             int border)
    : logicalSize_(logicalSize), border_(border), ratio_(devicePixelRatio), back_(back),
      fore_(fore), image_(QSize(qRound(logicalSize.width() * devicePixelRatio),
                                qRound(logicalSize.height() * devicePixelRatio)),
                          QImage::Format_RGB32) {
    image_.fill(back_);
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
    finishPainting();
    stamps_.clear();
    const QImage old = image_;
    ratio_ = ratio;
    image_ =
        QImage(QSize(qRound(logicalSize_.width() * ratio), qRound(logicalSize_.height() * ratio)),
               QImage::Format_RGB32);
    QPainter scale(&image_);
    scale.setRenderHint(QPainter::SmoothPixmapTransform);
    scale.drawImage(image_.rect(), old);
}

const QImage& RetainedImage::image() {
    finishPainting();
    return image_;
}

QPainter& RetainedImage::painter() {
    if (!painter_.isActive()) painter_.begin(&image_);
    return painter_;
}

void RetainedImage::finishPainting() {
    if (painter_.isActive()) painter_.end();
}

QRect RetainedImage::deviceRect(double x1, double y1, double x2, double y2, QSize logicalSize,
                                qreal ratio) {
    // Logical pixel holding a twip, kept just outside the image so nothing overflows.
    auto logical = [](double twips, int extent) {
        return std::clamp(PixelGrid::logicalPixelOf(twips), -1.0, double(extent) + 1);
    };
    auto device = [ratio](double logicalPixel) {
        return int(PixelGrid::deviceEdgeOf(logicalPixel, ratio));
    };
    const int left = device(logical(std::min(x1, x2), logicalSize.width()));
    const int right = device(logical(std::max(x1, x2), logicalSize.width()) + 1);
    const int top = device(logical(std::min(y1, y2), logicalSize.height()));
    const int bottom = device(logical(std::max(y1, y2), logicalSize.height()) + 1);
    return QRect(left, top, right - left, bottom - top);
}

QRect RetainedImage::pictureRect(float x, float y, float width, float height, QSize logicalSize,
                                 qreal ratio) {
    return deviceRect(x, y, double(x) + width - 1, double(y) + height - 1, logicalSize, ratio);
}

void RetainedImage::notePainted(const QRect& device) {
    if (!painted_) return;
    const QRect inside = device.intersected(image_.rect());
    if (inside.isEmpty()) return;
    const QRectF logical(inside.x() / ratio_, inside.y() / ratio_, inside.width() / ratio_,
                         inside.height() / ratio_);
    painted_(logical.toAlignedRect());
}

// Built for the machine's widest vector stores where it has them: a drag step is mostly this.
// The clone is picked by a resolver the loader runs before the program starts; ThreadSanitizer
// would instrument the resolver, which then crashes before the sanitizer has started, so its
// builds keep the one plain version.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__SANITIZE_THREAD__)
#if !defined(__has_feature)
#define SKELLOW_CLONES 1
#elif !__has_feature(thread_sanitizer)
#define SKELLOW_CLONES 1
#endif
#endif
#ifdef SKELLOW_CLONES
__attribute__((target_clones("avx2", "default")))
#endif
void RetainedImage::fillPixels(QImage& image, const QRect& device, QRgb colour) {
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const int width = device.width();
    for (int y = device.top(); y <= device.bottom(); ++y)
        std::fill_n(reinterpret_cast<QRgb*>(bits + y * stride) + device.left(), width, colour);
}

void RetainedImage::fillDevice(const QRect& device, QRgb colour) {
    const QRect inside = device.intersected(image_.rect());
    if (inside.isEmpty()) return;
    // The painter draws into the buffer it found at begin; a copy of the image taken since would
    // make the fill below detach onto another one.
    if (painter_.isActive() && !image_.isDetached()) finishPainting();
    fillPixels(image_, inside, colour);
    notePainted(inside);
}

void RetainedImage::clear() {
    fillDevice(image_.rect(), back_.rgb());
}

void RetainedImage::paintPicture(const Picture& picture, float x, float y, float width,
                                 float height) {
    const QRect target = pictureRect(x, y, width, height, logicalSize_, ratio_);
    if (target.isEmpty()) return;
    const QImage& pixels = PictureCache::shared().picture(picture.index, target.size());
    if (pixels.isNull()) return;
    painter().drawImage(target.topLeft(), pixels);
    notePainted(target);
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
    QPainter& p = painter();
    p.save();
    // Kept inside its band: the caps and the smoothing would otherwise darken the pixels
    // around, again at every repaint, where nothing paints them back.
    p.setClipRect(band);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(toQColor(colour), ratio_, Qt::SolidLine, Qt::SquareCap));
    p.drawLine(QPointF(centre(x1), centre(y1)), QPointF(centre(x2), centre(y2)));
    p.restore();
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

void RetainedImage::strokeCircle(const QPointF& centre, qreal radius, Colour colour) {
    QPainter& p = painter();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(toQColor(colour), ratio_));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, radius, radius);
    p.restore();
}

bool RetainedImage::StampKey::operator==(const StampKey& other) const {
    return fractionX == other.fractionX && fractionY == other.fractionY && radius == other.radius &&
           penWidth == other.penWidth && colour == other.colour && under == other.under;
}

std::size_t RetainedImage::StampHash::operator()(const StampKey& key) const {
    const std::hash<double> h;
    return h(key.fractionX) ^ (h(key.fractionY) << 1) ^ (h(key.radius) << 2) ^
           (h(key.penWidth) << 3) ^ (std::size_t(key.colour) << 4) ^ (std::size_t(key.under) << 5);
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

    // Antialiased stroking costs more than all the fills of a drag step. The circle marks the
    // centre of a card just filled in one colour, so the same circle over the same colour at
    // the same place within a pixel leaves the same pixels: they are stamped from the first.
    const QRect block = painted.adjusted(-1, -1, 1, 1);
    QRgb under = 0;
    if (!image_.rect().contains(block) || !uniform(block, under)) {
        strokeCircle(centre, r, colour);
        notePainted(painted);
        return;
    }
    const StampKey key{centre.x() - cx, centre.y() - cy, r, ratio_, toRgb(colour), under};
    const auto found = stamps_.find(key);
    if (found == stamps_.end()) {
        strokeCircle(centre, r, colour);
        finishPainting();
        // Dealt rows repeat a few places within a pixel; a bound keeps long games in check.
        if (stamps_.size() >= 256) stamps_.clear();
        stamps_.emplace(key, image_.copy(block));
    } else {
        copyPixels(found->second, found->second.rect(), block.topLeft());
    }
    notePainted(painted);
}

bool RetainedImage::uniform(const QRect& device, QRgb& colour) const {
    const qsizetype stride = image_.bytesPerLine();
    const uchar* row = image_.constBits() + device.top() * stride;
    colour = reinterpret_cast<const QRgb*>(row)[device.left()];
    for (int y = 0; y < device.height(); ++y, row += stride) {
        const auto* pixels = reinterpret_cast<const QRgb*>(row) + device.left();
        for (int x = 0; x < device.width(); ++x)
            if (pixels[x] != colour) return false;
    }
    return true;
}

void RetainedImage::copyPixels(const QImage& from, const QRect& source, QPoint to) {
    if (painter_.isActive() && !image_.isDetached()) finishPainting();
    const qsizetype toStride = image_.bytesPerLine();
    const qsizetype fromStride = from.bytesPerLine();
    uchar* target = image_.bits() + to.y() * toStride + to.x() * 4;
    const uchar* row = from.constBits() + source.top() * fromStride + source.left() * 4;
    for (int y = 0; y < source.height(); ++y, target += toStride, row += fromStride)
        std::memcpy(target, row, std::size_t(source.width()) * 4);
}
