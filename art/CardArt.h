#pragma once
#include <QIcon>
#include <QImage>
class QPainter;
class QRectF;
namespace art {
// Suit codes of the game: 0 Diamond, 1 Club, 2 Heart, 3 Spade. Ranks 2..14 (11 Jack, 12 Queen, 13
// King, 14 Ace).
void paintFace(QPainter& p, const QRectF& target, int rank,
               int suit); // any other rank/suit: paint nothing
void paintJoker(QPainter& p, const QRectF& target);
void paintBack(QPainter& p, const QRectF& target, int style); // style 1..4; other: nothing
// Each renders its picture into a transparent image of exactly `devicePixels` (the logical size
// already multiplied by the ratio), with setDevicePixelRatio(dpr) applied. These and the paint
// functions above may be called from any thread, several at once; none needs a font.
QImage renderFace(int rank, int suit, QSize devicePixels, qreal dpr);
QImage renderJoker(QSize devicePixels, qreal dpr);
QImage renderBack(int style, QSize devicePixels, qreal dpr);
// Offers 16, 24, 32, 48 and 64 px, and draws any other size when asked for it.
QIcon programIcon();
QImage iconImage(int pixels); // one square size of the icon
} // namespace art
