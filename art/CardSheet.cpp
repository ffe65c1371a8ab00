// card-sheet OUT.png [RATIO]: every picture of the deck on one sheet, labelled, to look at.

#include "art/CardArt.h"

#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Size of a card in the sheet's rows: at ratio 1 a design unit is one pixel.
constexpr int kCardW = 81;
constexpr int kCardH = 126;
constexpr int kGameW = 83; // the size the table shows a card at
constexpr int kGameH = 128;
constexpr int kGap = 10;
constexpr int kLabel = 16;
constexpr int kColumns = 8;

// The key is both the label under the picture and the name the table row finds it by. The picture
// is drawn only when render is called, so one entry serves both card sizes.
struct Picture {
    QString key;
    std::function<QImage(QSize, qreal)> render;
};

std::vector<Picture> allPictures() {
    const QStringList ranks{"Ace",   "Two",  "Three", "Four", "Five",  "Six", "Seven",
                            "Eight", "Nine", "Ten",   "Jack", "Queen", "King"};
    // Paired with the names above by position: the Ace comes first on the sheet but its code is
    // 14.
    const int rankCodes[] = {14, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    // Sheet order is alphabetical by suit name; the game's codes are 0 Diamond 1 Club 2 Heart 3
    // Spade.
    const QStringList suits{"Clubs", "Diamonds", "Hearts", "Spades"};
    const int suitCodes[] = {1, 0, 2, 3};
    std::vector<Picture> all;
    for (int r = 0; r < ranks.size(); ++r)
        for (int s = 0; s < suits.size(); ++s) {
            const int rank = rankCodes[r];
            const int suit = suitCodes[s];
            // Rank and suit are captured by value because the function runs after this loop has
            // ended.
            all.push_back({ranks[r] + suits[s], [=](QSize px, qreal dpr) {
                               return art::renderFace(rank, suit, px, dpr);
                           }});
        }
    all.push_back({"Joker", [](QSize px, qreal dpr) { return art::renderJoker(px, dpr); }});
    for (int style = 1; style <= 4; ++style)
        all.push_back({QStringLiteral("CardBack%1").arg(style),
                       [=](QSize px, qreal dpr) { return art::renderBack(style, px, dpr); }});
    return all;
}

QSize devicePixels(int w, int h, qreal ratio) {
    // At ratio 1.25 a card of 81 x 126 becomes 101 x 158 pixels.
    return {qRound(w * ratio), qRound(h * ratio)};
}

} // namespace

int main(int argc, char** argv) {
    // Fonts and text need the application object, so it exists before either is used.
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: card-sheet OUT.png [RATIO]\n");
        return 2;
    }
    // Text that is not a number converts to 0 and is refused by the test below.
    const qreal ratio = argc > 2 ? QString::fromLocal8Bit(argv[2]).toDouble() : 1.0;
    if (ratio <= 0) {
        std::fprintf(stderr, "card-sheet: RATIO must be a positive number\n");
        return 2;
    }

    const std::vector<Picture> pictures = allPictures();
    // Rounded up: 57 pictures in 8 columns take 8 rows, the last holding a single card.
    const int rows = (static_cast<int>(pictures.size()) + kColumns - 1) / kColumns;
    const int cellW = kCardW + kGap;
    const int cellH = kCardH + kLabel + kGap;
    const int gameTop = kGap + rows * cellH + 24;
    constexpr int kTableCards = 8;
    // Must match the steps x takes below: 8 cards of 87, three icons and the gaps come to 858,
    // wider than the 738 of the columns.
    const int tableWidth = kGap + kTableCards * (kGameW + 4) + kGap + (16 + 32 + 64) + 3 * kGap;
    const QSize logical(std::max(kGap + kColumns * cellW, tableWidth),
                        gameTop + kGameH + kLabel + 2 * kGap);

    QImage sheet(devicePixels(logical.width(), logical.height(), ratio),
                 QImage::Format_ARGB32_Premultiplied);
    // Set before the painter opens, so that everything below is placed in logical units whatever
    // the ratio.
    sheet.setDevicePixelRatio(ratio);
    sheet.fill(QColor(0x1f, 0x6b, 0x3a)); // table felt
    QPainter p(&sheet);
    QFont labelFont(QStringLiteral("DejaVu Sans"));
    labelFont.setPixelSize(10);
    p.setFont(labelFont);
    p.setPen(Qt::white);

    for (int i = 0; i < static_cast<int>(pictures.size()); ++i) {
        const QPoint at(kGap + (i % kColumns) * cellW, kGap + (i / kColumns) * cellH);
        p.drawImage(at, pictures[static_cast<std::size_t>(i)].render(
                            devicePixels(kCardW, kCardH, ratio), ratio));
        // Starting half a gap to the left centres the cell-wide label under its card.
        p.drawText(QRect(at.x() - kGap / 2, at.y() + kCardH, cellW, kLabel), Qt::AlignCenter,
                   pictures[static_cast<std::size_t>(i)].key);
    }

    // As the player sees them: at table size, with the frame the game draws round each card.
    p.drawText(QPoint(kGap, gameTop - 8), QStringLiteral("At table size, 83 x 128:"));
    // Returns a copy; a key that matches nothing gives the first picture, the Ace of Clubs.
    const auto find = [&](const QString& key) {
        for (const Picture& pic : pictures)
            if (pic.key == key) return pic;
        return pictures.front();
    };
    int x = kGap;
    const QStringList tableCards{"AceSpades",  "TenHearts",  "QueenDiamonds", "KingClubs",
                                 "JackHearts", "SevenClubs", "Joker",         "CardBack1"};
    for (const QString& key : tableCards) {
        p.drawImage(QPoint(x, gameTop),
                    find(key).render(devicePixels(kGameW, kGameH, ratio), ratio));
        // The saved state brings back the white pen that the icon labels need.
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
        p.setBrush(Qt::NoBrush);
        // A one-unit line is centred on its path, so the half-unit inset keeps the frame within
        // the card's outermost pixels.
        p.drawRect(QRectF(x + 0.5, gameTop + 0.5, kGameW - 1, kGameH - 1));
        p.restore();
        x += kGameW + 4;
    }

    // The program icon at three sizes.
    x += kGap;
    for (const int size : {16, 32, 64}) {
        // The icon is asked for in device pixels, then given the ratio so that it still covers its
        // logical size: at ratio 2 the 16 entry is drawn from 32 pixels.
        QImage icon = art::iconImage(qRound(size * ratio));
        icon.setDevicePixelRatio(ratio);
        p.drawImage(QPoint(x, gameTop), icon);
        p.drawText(QRect(x - 8, gameTop + size, size + 16, kLabel), Qt::AlignCenter,
                   QString::number(size));
        x += size + kGap;
    }
    p.end();

    // The image format follows from the file name's suffix.
    if (!sheet.save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "card-sheet: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
