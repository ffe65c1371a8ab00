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
    flush();
    finishPainting();
    shown_.clear();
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
    flush();
    finishPainting();
    return image_;
}

void RetainedImage::hold(Held piece) {
    if (held_.empty() && holding_) holding_();
    // Whatever a fill of the whole image covers is gone.
    if (piece.device == image_.rect()) held_.clear();
    held_.push_back(std::move(piece));
    // Kept within bounds for an owner that never looks.
    if (held_.size() >= 1024) flush();
}

namespace {

// The parts of `piece` outside `cover`, added to `out`: at most four rectangles.
void addUncovered(const QRect& piece, const QRect& cover, std::vector<QRect>& out) {
    const QRect both = piece.intersected(cover);
    if (both.isEmpty()) {
        out.push_back(piece);
        return;
    }
    if (both.top() > piece.top())
        out.emplace_back(piece.left(), piece.top(), piece.width(), both.top() - piece.top());
    if (both.bottom() < piece.bottom())
        out.emplace_back(piece.left(), both.bottom() + 1, piece.width(),
                         piece.bottom() - both.bottom());
    if (both.left() > piece.left())
        out.emplace_back(piece.left(), both.top(), both.left() - piece.left(), both.height());
    if (both.right() < piece.right())
        out.emplace_back(both.right() + 1, both.top(), piece.right() - both.right(), both.height());
}

// Adds `piece` to what is covered, keeping the list short: rectangles it holds are dropped, and
// it joins one it makes a rectangle with, as the cards of a row do.
void cover(std::vector<QRect>& covered, const QRect& piece) {
    QRect grown = piece;
    std::erase_if(covered, [&](const QRect& c) {
        if (grown.contains(c)) return true;
        const bool rows = c.top() == grown.top() && c.bottom() == grown.bottom() &&
                          c.left() <= grown.right() + 1 && grown.left() <= c.right() + 1;
        const bool columns = c.left() == grown.left() && c.right() == grown.right() &&
                             c.top() <= grown.bottom() + 1 && grown.top() <= c.bottom() + 1;
        if (!rows && !columns) return false;
        grown |= c;
        return true;
    });
    covered.push_back(grown);
}

} // namespace

void RetainedImage::flush() {
    if (held_.empty()) return;
    std::vector<Held> held;
    held.swap(held_);
    // The painter draws into the buffer it found at begin; a copy of the image taken since would
    // make the writes below detach onto another one.
    if (painter_.isActive() && !image_.isDetached()) finishPainting();
    // Last painted first: each pixel takes the last piece that covers it, and no other. The
    // pieces a table holds overlap in few ways, so plain lists of rectangles beat regions.
    std::vector<QRect> covered, parts, rest;
    covered.reserve(held.size());
    showing_.clear();
    QRect changed;
    for (auto it = held.rbegin(); it != held.rend(); ++it) {
        parts.assign(1, it->device);
        // The latest covers first: they are the likeliest to hide the piece.
        for (auto c = covered.rbegin(); c != covered.rend(); ++c) {
            const QRect& cover = *c;
            if (!cover.intersects(it->device)) continue;
            rest.clear();
            for (const QRect& part : parts)
                addUncovered(part, cover, rest);
            parts.swap(rest);
            if (parts.empty()) break;
        }
        if (parts.empty()) continue;
        const bool same = shown_.shows(*it, parts);
        showing_.add(*it, parts);
        cover(covered, it->device);
        if (same) continue;
        for (const QRect& part : parts) {
            if (it->picture.isNull()) {
                if (holds(part, it->colour)) continue;
                fillPixels(image_, part, it->colour);
            } else {
                const QRect source = part.translated(it->from - it->device.topLeft());
                if (shows(it->picture, source, part.topLeft())) continue;
                copyPixels(it->picture, source, part.topLeft());
            }
            changed |= part;
        }
    }
    showing_.finish();
    std::swap(shown_, showing_);
    if (!changed.isEmpty()) notePainted(changed);
}

void RetainedImage::ShownPieces::clear() {
    entries_.clear();
    parts_.clear();
}

std::size_t RetainedImage::ShownPieces::hashOf(const Held& piece) {
    std::size_t h = std::hash<qint64>()(piece.picture.cacheKey()) ^ piece.colour;
    for (const int v : {piece.device.x(), piece.device.y(), piece.device.width(),
                        piece.device.height(), piece.from.x(), piece.from.y()})
        h = h * 1000003u ^ std::size_t(unsigned(v));
    return h;
}

void RetainedImage::ShownPieces::add(const Held& piece, const std::vector<QRect>& parts) {
    entries_.push_back({hashOf(piece), piece.device, piece.colour, piece.picture.cacheKey(),
                        piece.from, std::uint32_t(parts_.size()), std::uint32_t(parts.size())});
    parts_.insert(parts_.end(), parts.begin(), parts.end());
}

void RetainedImage::ShownPieces::finish() {
    std::sort(entries_.begin(), entries_.end(),
              [](const Entry& a, const Entry& b) { return a.hash < b.hash; });
}

bool RetainedImage::ShownPieces::shows(const Held& piece, const std::vector<QRect>& parts) const {
    const std::size_t hash = hashOf(piece);
    auto e = std::lower_bound(entries_.begin(), entries_.end(), hash,
                              [](const Entry& a, std::size_t h) { return a.hash < h; });
    for (; e != entries_.end() && e->hash == hash; ++e)
        if (e->device == piece.device && e->colour == piece.colour &&
            e->picture == piece.picture.cacheKey() && e->from == piece.from &&
            std::equal(parts.begin(), parts.end(), parts_.begin() + e->first,
                       parts_.begin() + e->first + e->count))
            return true;
    return false;
}

QPainter& RetainedImage::painter() {
    // What the painter draws is not known here: no held piece can be taken as shown.
    shown_.clear();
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
    // The logical pixels holding its first and last twips, wherever they lie.
    const double left = PixelGrid::logicalPixelOf(x);
    const double right = PixelGrid::logicalPixelOf(double(x) + width - 1) + 1;
    const double top = PixelGrid::logicalPixelOf(y);
    const double bottom = PixelGrid::logicalPixelOf(double(y) + height - 1) + 1;
    if (!(right > 0 && bottom > 0 && left < logicalSize.width() && top < logicalSize.height()))
        return {};
    auto device = [ratio](double logicalPixel) {
        return int(PixelGrid::deviceEdgeOf(logicalPixel, ratio));
    };
    return QRect(QPoint(device(left), device(top)), QPoint(device(right) - 1, device(bottom) - 1));
}

namespace {

// The device pixels a span of `twips` covers, at every place it may start: the logical pixels it
// covers depend on where it starts within one, the device pixels on where that lies.
std::vector<int> spansOf(int twips, qreal ratio) {
    std::vector<int> spans;
    for (int sixteenth = 0; sixteenth < 16 * twipsPerPixel; ++sixteenth) {
        const double from = sixteenth / 16.0;
        const double logical = PixelGrid::logicalPixelOf(from + twips - 1) + 1;
        // Rounding to device pixels repeats within 64 logical pixels at any usual ratio.
        for (int start = 0; start < 64; ++start) {
            const int span = int(PixelGrid::deviceEdgeOf(start + logical, ratio) -
                                 PixelGrid::deviceEdgeOf(start, ratio));
            if (std::find(spans.begin(), spans.end(), span) == spans.end()) spans.push_back(span);
        }
    }
    return spans;
}

} // namespace

std::vector<QSize> RetainedImage::pictureSizes(int width, int height, qreal ratio) {
    std::vector<QSize> sizes;
    for (const int w : spansOf(width, ratio))
        for (const int h : spansOf(height, ratio))
            sizes.emplace_back(w, h);
    return sizes;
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
    if (!inside.isEmpty()) hold({inside, colour, {}, {}});
}

void RetainedImage::clear() {
    fillDevice(image_.rect(), back_.rgb());
}

void RetainedImage::paintPicture(const Picture& picture, float x, float y, float width,
                                 float height) {
    // A card partly beyond the edge is rendered at its own size, and the edge cuts it.
    const QRect target = pictureRect(x, y, width, height, logicalSize_, ratio_);
    if (target.isEmpty()) return;
    const QImage& pixels = PictureCache::shared().picture(picture.index, target.size());
    if (pixels.isNull()) return;
    // The pictures are opaque: painting one is copying its pixels.
    const QRect shown = target.intersected(image_.rect());
    hold({shown, 0, pixels, shown.topLeft() - target.topLeft()});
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
    flush();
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
    if (!image_.rect().contains(block) || !heldColourUnder(block, under)) {
        flush();
        strokeCircle(centre, r, colour);
        notePainted(painted);
        return;
    }
    const StampKey key{centre.x() - cx, centre.y() - cy, r, ratio_, toRgb(colour), under};
    const auto found = stamps_.find(key);
    if (found != stamps_.end()) {
        hold({block, 0, found->second, {0, 0}});
        return;
    }
    flush();
    strokeCircle(centre, r, colour);
    finishPainting();
    // Dealt rows repeat a few places within a pixel; a bound keeps long games in check.
    if (stamps_.size() >= 256) stamps_.clear();
    stamps_.emplace(key, image_.copy(block));
    notePainted(painted);
}

bool RetainedImage::heldColourUnder(const QRect& device, QRgb& colour) const {
    // The last held piece that reaches the rectangle decides, if it covers all of it in one
    // colour; with none, the kept pixels are what will lie there.
    for (auto it = held_.rbegin(); it != held_.rend(); ++it) {
        if (!it->device.intersects(device)) continue;
        if (!it->picture.isNull() || !it->device.contains(device)) return false;
        colour = it->colour;
        return true;
    }
    return uniform(device, colour);
}

bool RetainedImage::holds(const QRect& device, QRgb colour) const {
    const qsizetype stride = image_.bytesPerLine();
    const uchar* row = image_.constBits() + device.top() * stride;
    for (int y = 0; y < device.height(); ++y, row += stride) {
        const auto* pixels = reinterpret_cast<const QRgb*>(row) + device.left();
        // A whole row at a time, which the compiler turns into wide compares.
        QRgb differs = 0;
        for (int x = 0; x < device.width(); ++x)
            differs |= pixels[x] ^ colour;
        if (differs) return false;
    }
    return true;
}

bool RetainedImage::shows(const QImage& picture, const QRect& source, QPoint at) const {
    const std::size_t bytes = std::size_t(source.width()) * 4;
    for (int y = 0; y < source.height(); ++y)
        if (std::memcmp(image_.constScanLine(at.y() + y) + at.x() * 4,
                        picture.constScanLine(source.top() + y) + source.left() * 4, bytes) != 0)
            return false;
    return true;
}

bool RetainedImage::uniform(const QRect& device, QRgb& colour) const {
    colour = reinterpret_cast<const QRgb*>(image_.constScanLine(device.top()))[device.left()];
    return holds(device, colour);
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
