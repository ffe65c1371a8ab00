/*
 * Checks how a card standing for a whole pack is named and drawn. The helper builds a pack, places
 * it as a pile and returns the pile card, and placing draws it at once, so a test can compare the
 * recorded operations straight away. The expected lists are complete and in painting order: the
 * top card, its frame, then the edges of the cards below. Tests that redraw a pile clear the
 * record first.
 */
#include "cards/Card.h"
#include "packs/CardPack.h"
#include "support/CardNotation.h"
#include "support/RecordingSurface.h"
#include "table/CardTracker.h"

#include <gtest/gtest.h>

namespace {

struct PileCardTest : testing::Test {
    PileCardTest() { tracker->setPicture(&surface); }

    // A pile of normal-size cards at (0, 0) holding the given cards, face up.
    std::shared_ptr<Card> pileOf(std::initializer_list<const char*> notations) {
        pack = std::make_shared<CardPack>();
        pack->setTracker(tracker);
        // An empty deck type only fixes the size, and the cards are then added by hand. They need
        // their own attributes, because adding a card to a pack does not give it any.
        pack->init(CardSize::Normal, FaceDir::Up, 1, DeckType::Empty);
        for (const char* n : notations) {
            auto c = card(n);
            c->setAttributes(&surface, CardSize::Normal, FaceDir::Up, Visibility::Single, 2);
            pack->addCardToTop(c);
        }
        // Comes last because placing draws the pile as it is at that moment. The new pile is then
        // the tracker's last card.
        pack->placeAsPile(0, 0);
        return tracker->cards().back();
    }

    RecordingSurface surface;
    std::shared_ptr<CardTracker> tracker = std::make_shared<CardTracker>();
    // Belongs to the latest pile and lets a test add cards after placing it.
    std::shared_ptr<CardPack> pack;
    static constexpr Colour bg = RecordingSurface::back;
};

TEST_F(PileCardTest, IsNamedAfterItsTopCard) {
    EXPECT_EQ(pileOf({})->getStr(), "Pile (empty)");
    EXPECT_EQ(pileOf({"TS"})->getStr(), "Pile (Ten of Spades)");
    EXPECT_EQ(pileOf({"TS", "JK"})->getStr(), "Pile (Joker)");
}

TEST_F(PileCardTest, AnEmptyPileIsAGreenRectangleWithDiagonals) {
    pileOf({});
    // The corners are inclusive, so a card of 1233 by 1918 ends at (1232, 1917). There is no
    // frame, just the fill and its two diagonals.
    const std::vector<Op> expected{
        {Op::Fill, 0, 0, 1232, 1917, rgb(0, 255, 0)},
        {Op::Line, 0, 0, 1232, 1917, rgb(0, 0, 0)},
        {Op::Line, 1232, 0, 0, 1917, rgb(0, 0, 0)},
    };
    EXPECT_EQ(surface.ops, expected);
}

TEST_F(PileCardTest, AOneCardPileIsItsCardOverOneStepOfEdges) {
    pileOf({"7C"});
    // One pass of edges lies 5 units inside the card, at 1227 and 1912. Its two background lines
    // have no length yet, because the notch they cut starts at 0 and grows with each pass. The
    // last three lines clear the strip outside the edges.
    const std::vector<Op> expected{
        {Op::Picture, 0, 0, 1233, 1918, 0, "SevenClubs"},
        {Op::Frame, 0, 0, 1232, 1917, RecordingSurface::fore},
        {Op::Line, 1227, 0, 1227, 0, bg},
        {Op::Line, 1227, 0, 1227, 1912, rgb(102, 102, 102)},
        {Op::Line, 1227, 1912, 0, 1912, rgb(51, 51, 51)},
        {Op::Line, 0, 1912, 0, 1912, bg},
        {Op::Line, 1232, 0, 1232, 5, bg},
        {Op::Line, 0, 1912, 0, 1917, bg},
        {Op::Line, 0, 1917, 5, 1917, bg},
    };
    EXPECT_EQ(surface.ops, expected);
}

TEST_F(PileCardTest, EdgesStepFiveUnitsPerCardBelowTheTop) {
    pileOf({"2D", "3D", "4D"});
    // Three passes of four lines after the top card and its frame; pass k = 1 (i = 2).
    ASSERT_EQ(surface.ops.size(), 2u + 3 * 4 + 3);
    // Skips the picture, the frame and the four lines of the first pass. Pass k lies 5 * (k + 1)
    // units inside and has a notch of 5 * k, so k = 1 gives 1222 and 1907 with a notch of 5.
    const std::vector<Op> secondPass(surface.ops.begin() + 6, surface.ops.begin() + 10);
    const std::vector<Op> expected{
        {Op::Line, 1222, 0, 1222, 5, bg},
        {Op::Line, 1222, 5, 1222, 1907, rgb(102, 102, 102)},
        {Op::Line, 1222, 1907, 5, 1907, rgb(51, 51, 51)},
        {Op::Line, 5, 1907, 0, 1907, bg},
    };
    EXPECT_EQ(secondPass, expected);
    EXPECT_EQ(surface.ops.back(), Op(Op::Line, 0, 1917, 15, 1917, bg));
}

TEST_F(PileCardTest, TheTopCardMovesOntoThePileAndStaysThere) {
    auto topCard = card("KH");
    topCard->setAttributes(&surface, CardSize::Normal, FaceDir::Down, Visibility::Single, 3);
    topCard->setPosition(5000, 4000);
    auto pile = pileOf({});
    // Added after the pile was placed, so the pile must look up its top card when it draws. The
    // back shown is the card's own style 3, not the 1 given to the pack.
    pack->addCardToTop(topCard);
    pile->setPosition(300, 200);
    surface.ops.clear();
    pile->draw();
    EXPECT_EQ(topCard->x1(), 300);
    EXPECT_EQ(topCard->y1(), 200);
    EXPECT_EQ(surface.ops.front(), Op(Op::Picture, 300, 200, 1233, 1918, 0, "CardBack3"))
        << "a face-down top card shows its back";
}

TEST_F(PileCardTest, FlippingAPileChangesNothingOnTheSurface) {
    auto pile = pileOf({"5H"});
    const auto drawn = surface.ops;
    // Flipping acts on the current card, so the pile has to be picked first. Whatever was recorded
    // before the flip is cleared, and the flip must then repeat the first drawing exactly.
    tracker->identifyCard(10, 10);
    ASSERT_EQ(tracker->curCard(), pile);
    surface.ops.clear();
    tracker->flipCurCard();
    EXPECT_EQ(surface.ops, drawn);
}

} // namespace
