/*
 * Checks a card on its own: how its corners follow from position, size and alignment, how it turns
 * over, what it is called, and what stays when it becomes a joker or gets a bad size. Cards paint
 * to a recording surface, so state that shows only in the painting is read back from the
 * operations it collected, mostly from the picture key of the first one. The surface is handed
 * over by address and used by later draws, so it has to outlive the card.
 */
#include "cards/Card.h"
#include "cards/CardConstants.h"
#include "support/MessageRecorder.h"
#include "support/RecordingSurface.h"

#include <gtest/gtest.h>

namespace {

// Gives a shown, face-up card that has a size but no rank, suit or position of its own, which is
// enough for tests of geometry. The card returned still paints to the caller's surface.
Card cardOfSize(CardSize size, RecordingSurface& surface) {
    Card c;
    c.setAttributes(&surface, size, FaceDir::Up, Visibility::Single, 1);
    return c;
}

// Before anything is given to it a card covers no point, is never found, outlined or erased,
// is named after no rank, stands for no pile, and lies face down: its first turn shows its face.
TEST(CardTest, NewCardIsAHiddenFaceDownNothing) {
    Card c;
    EXPECT_FALSE(c.isShown());
    EXPECT_EQ(c.x2(), -1) << "width 0: the card covers nothing";
    // Suit 0 is a real suit, so a new card reads as a diamond; only its rank says that it is none.
    EXPECT_EQ(c.getStr(), "No Rank of Diamonds");
    EXPECT_FALSE(c.joker());
    EXPECT_EQ(c.pack(), nullptr);
    EXPECT_EQ(c.faceDir(), FaceDir::Down);
    c.flip();
    EXPECT_EQ(c.faceDir(), FaceDir::Up);
}

// Each corner is rounded by itself from the exact position, so x2 is not always x1 plus the width
// less 1. The medium card, 900 wide, at -0.5 has x1 at 0, but x2 is -0.5 + 899 = 898.5, which goes
// to 898 and not 899.
TEST(CardTest, CornersRoundHalvesToEven) {
    RecordingSurface surface;
    struct Row {
        float x;
        CardSize size;
        std::int32_t x1, x2;
    };
    for (const Row& row :
         {Row{100.5f, CardSize::Small, 100, 828}, Row{101.5f, CardSize::Small, 102, 830},
          Row{0.0f, CardSize::Small, 0, 728},
          Row{0.5f, CardSize::Small, 0, 728}, // 728.5 goes to the even 728
          Row{83.5f, CardSize::Normal, 84, 1316}, Row{-0.5f, CardSize::Medium, 0, 898}}) {
        Card c = cardOfSize(row.size, surface);
        c.setPosition(0, row.x);
        // The second call replaces both coordinates, so y1 has to be back at 0 whatever the first
        // one set.
        c.setPosition(row.x, 0);
        EXPECT_EQ(c.x1(), row.x1) << row.x;
        EXPECT_EQ(c.x2(), row.x2) << row.x;
        EXPECT_EQ(c.y1(), 0);
    }
    Card c = cardOfSize(CardSize::Small, surface);
    c.setPosition(0, 100.5f);
    EXPECT_EQ(c.y1(), 100);
    EXPECT_EQ(c.y2(), 1234) << "1233.5 rounds to the even 1234";
}

// Converting a float beyond the range of a 32-bit integer is undefined in C++, so the corners have
// to be clamped before they are converted.
TEST(CardTest, CornersOfAFarAwayCardSaturateInsteadOfOverflowing) {
    RecordingSurface surface;
    Card c = cardOfSize(CardSize::Normal, surface);
    c.setPosition(-1e30f, 1e30f);
    EXPECT_EQ(c.x1(), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(c.y2(), std::numeric_limits<std::int32_t>::max());
}

// Far puts the last twip on the point: 700 - 1232 = -532. Centre takes off half the full width:
// 700 - 616.5 = 83.5, which rounds to 84. Codes that name no alignment, here 7 and -3, count as
// Far.
TEST(CardTest, SetPositionAlignsThePoint) {
    RecordingSurface surface;
    struct Row {
        Align xAlign, yAlign;
        std::int32_t x1, y1, x2, y2;
    };
    // A normal card (1233 x 1918) against the point (700, 1000).
    for (const Row& row : {Row{Align::Near, Align::Near, 700, 1000, 1932, 2917},
                           Row{Align::Centre, Align::Centre, 84, 41, 1316, 1958},
                           Row{Align::Far, Align::Far, -532, -917, 700, 1000},
                           Row{Align{7}, Align{-3}, -532, -917, 700, 1000}}) {
        Card c = cardOfSize(CardSize::Normal, surface);
        c.setPosition(700, 1000, row.xAlign, row.yAlign);
        EXPECT_EQ((std::array{c.x1(), c.y1(), c.x2(), c.y2()}),
                  (std::array{row.x1, row.y1, row.x2, row.y2}))
            << code(row.xAlign);
    }
}

// Centred at 700, the card lies at 83.5: its rectangle is painted over its whole-number
// corners, where a press finds it, and its centre mark lies exactly on the point.
TEST(CardTest, CentringKeepsTheExactHalf) {
    RecordingSurface surface;
    Card c = cardOfSize(CardSize::Normal, surface);
    // Only across does centring leave a half: the width 1233 is odd, while half the height 1918 is
    // a whole 959.
    c.setPosition(700, 1000, Align::Centre, Align::Near);
    c.drawOutline(colours::blue, true);
    ASSERT_EQ(surface.ops.size(), 3u);
    EXPECT_EQ(surface.ops[0].x1, 84.0f);
    EXPECT_EQ(surface.ops[0].x2, 1316.0f);
    EXPECT_EQ(surface.ops[2].x1, 700.0f);
}

// Half of a zero size is zero, so the corner stays on the point.
TEST(CardTest, CentringACardWithoutSizeLeavesThePoint) {
    Card c;
    c.setPosition(700, 1000, Align::Centre, Align::Centre);
    EXPECT_EQ(c.x1(), 700);
    EXPECT_EQ(c.y1(), 1000);
}

// Only the exact code for Up turns to Down. A 1 already shows the face, yet its first flip makes
// it -1, the code for Up, and it takes a second to show the back.
TEST(CardTest, FlipTurnsUpToDownAndAnythingElseUp) {
    RecordingSurface surface;
    // Face direction is seen through which picture draw paints.
    auto shownAfterFlips = [&](FaceDir start, int flips) {
        Card c;
        c.setRankAndSuit(rank::queen, suit::heart);
        c.setAttributes(&surface, CardSize::Small, start, Visibility::Single, 3);
        for (int i = 0; i < flips; ++i)
            c.flip();
        // Cleared so that the first operation is the one this draw paints.
        surface.ops.clear();
        c.draw();
        return surface.ops.at(0).key;
    };
    EXPECT_EQ(shownAfterFlips(FaceDir::Up, 1), "CardBack3");
    EXPECT_EQ(shownAfterFlips(FaceDir::Up, 2), "QueenHearts");
    EXPECT_EQ(shownAfterFlips(FaceDir{1}, 0), "QueenHearts") << "any non-zero code shows the face";
    EXPECT_EQ(shownAfterFlips(FaceDir{1}, 1), "QueenHearts") << "1 becomes -1";
    EXPECT_EQ(shownAfterFlips(FaceDir{1}, 2), "CardBack3") << "then 0";
}

// Ranks run from 2 to 14 with the ace on top, so 1 is no ace; suits run from 0 to 3. A card's name
// adds an "s" to the suit's, even to "No Suit".
TEST(CardTest, Names) {
    EXPECT_EQ(CardConstants::rankName(14), "Ace");
    EXPECT_EQ(CardConstants::rankName(2), "Two");
    for (int bad : {1, 0, 15, -2})
        EXPECT_EQ(CardConstants::rankName(bad), "No Rank") << bad;
    EXPECT_EQ(CardConstants::suitName(0), "Diamond");
    EXPECT_EQ(CardConstants::suitName(3), "Spade");
    for (int bad : {-1, 4})
        EXPECT_EQ(CardConstants::suitName(bad), "No Suit") << bad;

    struct Row {
        std::int32_t rank, suit;
        const char* name;
    };
    for (const Row& row :
         {Row{2, 0, "Two of Diamonds"}, Row{12, 2, "Queen of Hearts"}, Row{14, 3, "Ace of Spades"},
          Row{10, 4, "Ten of No Suits"}, Row{1, 1, "No Rank of Clubs"}}) {
        Card c;
        c.setRankAndSuit(row.rank, row.suit);
        EXPECT_EQ(c.getStr(), row.name);
    }
}

// Being a joker lies over the rank and suit, which stay readable, and takes precedence in the name
// and the picture. Setting a rank and suit ends it.
TEST(CardTest, JokerHidesItsOldIdentityUntilGivenANewOne) {
    RecordingSurface surface;
    Card c;
    c.setRankAndSuit(12, 2);
    c.setAsJoker();
    EXPECT_TRUE(c.joker());
    EXPECT_EQ(c.rank(), 12);
    EXPECT_EQ(c.suit(), 2);
    EXPECT_EQ(c.getStr(), "Joker");
    c.setAttributes(&surface, CardSize::Small, FaceDir::Up, Visibility::Single, 1);
    c.draw();
    EXPECT_EQ(surface.ops.at(0).key, "Joker");

    c.setRankAndSuit(3, 1);
    EXPECT_FALSE(c.joker());
    EXPECT_EQ(c.getStr(), "Three of Clubs");
    // Without this, entry 0 would still be the joker painted above.
    surface.ops.clear();
    c.draw();
    EXPECT_EQ(surface.ops.at(0).key, "ThreeClubs");
}

// The bad code is stored, but the measurements stay those of the last valid size, so size() no
// longer tells how wide the card is. The rest of the same call, such as the back style, still
// takes effect.
TEST(CardTest, InvalidSizeIsReportedOnceAndTheOldSizeKept) {
    MessageRecorder messages;
    RecordingSurface surface;
    Card c;
    c.setAttributes(&surface, CardSize::Medium, FaceDir::Down, Visibility::Single, 1);
    c.setAttributes(&surface, CardSize{3}, FaceDir::Down, Visibility::Single, 2);
    EXPECT_EQ(messages.messages,
              (std::vector<MessageRecorder::Message>{{"Invalid card size!", "Skellow"}}));
    EXPECT_EQ(c.size(), CardSize{3});
    EXPECT_EQ(c.x2(), 899) << "still 900 wide";
    EXPECT_EQ(c.backStyle(), 2);
    c.draw();
    EXPECT_EQ(surface.ops.at(0).key, "CardBack2") << "the back is looked up all the same";
}

// Hiding a card paints nothing, so a picture already on the surface stays until something else
// repaints it. The empty list also shows that setting the attributes paints nothing.
TEST(CardTest, VisibilityOnlyChangesTheCode) {
    RecordingSurface surface;
    Card c = cardOfSize(CardSize::Small, surface);
    c.setVisibility(Visibility::Hidden);
    EXPECT_EQ(c.visible(), Visibility::Hidden);
    EXPECT_TRUE(surface.ops.empty());
}

} // namespace
