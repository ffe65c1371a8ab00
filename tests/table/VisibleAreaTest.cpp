#include "table/VisibleArea.h"

#include "cards/Card.h"
#include "support/CardNotation.h"
#include "support/RecordingSurface.h"
#include "table/CardTracker.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using VisibleArea::Point;
using VisibleArea::Rect;

// Small cards (729 x 1134) on a table of 9015 x 6015: the card under test first, then the
// cards that lie above it. Cards are painted and found in the whole logical pixels (15 twips)
// their corners reach: one at 1000 reaches from 990, the start of the pixel holding 1000.
struct Layout {
    const char* what;
    Point under;
    std::vector<Point> above;
    std::vector<Rect> parts;
    std::optional<Point> spot;
};

class VisibleAreaTest : public testing::TestWithParam<Layout> {
protected:
    VisibleAreaTest() { tracker.setPicture(&surface); }
    void add(float x, float y) {
        tracker.addCard(rank::two, suit::club, x, y, CardSize::Small, FaceDir::Up, 1);
    }

    RecordingSurface surface{9015, 6015};
    CardTracker tracker;
};

TEST_P(VisibleAreaTest, OnlyWhatNoCardAboveCoversCanBePointedAt) {
    const Layout& layout = GetParam();
    add(layout.under.x, layout.under.y);
    for (const Point& at : layout.above)
        add(at.x, at.y);
    const Card& card = *tracker.cards().front();
    EXPECT_EQ(VisibleArea::of(tracker, card), layout.parts);
    const auto spot = VisibleArea::spotOf(tracker, card);
    EXPECT_EQ(spot, layout.spot);
    // A press at the spot finds the card, and the search leaves the current card alone.
    if (spot) {
        EXPECT_EQ(tracker.cardAt(spot->x, spot->y).get(), &card);
        EXPECT_EQ(tracker.curCard(), nullptr);
        EXPECT_EQ(tracker.identifyCard(spot->x, spot->y).get(), &card);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, VisibleAreaTest,
    testing::Values(
        Layout{"Alone", {1000, 1000}, {}, {{990, 990, 1739, 2144}}, Point{1364, 1567}},
        // Dealt in a row: a strip of 150 twips shows, where its name is printed.
        Layout{"UnderTheNextInARow",
               {1000, 1000},
               {{1150, 1000}},
               {{990, 990, 1139, 2144}},
               Point{1064, 1567}},
        Layout{"UnderARowAndTheRowBelow",
               {1000, 1000},
               {{1150, 1000}, {1000, 2000}},
               {{990, 990, 1139, 1994}},
               Point{1064, 1492}},
        Layout{"AHoleInTheMiddle",
               {1000, 1000},
               {{1100, 1100}},
               {{990, 990, 1739, 1094}, {990, 1095, 1094, 2144}},
               Point{1042, 1619}},
        // A card dropped over a corner of another leaves it two strips: what shows of the
        // card is both of them, and the pointer goes to the middle of the larger.
        Layout{"UnderACardOverItsTopRight",
               {1000, 1000},
               {{1100, 900}},
               {{990, 2040, 1739, 2144}, {990, 990, 1094, 2039}},
               Point{1042, 1514}},
        Layout{"UnderACardOverItsBottomLeft",
               {1000, 1000},
               {{900, 1100}},
               {{990, 990, 1739, 1094}, {1635, 1095, 1739, 2144}},
               Point{1687, 1619}},
        Layout{"UnderACardOverItsLowerRight",
               {1000, 1000},
               {{1100, 1500}},
               {{990, 990, 1739, 1499}, {990, 1500, 1094, 2144}},
               Point{1364, 1244}},
        Layout{"WhollyCovered", {1000, 1000}, {{1000, 1000}}, {}, std::nullopt},
        // Part of it off the table, and part beyond the margin a dragged card stops at: the
        // spot lies where a carried card still follows the pointer.
        Layout{"OverTheBottomRightEdge",
               {8700, 5600},
               {},
               {{8700, 5595, 9014, 6014}},
               Point{8822, 5769}},
        Layout{"OverTheTopLeftEdge", {-300, -500}, {}, {{0, 0, 434, 644}}, Point{217, 322}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(VisibleAreaHidden, ACardThatCannotBeFoundCoversNothing) {
    RecordingSurface surface;
    CardTracker tracker;
    tracker.setPicture(&surface);
    tracker.addCard(rank::two, suit::club, 1000, 1000, CardSize::Small, FaceDir::Up, 1);
    tracker.addCard(rank::six, suit::club, 1000, 1000, CardSize::Small, FaceDir::Up, 1);
    tracker.cards().back()->setVisibility(Visibility::Hidden);
    const Card& under = *tracker.cards().front();
    EXPECT_EQ(VisibleArea::of(tracker, under), (std::vector<Rect>{{990, 990, 1739, 2144}}));
    EXPECT_EQ(tracker.cardAt(1200, 1200).get(), &under);
    EXPECT_TRUE(VisibleArea::of(tracker, *tracker.cards().back()).empty());
}

} // namespace
