#include "cards/Card.h"
#include "platform/qt/RetainedImage.h"
#include "shell/game/GameSetup.h"
#include "shell/game/GameState.h"
#include "shell/game/TableEvents.h"
#include "shell/widgets/PictureBox.h"
#include "support/ReferenceSurface.h"
#include "table/CardTracker.h"

#include <QApplication>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The table of the largest game: 601 x 401 logical pixels.
const QSize table(601, 401);
const QColor back(0, 128, 0);
const QColor fore(0, 0, 0);

testing::AssertionResult samePixels(const QImage& got, const QImage& want) {
    if (got.size() != want.size())
        return testing::AssertionFailure() << "size " << got.width() << "x" << got.height();
    if (got == want) return testing::AssertionSuccess();
    int differing = 0;
    QPoint first;
    for (int y = 0; y < want.height(); ++y)
        for (int x = 0; x < want.width(); ++x)
            if (got.pixel(x, y) != want.pixel(x, y) && differing++ == 0) first = QPoint(x, y);
    if (differing == 0) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << differing << " pixels differ, the first at (" << first.x() << ", " << first.y()
           << "): " << QString::number(got.pixel(first), 16).toStdString() << " instead of "
           << QString::number(want.pixel(first), 16).toStdString();
}

// The retained image and the plain reference, painted by one game.
class PixelEquivalenceTest : public testing::TestWithParam<qreal> {
protected:
    PixelEquivalenceTest()
        : kept(table, GetParam(), back, fore), plain(table, GetParam(), back, fore),
          both(kept, plain) {}
    ~PixelEquivalenceTest() override { MainMod::resetGame(); }

    testing::AssertionResult alike() { return samePixels(kept.image(), plain.image()); }
    CardTracker& tracker() { return *MainMod::tableTracker; }

    RetainedImage kept;
    ReferenceSurface plain;
    TeeSurface both;
};

TEST_P(PixelEquivalenceTest, DealtTableDragStepAndDrop) {
    MainMod::setUpGame(
        both, {CardSize::Normal, 3, FaceDir::Up, DeckType::Double, SortOrder::Natural, false});
    ASSERT_TRUE(alike()) << "dealt table";

    // Pick up a card of the second row and drag it across others, partly over a corner pile.
    TableEvents::pointerPressed(tracker(), PointerButton::Left, 3000, 2500);
    ASSERT_TRUE(tracker().moveInProg());
    TableEvents::pointerMoved(tracker(), 3700, 2900);
    ASSERT_TRUE(alike()) << "first drag step";
    TableEvents::pointerMoved(tracker(), 1900, 4100);
    ASSERT_TRUE(alike()) << "second drag step";

    TableEvents::pointerReleased(tracker(), 4600, 3300);
    EXPECT_TRUE(alike()) << "drop on open table";
}

// A drag as a hand makes it, every frame of it: small moves over the neighbours and across the
// rows, over a corner pile and the deck's edge, out past the margin and back, a card taken off
// and put on a pile.
TEST_P(PixelEquivalenceTest, EveryFrameOfADrag) {
    MainMod::setUpGame(
        both, {CardSize::Normal, 1, FaceDir::Up, DeckType::Double, SortOrder::Natural, false});
    float x = 3000, y = 2500;
    TableEvents::pointerPressed(tracker(), PointerButton::Left, x, y);
    int frame = 0;
    auto move = [&](float dx, float dy) {
        x += dx, y += dy;
        TableEvents::pointerMoved(tracker(), x, y);
        return alike();
    };
    for (int step = 0; step < 40; ++step)
        ASSERT_TRUE(move(90, 45)) << "frame " << frame++;
    for (int step = 0; step < 30; ++step)
        ASSERT_TRUE(move(-170, -60)) << "frame " << frame++;
    for (const auto& [dx, dy] : {std::pair{-900.f, -900.f}, {20000.f, 0.f}, {-18000.f, 3000.f}})
        ASSERT_TRUE(move(dx, dy)) << "frame " << frame++;
    for (int step = 0; step < 12; ++step)
        ASSERT_TRUE(move(7.5f, 3.75f)) << "frame " << frame++;
    TableEvents::pointerReleased(tracker(), x, y);
    ASSERT_TRUE(alike()) << "dropped";
    // The top-left pile's card carried off it and dropped back on it.
    TableEvents::pointerPressed(tracker(), PointerButton::Left, 150, 150);
    for (int step = 0; step < 10; ++step)
        ASSERT_TRUE(move(60, 30)) << "frame " << frame++;
    TableEvents::pointerReleased(tracker(), 200, 200);
    EXPECT_TRUE(alike()) << "put back";
}

// Every picture of the set at each card size, through the picture store, at places that fall
// across the pixels in different ways.
TEST_P(PixelEquivalenceTest, EveryPictureAtEverySize) {
    int i = 0;
    for (const CardSize size : {CardSize::Small, CardSize::Medium, CardSize::Normal})
        for (int index = 1; index <= 57; ++index, ++i) {
            Card c;
            c.setAttributes(&both, size, FaceDir::Up, Visibility::Single,
                            index > 53 ? index - 53 : 1);
            if (index <= 52)
                c.setRankAndSuit(2 + (index - 1) / 4, (index - 1) % 4);
            else if (index == 53)
                c.setAsJoker();
            else
                c.flip();
            c.setPosition(float((i % 12) * 750) + 7.5f * float(i % 3),
                          float((i / 12) * 390) + 3.3f * float(i % 5));
            c.draw();
        }
    EXPECT_TRUE(alike());
}

TEST_P(PixelEquivalenceTest, PileOfTheWholeDeck) {
    MainMod::setUpGame(
        both, {CardSize::Normal, 2, FaceDir::Down, DeckType::Double, SortOrder::Natural, true});
    EXPECT_TRUE(alike());
}

TEST_P(PixelEquivalenceTest, SmallCardsFaceUpPile) {
    MainMod::setUpGame(
        both, {CardSize::Small, 4, FaceDir::Up, DeckType::Standard, SortOrder::Natural, true});
    EXPECT_TRUE(alike());
}

// Outlines whose centres fall at many places within a pixel, some alone and some over others.
TEST_P(PixelEquivalenceTest, OutlinesAtManyPlacesWithinAPixel) {
    for (int i = 0; i < 90; ++i) {
        Card c;
        c.setAttributes(&both, CardSize::Small, FaceDir::Up, Visibility::Single, 1);
        c.setPosition(float(i % 10) * 823.7f + float(i) * 1.3f,
                      float(i / 10) * 611.1f + float(i) * 0.7f);
        c.drawOutline(i % 3 ? colours::yellow : colours::blue, true);
    }
    EXPECT_TRUE(alike());
}

// Marks whose circles reach past the table's edge, drawn straight, between marks stamped inside,
// as a drag near the edge paints them.
TEST_P(PixelEquivalenceTest, OutlinesReachingPastTheEdgeBetweenOthers) {
    for (int i = 0; i < 40; ++i) {
        Card c;
        c.setAttributes(&both, CardSize::Small, FaceDir::Up, Visibility::Single, 1);
        const bool past = i % 2 == 0;
        // A small card's centre lies 427 twips in: past the right edge, its circle is cut.
        const float x = past ? 9015.f - 420 + float(i % 3) * 7.5f : 1000.f + float(i) * 137.3f;
        const float y = past ? 2000.f + float(i) * 31.7f : 1500.f + float(i) * 41.9f;
        c.setPosition(x, y);
        c.drawOutline(colours::yellow, true);
    }
    EXPECT_TRUE(alike());
}

INSTANTIATE_TEST_SUITE_P(Ratios, PixelEquivalenceTest, testing::Values(1.0, 1.5, 2.0));

// The box updates only what was painted since its last paint; the window must still end up
// showing every pixel of the surface.
TEST(PictureBoxOnScreen, ShowsTheSurfaceAfterEachStepOfADrag) {
    QWidget window;
    auto* box = new PictureBox(&window);
    box->setGeometry(0, 0, table.width(), table.height());
    window.resize(table);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto shown = [&] {
        QCoreApplication::processEvents();
        return window.screen()
            ->grabWindow(window.winId())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    RetainedImage& surface = box->surface();
    ASSERT_EQ(surface.devicePixelRatio(), 1.0);
    MainMod::setUpGame(
        surface, {CardSize::Normal, 1, FaceDir::Up, DeckType::Double, SortOrder::Natural, false});
    EXPECT_TRUE(samePixels(shown(), surface.image())) << "dealt";

    CardTracker& tracker = *MainMod::tableTracker;
    TableEvents::pointerPressed(tracker, PointerButton::Left, 3000, 2500);
    TableEvents::pointerMoved(tracker, 3700, 2900);
    EXPECT_TRUE(samePixels(shown(), surface.image())) << "first step";
    // A small step paints inside what the first one covered.
    TableEvents::pointerMoved(tracker, 3730, 2915);
    EXPECT_TRUE(samePixels(shown(), surface.image())) << "second step";
    // Turning a card over paints only that card.
    TableEvents::pointerReleased(tracker, 3730, 2915);
    QCoreApplication::processEvents();
    TableEvents::pointerPressed(tracker, PointerButton::Right, 1400, 1100);
    EXPECT_TRUE(samePixels(shown(), surface.image())) << "card turned over";
    MainMod::resetGame();
}

} // namespace
