#include "CardArt.h"

#include <QPainter>

namespace art {

namespace {

// A transparent image of the exact device size; the picture is painted in logical units. The
// shapes the pictures share are built once, by the first thread to need them, and only read
// afterwards, so pictures may be rendered on several threads at once.
template <typename Paint> QImage render(QSize devicePixels, qreal dpr, Paint paint) {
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
