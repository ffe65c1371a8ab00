/*
 * Drives a card tracker that paints on a recording surface, then checks the card list, the current
 * card and the logged paint operations. Tests add cards, which leaves none current, then call
 * identifyCard to make the card under a point current before flipping, raising or removing it. The
 * operation log grows with each paint, so tests clear it just before the step they measure. The
 * last test leaves the tracker out and checks the overlap rule on bare cards.
 */
#include "table/CardTracker.h"
#include "cards/Card.h"
#include "packs/CardPack.h"
#include "support/CardNotation.h"
#include "support/RecordingSurface.h"
#include "table/CardGeometry.h"

#include <gtest/gtest.h>

namespace {

struct CardTrackerTest : testing::Test {
    CardTrackerTest() { tracker.setPicture(&surface); }
    // A small card (729 x 1134) at the point, face up.
    void add(const char* notation, float x, float y) {
        const auto c = card(notation);
        tracker.addCard(c->rank(), c->suit(), x, y, CardSize::Small, FaceDir::Up, 1);
    }
    // 2D, 3D and 4D overlapping in a row, the bottom one current, nothing painted yet.
    void threeInARowFirstCurrent() {
        add("2D", 0, 0);
        add("3D", 150, 0);
        add("4D", 300, 0);
        // x = 10 lies left of 150, where 3D starts, so the hit is 2D although it is at the bottom
        // of the stack.
        tracker.identifyCard(10, 10);
        surface.ops.clear();
    }
    std::vector<std::string> order() const { return notationsOf(tracker.cards()); }
    // Keeps picture operations in paint order and drops the rest, so fills must be checked on
    // surface.ops itself.
    std::vector<std::string> drawnKeys() const {
        std::vector<std::string> keys;
        for (const Op& op : surface.ops)
            if (op.kind == Op::Picture) keys.push_back(op.key);
        return keys;
    }

    // Declared before the tracker so that it is destroyed after it: the tracker paints through
    // this address.
    RecordingSurface surface;
    CardTracker tracker;
};

TEST_F(CardTrackerTest, AddCardPlacesAndDrawsWithoutChangingTheCurrentCard) {
    add("2D", 100, 200);
    tracker.addJoker(300, 400, CardSize::Medium, FaceDir::Down, 2);
    EXPECT_EQ(order(), (std::vector<std::string>{"2D", "JK"}));
    EXPECT_EQ(tracker.cards()[1]->x1(), 300);
    // A face-down card is painted as a back whose number is the last argument of the add call,
    // here 2.
    EXPECT_EQ(drawnKeys(), (std::vector<std::string>{"TwoDiamonds", "CardBack2"}));
    EXPECT_EQ(tracker.curCard(), nullptr);
    // The index counts from 1 at the bottom of the stack, leaving 0 to mean no current card.
    EXPECT_EQ(tracker.curIndex(), 0);
}

// A card is found in every logical pixel (15 twips) its whole-number corners reach, as it is
// painted over all of them.
TEST_F(CardTrackerTest, IdentifyFindsTheTopmostCardInThePixelsItsEdgesReach) {
    add("2D", 0, 0);     // covers 0..728 x 0..1133: the pixels of 0..734 x 0..1139
    add("3D", 500, 500); // covers 500..1228 x 500..1633: the pixels of 495..1229 x 495..1634
    struct Row {
        float x, y;
        const char* found; // nullptr for none
        int index;
    };
    // The rows step across pixel borders. 2D ends at 728, inside the pixel 720..734, so 734.5
    // still hits and 735 misses. At (495, 495) both cards reach the pixel and the upper one wins.
    // At -0.5 the pixel must be rounded down to -1, as cutting towards zero would wrongly hit 2D.
    for (const Row& row :
         {Row{728, 100, "2D", 1}, Row{734.5f, 100, "2D", 1}, Row{735, 100, nullptr, 0},
          Row{100, 1139, "2D", 1}, Row{100, 1140, nullptr, 0}, Row{495, 495, "3D", 2},
          Row{494.5f, 495, "2D", 1}, Row{1229.9f, 1634, "3D", 2}, Row{1230, 1634, nullptr, 0},
          Row{-0.5f, 0, nullptr, 0}}) {
        const auto found = tracker.identifyCard(row.x, row.y);
        if (row.found) {
            ASSERT_NE(found, nullptr) << row.x << "," << row.y;
            EXPECT_EQ(notationOf(*found), row.found);
        } else {
            EXPECT_EQ(found, nullptr) << row.x << "," << row.y;
        }
        // A miss must also clear what the previous row made current.
        EXPECT_EQ(tracker.curCard(), found);
        EXPECT_EQ(tracker.curIndex(), row.index);
    }
}

// A new card given a size code the game does not know has no size: it covers no pixel, not
// even the one holding its corner, nor the table's first.
TEST_F(CardTrackerTest, ACardOfNoSizeIsFoundNowhere) {
    tracker.addCard(rank::two, suit::diamond, 1307, 1307, CardSize(7), FaceDir::Up, 1);
    // The right edge lies left of the left one. An edge at 1306 would share the pixel 1305..1319
    // with 1307, so widening the corners to whole pixels without this check would give the card a
    // pixel.
    ASSERT_LT(tracker.cards()[0]->x2(), tracker.cards()[0]->x1());
    for (const auto& [x, y] :
         {std::pair{1307.f, 1307.f}, {1305.f, 1310.f}, {1319.f, 1319.f}, {0.f, 0.f}, {7.f, 7.f}})
        EXPECT_EQ(tracker.identifyCard(x, y), nullptr) << x << "," << y;
}

TEST_F(CardTrackerTest, AHiddenCardIsNeverFoundButStillCounts) {
    add("2D", 0, 0);
    add("3D", 0, 0);
    add("4D", 2000, 0);
    tracker.cards()[1]->setVisibility(Visibility::Hidden);
    EXPECT_EQ(notationOf(*tracker.identifyCard(10, 10)), "2D");
    EXPECT_EQ(notationOf(*tracker.identifyCard(2010, 10)), "4D");
    // 4D is third in the list, so the hidden 3D keeps its place in the numbering.
    EXPECT_EQ(tracker.curIndex(), 3);
}

TEST_F(CardTrackerTest, WithoutACurrentCardNothingHappens) {
    add("2D", 0, 0);
    tracker.identifyCard(5000, 5000);
    surface.ops.clear();
    tracker.flipCurCard();
    tracker.bringCurCardToTop();
    tracker.removeCurCard();
    tracker.startCurCardMove(10, 10);
    tracker.moveCurCard(10, 10);
    EXPECT_TRUE(surface.ops.empty());
    EXPECT_EQ(tracker.cards().size(), 1u);
    EXPECT_FALSE(tracker.moveInProg());
}

TEST_F(CardTrackerTest, FlipRepaintsTheCardAndEveryCardAboveIt) {
    threeInARowFirstCurrent();
    tracker.flipCurCard();
    EXPECT_EQ(drawnKeys(),
              (std::vector<std::string>{"CardBack1", "ThreeDiamonds", "FourDiamonds"}));
    // 3D reaches no further than 884, so x = 1000 hits 4D alone.
    tracker.identifyCard(1000, 10);
    surface.ops.clear();
    tracker.flipCurCard();
    EXPECT_EQ(drawnKeys(), (std::vector<std::string>{"CardBack1"})) << "the top card alone";
}

TEST_F(CardTrackerTest, BringToTopMovesTheCurrentCardUp) {
    threeInARowFirstCurrent();
    tracker.bringCurCardToTop();
    EXPECT_EQ(order(), (std::vector<std::string>{"3D", "4D", "2D"}));
    // The index follows the card from 1 to 3, so it stays current after the move.
    EXPECT_EQ(tracker.curIndex(), 3);
    EXPECT_EQ(drawnKeys(), (std::vector<std::string>{"TwoDiamonds"}));
}

TEST_F(CardTrackerTest, RemoveErasesTheCardAndRepaintsTheRest) {
    add("2D", 0, 0);
    add("3D", 150, 0);
    tracker.identifyCard(800, 10);
    const auto removed = tracker.curCard();
    surface.ops.clear();
    tracker.removeCurCard();
    EXPECT_EQ(order(), (std::vector<std::string>{"2D"}));
    EXPECT_EQ(tracker.curCard(), nullptr);
    EXPECT_EQ(tracker.curIndex(), 0);
    // The erase must come before the repaint, or it would wipe the part of 2D it crosses. Corners
    // are inclusive: 150 + 729 - 1 = 878.
    EXPECT_EQ(surface.ops.front(), Op(Op::Fill, 150, 0, 878, 1133, RecordingSurface::back));
    EXPECT_EQ(drawnKeys(), (std::vector<std::string>{"TwoDiamonds"}));

    tracker.identifyCard(10, 10);
    surface.ops.clear();
    tracker.removeCurCard();
    EXPECT_TRUE(tracker.cards().empty());
    EXPECT_EQ(surface.ops.size(), 1u) << "only the erase: a blank surface";
}

TEST(CardGeometryTest, OverlapIncludesASharedEdge) {
    RecordingSurface surface;
    auto at = [&](float x, float y) {
        auto c = card("2D");
        c->setAttributes(&surface, CardSize::Small, FaceDir::Up, Visibility::Single, 1);
        c->setPosition(x, y);
        return c;
    };
    const auto base = at(0, 0); // 0..728 x 0..1133
    struct Row {
        float x, y;
        bool overlaps;
    };
    // Overlap compares the exact corners, without widening to pixels: 729 shares a pixel with 728
    // yet does not overlap. At -728 the right edge falls on 0 and touches; at -729 it falls on -1.
    for (const Row& row : {Row{728, 0, true}, Row{729, 0, false}, Row{0, 1133, true},
                           Row{0, 1134, false}, Row{-728, -1133, true}, Row{-729, 0, false}}) {
        EXPECT_EQ(cardsOverlap(*base, *at(row.x, row.y)), row.overlaps) << row.x << "," << row.y;
        // Swapping the arguments must not change the answer.
        EXPECT_EQ(cardsOverlap(*at(row.x, row.y), *base), row.overlaps) << row.x << "," << row.y;
    }
}

} // namespace
