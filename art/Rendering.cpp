#include "CardArt.h"

#include <QPainter>

#include <mutex>

namespace art {

namespace {

// One picture at a time, whichever thread asks: the shapes the pictures share are built on
// first use and painted from where they are kept.
std::mutex oneAtATime;

// A transparent image of the exact device size; the picture is painted in logical units.
template <typename Paint> QImage render(QSize devicePixels, qreal dpr, Paint paint) {
    const std::lock_guard lock(oneAtATime);
    if (dpr <= 0) dpr = 1;
    QImage image(devicePixels, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return image;
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(dpr);
    QPainter p(&image);
    paint(p, QRectF(QPointF(0, 0), QSizeF(devicePixels) / dpr));
    return image;
}

} // namespace

QImage renderFace(int rank, int suit, QSize devicePixels, qreal dpr) {
    return render(devicePixels, dpr,
                  [&](QPainter& p, const QRectF& r) { paintFace(p, r, rank, suit); });
}

QImage renderJoker(QSize devicePixels, qreal dpr) {
    return render(devicePixels, dpr, [&](QPainter& p, const QRectF& r) { paintJoker(p, r); });
}

QImage renderBack(int style, QSize devicePixels, qreal dpr) {
    return render(devicePixels, dpr, [&](QPainter& p, const QRectF& r) { paintBack(p, r, style); });
}

} // namespace art
