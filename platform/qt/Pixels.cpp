#include "platform/qt/Pixels.h"

#include <algorithm>
#include <cstring>

namespace Pixels {

namespace {

// Rows by their first pixel; an image written to is detached once, not at every row.
struct Rows {
    uchar* bits;
    qsizetype stride;
    explicit Rows(QImage& image) : bits(image.bits()), stride(image.bytesPerLine()) {}
    QRgb* at(int y, int x) const { return reinterpret_cast<QRgb*>(bits + y * stride) + x; }
};
struct ConstRows {
    const uchar* bits;
    qsizetype stride;
    explicit ConstRows(const QImage& image)
        : bits(image.constBits()), stride(image.bytesPerLine()) {}
    const QRgb* at(int y, int x) const {
        return reinterpret_cast<const QRgb*>(bits + y * stride) + x;
    }
};

// A whole row at a time, which the compiler turns into wide compares.
bool rowHolds(const QRgb* pixels, int width, QRgb colour) {
    QRgb differs = 0;
    for (int x = 0; x < width; ++x)
        differs |= pixels[x] ^ colour;
    return !differs;
}

} // namespace

// The fills are built for the machine's widest vector stores where it has them: the table's
// painting is mostly fills. The clone is picked by a resolver the loader runs before the program
// starts; ThreadSanitizer would instrument the resolver, which then crashes before the sanitizer
// has started, so its builds keep the one plain version.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__SANITIZE_THREAD__)
#if !defined(__has_feature)
#define SKELLOW_WIDEST_VECTORS __attribute__((target_clones("avx2", "default")))
#elif !__has_feature(thread_sanitizer)
#define SKELLOW_WIDEST_VECTORS __attribute__((target_clones("avx2", "default")))
#endif
#endif
#ifndef SKELLOW_WIDEST_VECTORS
#define SKELLOW_WIDEST_VECTORS
#endif

SKELLOW_WIDEST_VECTORS
void fill(QImage& image, const QRect& device, QRgb colour) {
    const Rows rows(image);
    const int width = device.width();
    for (int y = device.top(); y <= device.bottom(); ++y)
        std::fill_n(rows.at(y, device.left()), width, colour);
}

void copy(QImage& image, QPoint to, const QImage& picture, const QRect& source) {
    const Rows rows(image);
    const ConstRows pictureRows(picture);
    const std::size_t bytes = std::size_t(source.width()) * 4;
    for (int y = 0; y < source.height(); ++y)
        std::memcpy(rows.at(to.y() + y, to.x()), pictureRows.at(source.top() + y, source.left()),
                    bytes);
}

bool holds(const QImage& image, const QRect& device, QRgb colour) {
    const ConstRows rows(image);
    for (int y = device.top(); y <= device.bottom(); ++y)
        if (!rowHolds(rows.at(y, device.left()), device.width(), colour)) return false;
    return true;
}

bool uniform(const QImage& image, const QRect& device, QRgb& colour) {
    colour = *ConstRows(image).at(device.top(), device.left());
    return holds(image, device, colour);
}

bool shows(const QImage& image, QPoint at, const QImage& picture, const QRect& source) {
    const ConstRows rows(image), from(picture);
    const std::size_t bytes = std::size_t(source.width()) * 4;
    for (int y = 0; y < source.height(); ++y)
        if (std::memcmp(rows.at(at.y() + y, at.x()), from.at(source.top() + y, source.left()),
                        bytes) != 0)
            return false;
    return true;
}

SKELLOW_WIDEST_VECTORS
bool fillWhereChanged(QImage& image, const QRect& device, QRgb colour) {
    const Rows rows(image);
    bool changed = false;
    if (device.width() <= 4) {
        // A frame's side: a pixel or two a row, which a row at a time would cost more to set up
        // than to look at.
        for (int y = device.top(); y <= device.bottom(); ++y) {
            QRgb* pixels = rows.at(y, device.left());
            for (int x = 0; x < device.width(); ++x)
                if (pixels[x] != colour) {
                    pixels[x] = colour;
                    changed = true;
                }
        }
        return changed;
    }
    for (int y = device.top(); y <= device.bottom(); ++y) {
        QRgb* pixels = rows.at(y, device.left());
        if (rowHolds(pixels, device.width(), colour)) continue;
        std::fill_n(pixels, device.width(), colour);
        changed = true;
    }
    return changed;
}

bool copyWhereChanged(QImage& image, QPoint to, const QImage& picture, const QRect& source) {
    const Rows rows(image);
    const ConstRows pictureRows(picture);
    const std::size_t bytes = std::size_t(source.width()) * 4;
    bool changed = false;
    for (int y = 0; y < source.height(); ++y) {
        QRgb* target = rows.at(to.y() + y, to.x());
        const QRgb* from = pictureRows.at(source.top() + y, source.left());
        // A row that differs mostly differs from its first pixels on, so the look costs little.
        if (std::memcmp(target, from, bytes) == 0) continue;
        std::memcpy(target, from, bytes);
        changed = true;
    }
    return changed;
}

} // namespace Pixels
