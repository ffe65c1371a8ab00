#include "CardArt.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

#include <array>
#include <map>

namespace art {

// The offered sizes as drawn when the program was built (icon-pixels): showing a window sets
// its icon in every size offered, and drawing them then would slow the window's first show.
namespace iconPixels {
extern const std::array<int, 5> sizes;
extern const std::array<const std::uint32_t*, 5> pixels;
} // namespace iconPixels

namespace {

QImage builtIcon(int pixels) {
    for (std::size_t i = 0; i < iconPixels::sizes.size(); ++i)
        if (iconPixels::sizes[i] == pixels)
            return QImage(reinterpret_cast<const uchar*>(iconPixels::pixels[i]), pixels, pixels,
                          QImage::Format_ARGB32_Premultiplied);
    return {};
}

// Gives each size of the icon when a window asks for it: the sizes offered as built, any
// other drawn the first time.
class ProgramIconEngine final : public QIconEngine {
public:
    // At the device's own pixels: a title bar the program draws itself, as on Wayland, asks
    // for a logical size, which a scaled window would otherwise show enlarged and blocky.
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawPixmap(rect, pixmap((QSizeF(rect.size()) * ratio).toSize(), mode, state));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int pixels = qMax(1, qMin(size.width(), size.height()));
        QPixmap& cached = pixmaps_[pixels];
        if (cached.isNull()) {
            const QImage built = builtIcon(pixels);
            cached = QPixmap::fromImage(built.isNull() ? iconImage(pixels) : built);
        }
        return cached;
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        // What a title bar and a task switcher use; any other size is drawn when asked for.
        QList<QSize> sizes;
        for (const int pixels : iconPixels::sizes)
            sizes.append(QSize(pixels, pixels));
        return sizes;
    }

    QIconEngine* clone() const override { return new ProgramIconEngine(*this); }

private:
    std::map<int, QPixmap> pixmaps_;
};

} // namespace

QIcon programIcon() {
    // One engine for every window, so that a size one window drew is there for the next: at a
    // ratio of 3 the offered sizes are asked for three times as large, and each is drawn. Kept
    // for the program's life, past the application's end.
    static const QIcon* const icon = new QIcon(new ProgramIconEngine);
    return *icon;
}

} // namespace art
