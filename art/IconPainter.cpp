#include "CardArt.h"

#include "IconDesign.h"

#include <QPainter>

#include <array>

namespace art {

namespace {

using icon::Corner;
using icon::kCorners;

// At 16 pixels curves blur into smudges, so each symbol is drawn pixel by pixel.
constexpr int kTinyCell = 7;
constexpr std::array<const char*, 4> kTinySuits{
    // Diamond, Club, Heart, Spade; 7 x 7 each.
    "...#..."
    "..###.."
    ".#####."
    "#######"
    ".#####."
    "..###.."
    "...#...",
    "..###.."
    "..###.."
    "##.#.##"
    "#######"
    "###.###"
    "...#..."
    "..###..",
    ".##.##."
    "#######"
    "#######"
    "#######"
    ".#####."
    "..###.."
    "...#...",
    "...#..."
    "..###.."
    ".#####."
    "#######"
    "#######"
    ".#.#.#."
    "..###..",
};

QImage tinyIcon() {
    constexpr int kSize = 16;
    QImage img(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    // A light tile with its corner pixels clipped; the symbols run to its edges with a
    // two-pixel cross between them.
    p.fillRect(1, 0, kSize - 2, kSize, icon::kTile);
    p.fillRect(0, 1, kSize, kSize - 2, icon::kTile);
    p.end();
    constexpr int kStep = kSize - kTinyCell;
    for (const Corner& c : kCorners) {
        const char* mask = kTinySuits[static_cast<std::size_t>(c.suit)];
        const QRgb rgb = suitInk(c.suit).rgb();
        for (int y = 0; y < kTinyCell; ++y)
            for (int x = 0; x < kTinyCell; ++x)
                if (mask[y * kTinyCell + x] == '#')
                    img.setPixel(c.column * kStep + x, c.row * kStep + y, rgb);
    }
    return img;
}

// Larger sizes are drawn on the design's tile and scaled.
QImage vectorIcon(int pixels) {
    QImage img(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(pixels / icon::kUnits, pixels / icon::kUnits);
    const qreal edge = icon::kUnits / pixels; // one device pixel
    p.setPen(QPen(icon::kTileEdge, edge));
    p.setBrush(icon::kTile);
    p.drawRoundedRect(icon::tileRect(edge), icon::kCornerRadius, icon::kCornerRadius);
    p.setPen(Qt::NoPen);
    for (const Corner& c : kCorners)
        p.fillPath(icon::suit(c), suitInk(c.suit));
    return img;
}

} // namespace

namespace icon {

QRectF tileRect(qreal edge) {
    return {edge / 2, edge / 2, kUnits - edge, kUnits - edge};
}

QPainterPath suit(const Corner& corner) {
    QPainterPath shape;
    addSuit(shape, corner.suit, {8.8 + 14.4 * corner.column, 8.8 + 14.4 * corner.row}, 12.4);
    return shape;
}

} // namespace icon

QImage iconImage(int pixels) {
    if (pixels <= 0) return {};
    if (pixels == 16) return tinyIcon();
    return vectorIcon(pixels);
}

} // namespace art
