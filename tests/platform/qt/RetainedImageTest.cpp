#include "platform/qt/RetainedImage.h"
#include "art/CardArt.h"
#include "cards/Card.h"

#include <QRegion>

#include <gtest/gtest.h>

#include <vector>

namespace {

const QColor back(200, 200, 200);
const QColor fore(10, 20, 30);

// Pixels are read back in logical pixels: device pixel (x, y) * ratio.
QColor logicalPixel(RetainedImage& surface, int x, int y) {
    const qreal r = surface.devicePixelRatio();
    return surface.image().pixelColor(int(x * r), int(y * r));
}

class RetainedImageTest : public testing::TestWithParam<qreal> {};

TEST_P(RetainedImageTest, FillCoversTheLogicalPixelsHoldingItsTwips) {
    RetainedImage surface(QSize(40, 30), GetParam(), back, fore);
    // Twips 15..44 are logical pixels 1 and 2; 44 is still in pixel 2.
    surface.fillRect(15, 15, 44, 29, colours::blue);
    EXPECT_EQ(logicalPixel(surface, 0, 1), back);
    EXPECT_EQ(logicalPixel(surface, 1, 1), QColor(0, 0, 255));
    EXPECT_EQ(logicalPixel(surface, 2, 1), QColor(0, 0, 255));
    EXPECT_EQ(logicalPixel(surface, 3, 1), back);
    EXPECT_EQ(logicalPixel(surface, 1, 2), back);
    const qreal r = GetParam();
    EXPECT_EQ(surface.image().pixelColor(int(3 * r) - 1, int(2 * r) - 1), QColor(0, 0, 255))
        << "the last device pixel of the fill";
}

TEST_P(RetainedImageTest, FaceDownCardShowsItsBackInsideAFrameOneDevicePixelWide) {
    RetainedImage surface(QSize(100, 140), GetParam(), back, fore);
    Card c;
    c.setAttributes(&surface, CardSize::Normal, FaceDir::Down, Visibility::Single, 2);
    c.setPosition(150, 150);
    c.draw();
    // The card covers logical pixels 10..92 across and 10..137 down; its frame is the outermost
    // device pixel on each side, whatever the ratio.
    const qreal r = GetParam();
    const QImage& image = surface.image();
    const int left = qRound(10 * r), right = qRound(93 * r) - 1;
    const int top = qRound(10 * r), bottom = qRound(138 * r) - 1;
    const int midX = qRound(50 * r), midY = qRound(50 * r);
    struct Edge {
        const char* side;
        QPoint frame;
        QPoint step; // outwards
    };
    for (const Edge& e :
         {Edge{"left", {left, midY}, {-1, 0}}, Edge{"right", {right, midY}, {1, 0}},
          Edge{"top", {midX, top}, {0, -1}}, Edge{"bottom", {midX, bottom}, {0, 1}}}) {
        EXPECT_EQ(image.pixelColor(e.frame), fore) << e.side << " edge";
        EXPECT_EQ(image.pixelColor(e.frame + e.step), back) << "outside the " << e.side << " edge";
        const QColor inside = image.pixelColor(e.frame - e.step);
        EXPECT_NE(inside, fore) << "the " << e.side << " edge is wider than one device pixel";
        EXPECT_NE(inside, back) << e.side;
    }
}

TEST_P(RetainedImageTest, PartialOutlineHasARedMarkAtItsCentre) {
    RetainedImage surface(QSize(100, 140), GetParam(), back, fore);
    Card c;
    c.setAttributes(&surface, CardSize::Normal, FaceDir::Up, Visibility::Single, 1);
    c.drawOutline(colours::yellow, true);
    EXPECT_EQ(logicalPixel(surface, 41, 64), QColor(255, 255, 0)) << "the centre is not marked";
    EXPECT_EQ(logicalPixel(surface, 0, 30), QColor(0, 0, 0)) << "black frame";
    // The circle of radius 100 twips (6.7 pixels) passes through the row of the centre.
    const QImage& image = surface.image();
    const qreal r = GetParam();
    int reddish = 0;
    for (int x = int(30 * r); x < int(40 * r); ++x) {
        const QColor px = image.pixelColor(x, int(64 * r));
        if (px.red() > 200 && px.green() < 200) ++reddish;
    }
    EXPECT_GT(reddish, 0);
}

TEST_P(RetainedImageTest, AHiddenCardPaintsNothing) {
    RetainedImage surface(QSize(100, 140), GetParam(), back, fore);
    const QImage before = surface.image().copy();
    Card c;
    c.setAttributes(&surface, CardSize::Normal, FaceDir::Up, Visibility::Hidden, 1);
    c.drawOutline(colours::yellow, true);
    c.undraw();
    EXPECT_EQ(surface.image(), before);
}

TEST_P(RetainedImageTest, PaintsFarOffTheSurfaceAreHarmless) {
    RetainedImage surface(QSize(20, 20), GetParam(), back, fore);
    surface.fillRect(-1e9f, -1e9f, 1e9f, -5, colours::red);
    surface.drawLine(-1e9f, 3e9f, 1e9f, -3e9f, colours::red);
    surface.drawCircle(-1e7f, 0, 100, colours::red);
    EXPECT_EQ(logicalPixel(surface, 10, 10), back);
}

TEST_P(RetainedImageTest, ReportsOnlyThePaintedRectangles) {
    RetainedImage surface(QSize(100, 100), GetParam(), back, fore);
    std::vector<QRect> painted;
    surface.setPaintedCallback([&](const QRect& r) { painted.push_back(r); });
    surface.fillRect(150, 300, 299, 449, colours::red);
    surface.flush();
    EXPECT_EQ(painted, (std::vector<QRect>{QRect(10, 20, 10, 10)}));
}

// Painting is held back until it is looked at, then done at once: each pixel by the last paint
// that covers it, and only what changes is written and reported.
TEST_P(RetainedImageTest, HeldBackPaintingIsDoneAtOnceAndReportsOnlyWhatChanged) {
    RetainedImage surface(QSize(100, 100), GetParam(), back, fore);
    int held = 0;
    std::vector<QRect> painted;
    surface.setHoldingCallback([&] { ++held; });
    surface.setPaintedCallback([&](const QRect& r) { painted.push_back(r); });
    surface.fillRect(0, 0, 299, 299, colours::red);      // pixels 0..19, then covered
    surface.fillRect(0, 0, 299, 299, colours::blue);     // pixels 0..19
    surface.fillRect(600, 600, 749, 749, colours::blue); // pixels 40..49
    surface.drawFrame(600, 600, 749, 749, colours::black);
    EXPECT_EQ(held, 1) << "told once that painting is held back";
    EXPECT_TRUE(painted.empty()) << "nothing is painted before it is looked at";
    const QImage& image = surface.image();
    const qreal r = GetParam();
    EXPECT_EQ(image.pixelColor(int(5 * r), int(5 * r)), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(int(45 * r), int(45 * r)), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(int(40 * r), int(45 * r)), QColor(0, 0, 0));
    EXPECT_EQ(image.pixelColor(int(30 * r), int(30 * r)), back);
    // The two squares apart, not the bounds of both.
    QRegion reported;
    for (const QRect& rect : painted)
        reported += rect;
    EXPECT_EQ(reported, QRegion(0, 0, 20, 20) + QRegion(40, 40, 10, 10));

    // The same paints again change nothing, so nothing is reported.
    painted.clear();
    surface.fillRect(600, 600, 749, 749, colours::blue);
    surface.drawFrame(600, 600, 749, 749, colours::black);
    surface.flush();
    EXPECT_EQ(held, 2);
    EXPECT_TRUE(painted.empty());
}

// A card partly beyond the table's edge shows the part of its own picture that lies on the
// table, at its own size, cut by the edge: not the whole card squeezed into that part.
TEST_P(RetainedImageTest, ACardPartlyBeyondAnEdgeShowsThePartOfItsPictureOnTheSurface) {
    const QSize logical(200, 200);
    const qreal r = GetParam();
    struct Beyond {
        const char* edge;
        float x, y;
    };
    for (const Beyond& b : {Beyond{"left", -40 * 15, 30 * 15}, Beyond{"right", 160 * 15, 30 * 15},
                            Beyond{"top", 50 * 15, -50 * 15}, Beyond{"bottom", 50 * 15, 140 * 15},
                            Beyond{"corner", -20 * 15, 150 * 15}}) {
        RetainedImage surface(logical, r, back, fore);
        Card c;
        c.setAttributes(&surface, CardSize::Normal, FaceDir::Up, Visibility::Single, 1);
        c.setRankAndSuit(rank::king, suit::heart);
        c.setPosition(b.x, b.y);
        c.draw();
        const QRect whole = DeviceGeometry::pictureRect(b.x, b.y, float(c.x2() - c.x1() + 1),
                                                        float(c.y2() - c.y1() + 1), logical, r);
        ASSERT_EQ(whole.size(), QSize(qRound(83 * r), qRound(128 * r))) << b.edge;
        const QImage own = art::renderFace(rank::king, suit::heart, whole.size(), 1);
        const QImage& image = surface.image();
        // Inside the frame, which is painted over the picture's outermost pixels.
        const QRect inside = whole.adjusted(1, 1, -1, -1).intersected(image.rect());
        ASSERT_FALSE(inside.isEmpty()) << b.edge;
        int differ = 0;
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                differ += image.pixel(x, y) != own.pixel(x - whole.left(), y - whole.top());
        EXPECT_EQ(differ, 0) << "beyond the " << b.edge << " edge";
    }
}

TEST_P(RetainedImageTest, RepaintingADiagonalLeavesThePixelsAroundItAlone) {
    // An empty pile's cross is drawn again at every repaint of the table.
    RetainedImage surface(QSize(100, 140), GetParam(), back, fore);
    for (int repaint = 0; repaint < 20; ++repaint) {
        surface.fillRect(0, 0, 1232, 1917, colours::green);
        surface.drawLine(0, 0, 1232, 1917, colours::black);
        surface.drawLine(1232, 0, 0, 1917, colours::black);
    }
    const QImage& image = surface.image();
    const qreal r = GetParam();
    for (const QPoint& outside : {QPoint(83, 0), QPoint(83, 127), QPoint(0, 128), QPoint(83, 128)})
        EXPECT_EQ(image.pixelColor(int(outside.x() * r), int(outside.y() * r)), back)
            << outside.x() << "," << outside.y();
}

INSTANTIATE_TEST_SUITE_P(Ratios, RetainedImageTest, testing::Values(1.0, 2.0));

} // namespace
