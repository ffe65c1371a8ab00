// Short sequences of table events, each of which once broke a promise of the keys table: the
// first were found by trying every sequence a few events deep (tests/explore). Each is played
// through the driver the explorer and the fuzzer use, which checks all it checks after every
// event, and what the sequence broke is stated once more here.

#include "cards/Card.h"
#include "packs/CardPack.h"
#include "shell/game/GameSetup.h"
#include "shell/game/GameState.h"
#include "shell/game/TablePointer.h"
#include "support/CardNotation.h"
#include "support/CellSurface.h"
#include "support/Player.h"
#include "support/TableDriver.h"
#include "support/TableInvariants.h"
#include "table/CardGeometry.h"
#include "table/CardTracker.h"
#include "table/VisibleArea.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace {

struct TableSequencesTest : testing::Test {
    ~TableSequencesTest() override {
        driver.reset();
        invariants.reset();
        MainMod::resetGame();
    }

    void setUp(bool inPile, double ratio = 1, int cardsLeft = 0, DeckType deck = DeckType::Deck24) {
        MainMod::setUpGame(table,
                           {CardSize::Normal, 1, FaceDir::Up, deck, SortOrder::Natural, inPile});
        invariants.emplace();
        driver.emplace(*invariants, table, ratio);
        if (cardsLeft > 0) driver->layAllBut(cardsLeft);
        ASSERT_EQ(driver->fault(), std::nullopt);
    }
    CardTracker& tracker() { return *MainMod::tableTracker; }
    std::shared_ptr<Card> dealt(const char* notation) {
        for (const auto& c : tracker().cards())
            if (c->visible() == Visibility::Single && notationOf(*c) == notation) return c;
        return nullptr;
    }
    std::shared_ptr<Card> pileOf(const std::shared_ptr<CardPack>& pack) {
        return tracker().pileCardOf(*pack);
    }
    std::shared_ptr<Card> deckPile() {
        for (const auto& c : tracker().cards())
            if (c->visible() == Visibility::Pile && !c->pack()->accepter()) return c;
        return nullptr;
    }
    // The mouse on the device pixel holding a point, where the table reports it.
    Player::Point pixelAt(Player::Point at) const {
        return {driver->twipsAt(driver->deviceOf(at.first)),
                driver->twipsAt(driver->deviceOf(at.second))};
    }
    void expectNoFault() {
        EXPECT_EQ(driver->fault(), std::nullopt);
        if (driver->fault()) driver->printTrace(stderr);
    }

    CellSurface table;
    std::optional<TableInvariants> invariants;
    std::optional<TableDriver> driver;
};

// The press that lets the last card go onto its pile, which brings "YOU WIN", does nothing
// more: its box took it with its release. It used to lift the card off the pile again into the
// mouse's hand.
TEST_F(TableSequencesTest, ThePressThatWinsLeavesTheLastCardOnItsPile) {
    setUp(false, 1, 1);
    const auto last = dealt("AS");
    ASSERT_TRUE(last);
    const auto pile = pileOf(MainMod::pileBottomRight);
    const auto over = pixelAt(Player::centreOf(*pile));
    driver->move(over);
    ASSERT_EQ(driver->pointer().position().x, over.first) << "the pointer came with the mouse";
    driver->key(TableKey::End);
    driver->key(TableKey::Space);
    ASSERT_TRUE(tracker().moveInProg());
    driver->key(TableKey::BottomRight);
    driver->press(1, over);
    EXPECT_TRUE(driver->won());
    EXPECT_FALSE(tracker().moveInProg()) << "no card in the mouse's hand";
    EXPECT_EQ(MainMod::pileBottomRight->seeTopCard(), last);
    driver->release(1, over);
    driver->move({over.first + 300, over.second - 300});
    EXPECT_EQ(MainMod::numPileCards(), 24) << "every card still on the piles after the win";
    expectNoFault();
}

// The same with a refusal: the card the keys carried stays where it was refused, and the press
// takes nothing off the deck pile under the mouse.
TEST_F(TableSequencesTest, APressWhoseLettingGoIsRefusedPicksNothingUp) {
    setUp(true);
    const auto deck = deckPile();
    const auto under = deck->pack()->cards()[deck->pack()->cards().size() - 2];
    const auto at = pixelAt(Player::centreOf(*deck));
    driver->key(TableKey::Home);
    driver->key(TableKey::Space);
    const auto carried = tracker().curCard();
    driver->key(TableKey::TopLeft);
    const std::pair over(carried->x1(), carried->y1());
    driver->press(1, at);
    EXPECT_FALSE(tracker().moveInProg());
    EXPECT_EQ(std::pair(carried->x1(), carried->y1()), over) << "left where it was refused";
    EXPECT_EQ(deck->pack()->seeTopCard(), under) << "nothing taken off the deck";
    driver->release(1, at);
    expectNoFault();
}

// F while the keys carry a card over a pile that refuses it: let go there, then turned over.
// It used to be let go and refused, and the card under the pointer beside it turned instead.
TEST_F(TableSequencesTest, FOverAPileThatRefusesTheCardLetsItGoAndTurnsIt) {
    for (const double ratio : {1.0, 1.5}) {
        SCOPED_TRACE(ratio);
        setUp(false, ratio);
        const auto king = dealt("KD");
        const auto pixels = pixelBoundsOf(*king);
        driver->move({float(pixels.x1), float(pixels.y1)}); // its first pixel, uncovered
        ASSERT_EQ(tracker().cardAt(float(pixels.x1), float(pixels.y1)), king);
        driver->key(TableKey::Space);
        ASSERT_EQ(tracker().curCard(), king);
        driver->key(TableKey::BottomLeft);
        driver->key(TableKey::Turn);
        EXPECT_FALSE(tracker().moveInProg());
        EXPECT_EQ(king->faceDir(), FaceDir::Down) << "turned over where it lies";
        EXPECT_TRUE(cardsOverlap(*king, *pileOf(MainMod::pileBottomLeft)));
        expectNoFault();
        driver.reset();
        invariants.reset();
        MainMod::resetGame();
    }
}

// F after the mouse's drag was judged at the table's edge, with the box taking its release:
// the card carried is turned, wherever the mouse is.
TEST_F(TableSequencesTest, FTurnsTheCardCarriedWhereverTheMouseIs) {
    setUp(true);
    const auto deck = deckPile();
    const auto ace = deck->pack()->seeTopCard();
    driver->press(1, pixelAt(Player::centreOf(*deck)));
    driver->key(TableKey::TopLeft);
    driver->move({-3000, 3000}); // beyond the edge: judged, refused, the release taken
    ASSERT_EQ(driver->held(), 0);
    driver->key(TableKey::Turn);
    EXPECT_EQ(ace->faceDir(), FaceDir::Down);
    expectNoFault();
}

// A pile's first pixel begins before its corner, which need not be a pixel's first twip: a key
// carry picked up there carried its grip to corners that lie otherwise within their pixels,
// and left the keyboard pointer in the pixel beside the card, on no card. Now it stays on the
// card, whichever corner pile it is carried over, at either ratio.
TEST_F(TableSequencesTest, TheKeyboardPointerStaysOnTheCardItCarries) {
    for (const double ratio : {1.0, 1.5}) {
        for (const TableKey corner :
             {TableKey::TopLeft, TableKey::TopRight, TableKey::BottomLeft, TableKey::BottomRight}) {
            SCOPED_TRACE(testing::Message() << "ratio " << ratio << ", key " << int(corner));
            setUp(true, ratio);
            const auto deck = deckPile();
            const auto pixels = pixelBoundsOf(*deck);
            ASSERT_LT(pixels.x1, deck->x1()) << "the corner lies inside its pixel";
            driver->move({float(pixels.x1), float(pixels.y1)});
            driver->key(TableKey::Space);
            const auto carried = tracker().curCard();
            ASSERT_TRUE(tracker().moveInProg());
            driver->key(corner);
            const auto at = driver->pointer().position();
            EXPECT_TRUE(pointOnCard(at.x, at.y, *carried));
            EXPECT_EQ(tracker().cardAt(at.x, at.y), carried);
            driver->key(TableKey::Right, true);
            driver->key(TableKey::Escape);
            EXPECT_EQ(deck->pack()->seeTopCard(), carried) << "put back on the deck";
            expectNoFault();
            driver.reset();
            invariants.reset();
            MainMod::resetGame();
        }
    }
}

} // namespace
