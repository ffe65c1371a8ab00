// The held-back painting against painting every piece in order, over and over: after each
// painting the image is what the pieces painted one by one would leave, and every pixel that
// changed lies in a rectangle it reports.

#include "platform/qt/HeldPainting.h"

#include <QImage>

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

const QRect whole(0, 0, 160, 120);

// A piece as a plain painter would paint it.
struct Piece {
    QRect device;
    QRgb colour = 0;
    const QImage* picture = nullptr;
    QPoint from;
};

void paintPlainly(QImage& image, const std::vector<Piece>& pieces) {
    for (const Piece& piece : pieces)
        for (int y = piece.device.top(); y <= piece.device.bottom(); ++y)
            for (int x = piece.device.left(); x <= piece.device.right(); ++x)
                image.setPixel(x, y,
                               piece.picture ? piece.picture->pixel(piece.from + QPoint(x, y) -
                                                                    piece.device.topLeft())
                                             : piece.colour);
}

Piece fillOf(const QRect& device, QRgb colour) {
    return {device, colour, nullptr, {}};
}

void hold(HeldPainting& held, const std::vector<Piece>& pieces) {
    for (const Piece& piece : pieces) {
        if (piece.picture)
            held.holdPicture(piece.device, *piece.picture, piece.from);
        else
            held.holdFill(piece.device, piece.colour, whole);
    }
}

testing::AssertionResult paintsAsPlainly(HeldPainting& held, QImage& kept, QImage& plain,
                                         const std::vector<Piece>& pieces) {
    const QImage before = kept.copy();
    hold(held, pieces);
    const std::vector<QRect> changed = held.paint(kept);
    paintPlainly(plain, pieces);
    for (int y = 0; y < whole.height(); ++y)
        for (int x = 0; x < whole.width(); ++x) {
            if (kept.pixel(x, y) != plain.pixel(x, y))
                return testing::AssertionFailure() << "pixel (" << x << ", " << y << ") differs";
            if (kept.pixel(x, y) == before.pixel(x, y)) continue;
            if (std::none_of(changed.begin(), changed.end(),
                             [&](const QRect& r) { return r.contains(x, y); }))
                return testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") changed unreported";
        }
    return testing::AssertionSuccess();
}

// A card as the table paints it: its picture or its outline's fill, then a frame of the
// outermost pixels and, now and then, a mark inside; then and there the pieces lie inside the
// first and join its group.
void addCard(std::vector<Piece>& pieces, const QRect& at, const QImage& face, QRgb fill,
             bool picture, bool marked) {
    if (picture)
        pieces.push_back({at, 0, &face, {1, 2}});
    else
        pieces.push_back(fillOf(at, fill));
    const QRgb edge = qRgb(0, 0, 0);
    pieces.push_back(fillOf(QRect(at.left(), at.top(), at.width(), 1), edge));
    pieces.push_back(fillOf(QRect(at.left(), at.bottom(), at.width(), 1), edge));
    pieces.push_back(fillOf(QRect(at.left(), at.top(), 1, at.height()), edge));
    pieces.push_back(fillOf(QRect(at.right(), at.top(), 1, at.height()), edge));
    if (marked)
        pieces.push_back({QRect(at.center() - QPoint(2, 2), QSize(5, 5)), 0, &face, {7, 3}});
}

QImage makeFace() {
    QImage face(60, 80, QImage::Format_RGB32);
    for (int y = 0; y < face.height(); ++y)
        for (int x = 0; x < face.width(); ++x)
            face.setPixel(x, y, qRgb(x * 4, y * 3, (x ^ y) & 0xff));
    return face;
}

class HeldPaintingTest : public testing::Test {
protected:
    HeldPaintingTest()
        : kept(whole.size(), QImage::Format_RGB32), plain(whole.size(), QImage::Format_RGB32) {
        kept.fill(qRgb(0, 128, 0));
        plain.fill(qRgb(0, 128, 0));
    }

    QImage face = makeFace();
    QImage kept, plain;
    HeldPainting held;
};

// Rows of overlapping cards as outlines, one of them carried across them in small steps, as a
// drag paints the table: its old place cleared, every other card's outline yellow where the
// carried card lay and blue elsewhere, then the carried card.
TEST_F(HeldPaintingTest, ADragOverRowsOfCards) {
    std::vector<QRect> cards;
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i < 12; ++i)
            cards.emplace_back(5 + 6 * i, 5 + 25 * row, 40, 55);
    QRect carried(30, 30, 40, 55), before = carried;
    for (int step = 0; step < 40; ++step) {
        std::vector<Piece> pieces;
        pieces.push_back(fillOf(before, qRgb(0, 128, 0)));
        for (const QRect& card : cards) {
            const bool under = card.intersects(before);
            addCard(pieces, card, face, under ? qRgb(255, 255, 0) : qRgb(0, 0, 255), false, under);
        }
        before = carried;
        carried.translate(step < 20 ? QPoint(3, 1) : QPoint(-2, -2));
        addCard(pieces, carried, face, 0, true, false);
        ASSERT_TRUE(paintsAsPlainly(held, kept, plain, pieces)) << "step " << step;
    }
}

// Random paintings, each the last with a few pieces moved, added, taken away or repainted, and
// now and then the image painted by other means.
TEST_F(HeldPaintingTest, RandomPaintingsEachALittleOffTheLast) {
    std::mt19937 random(7);
    auto pick = [&](int n) { return int(random() % std::uint32_t(n)); };
    // Within the picture's size, so that a picture fills it.
    auto rect = [&] {
        const int w = 3 + pick(55), h = 3 + pick(70);
        return QRect(pick(whole.width() - w + 1), pick(whole.height() - h + 1), w, h);
    };
    auto colour = [&] { return qRgb(pick(4) * 80, pick(2) * 255, 90); };
    std::vector<Piece> pieces;
    for (int painting = 0; painting < 300; ++painting) {
        const int changes = pieces.empty() ? 30 : 1 + pick(4);
        for (int c = 0; c < changes; ++c) {
            const auto at = pieces.empty() ? 0 : std::size_t(pick(int(pieces.size())));
            const auto place = pieces.begin() + std::ptrdiff_t(at);
            switch (pieces.empty() ? 4 : pick(6)) {
            case 0:
                pieces.erase(place);
                break;
            case 1:
                // Moved, but not off the image, nor a picture past its pixels.
                if (pieces[at].picture) break;
                pieces[at].device.translate(pick(7) - 3, pick(7) - 3);
                pieces[at].device &= whole;
                if (pieces[at].device.isEmpty()) pieces.erase(place);
                break;
            case 2:
                if (!pieces[at].picture) pieces[at].colour = colour();
                break;
            case 3: {
                std::vector<Piece> card;
                addCard(card, rect(), face, colour(), pick(2), pick(2));
                pieces.insert(place, card.begin(), card.end());
                break;
            }
            default:
                if (pick(3) == 0)
                    pieces.insert(place, {rect(), 0, &face, {}});
                else
                    pieces.insert(place, fillOf(rect(), colour()));
            }
        }
        if (pick(25) == 0) {
            // A line drawn straight into the image, which the held painting does not see.
            const int y = pick(whole.height());
            for (int x = 0; x < whole.width(); ++x) {
                kept.setPixel(x, y, qRgb(9, 9, 9));
                plain.setPixel(x, y, qRgb(9, 9, 9));
            }
            held.forget();
        }
        if (pick(40) == 0) pieces.insert(pieces.begin(), fillOf(whole, colour()));
        ASSERT_TRUE(paintsAsPlainly(held, kept, plain, pieces)) << "painting " << painting;
    }
}

// The same pieces again change nothing and report nothing. What lies under a spot is known
// when the last piece over it is one fill over all of it, or a picture over just it.
TEST_F(HeldPaintingTest, TheSamePaintingAgainReportsNothing) {
    std::vector<Piece> pieces;
    addCard(pieces, QRect(10, 10, 50, 70), face, qRgb(255, 255, 0), false, true);
    addCard(pieces, QRect(40, 20, 50, 70), face, 0, true, false);
    hold(held, pieces);
    EXPECT_FALSE(held.paint(kept).empty());
    hold(held, pieces);
    QImage stamp(5, 5, QImage::Format_RGB32);
    stamp.fill(qRgb(1, 2, 3));
    held.holdPicture(QRect(100, 80, 5, 5), stamp, {0, 0});
    const HeldPainting::Under fill = held.under(QRect(12, 40, 4, 4), kept);
    EXPECT_TRUE(fill.known);
    EXPECT_EQ(fill.picture, nullptr);
    EXPECT_EQ(fill.colour, qRgb(255, 255, 0));
    EXPECT_FALSE(held.under(QRect(50, 40, 4, 4), kept).known) << "part of a picture";
    EXPECT_FALSE(held.under(QRect(33, 43, 5, 5), kept).known) << "a mark cut from a picture";
    const HeldPainting::Under whole = held.under(QRect(100, 80, 5, 5), kept);
    EXPECT_TRUE(whole.known) << "a picture over just the spot";
    ASSERT_NE(whole.picture, nullptr);
    EXPECT_EQ(whole.key, stamp.cacheKey());
    EXPECT_FALSE(held.paint(kept).empty()) << "the stamp is new";
    hold(held, pieces);
    held.holdPicture(QRect(100, 80, 5, 5), stamp, {0, 0});
    EXPECT_TRUE(held.paint(kept).empty());
    // Nothing held: the image's own pixels, when all one colour.
    EXPECT_TRUE(held.under(QRect(150, 100, 5, 5), kept).known);
    EXPECT_FALSE(held.under(QRect(30, 30, 40, 40), kept).known);
}

} // namespace
