/*
 * Checks the text that sums up the table in words, both the whole summary and what is said of a
 * single place. The fixture sets up a game on a recording surface, plays it by handing keys
 * straight to a TablePointer, and compares the strings TableSummary makes from MainMod::game().
 * That game is shared by the whole program, so a test calls setUp before it sends keys or asks for
 * text, and the fixture resets the game when the test ends.
 */
#include "shell/game/TableSummary.h"

#include "cards/Card.h"
#include "packs/CardPack.h"
#include "shell/game/GameSetup.h"
#include "shell/game/GameState.h"
#include "shell/game/TablePointer.h"
#include "support/CardNotation.h"
#include "support/MessageRecorder.h"
#include "support/RecordingSurface.h"
#include "table/CardTracker.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TableSummaryTest : testing::Test {
    // A destructor's body runs before the members are destroyed, so the game is reset while the
    // surface it was set up on still exists.
    ~TableSummaryTest() override { MainMod::resetGame(); }

    void setUp(DeckType deck, bool inPile, FaceDir faceDir = FaceDir::Up) {
        MainMod::setUpGame(table, {CardSize::Normal, 1, faceDir, deck, SortOrder::Natural, inPile});
        // The pointer was built with the fixture, before this game was set up, so it is sent home
        // only once the cards are laid. The first test counts on that: its first Space picks up a
        // card with no Home before it.
        pointer.goHome();
    }
    void keys(std::initializer_list<TableKey> pressed) {
        for (TableKey key : pressed)
            pointer.keyPressed(key, false);
    }
    std::string summary() const { return TableSummary::of(MainMod::game()); }
    std::string about(const Card& place) const {
        return TableSummary::aboutPlace(MainMod::game(), place);
    }
    const Card& corner(const std::shared_ptr<CardPack>& pack) const {
        return *MainMod::tableTracker->pileCardOf(*pack);
    }

    MessageRecorder messages;
    RecordingSurface table{9015, 6015};
    TablePointer pointer{MainMod::game()};
};

TEST_F(TableSummaryTest, TheCardsToPlayThenEachCornerFromTopLeft) {
    setUp(DeckType::Deck24, false);
    const std::string empty = "empty, any Nine";
    EXPECT_EQ(summary(), "24 cards on the table; top-left pile: " + empty +
                             "; top-right pile: " + empty + "; bottom-left pile: " + empty +
                             "; bottom-right pile: " + empty);
    // The Nine of Diamonds on the top-left pile, the Nine of Clubs picked up and carried: a card
    // in hand is still to be played.
    keys({TableKey::Space, TableKey::TopLeft, TableKey::Space, TableKey::Home, TableKey::Space});
    // The second Space let the first card go on the pile; the last Space has no partner, so the
    // second card is still in the hand when the summary is read. 24 less the one on the pile gives
    // 23.
    EXPECT_EQ(summary(), "23 cards on the table; top-left pile: Nine of Diamonds, next the Ten "
                         "of Diamonds; top-right pile: " +
                             empty + "; bottom-left pile: " + empty +
                             "; bottom-right pile: " + empty);
}

TEST_F(TableSummaryTest, TheDecksPileCountsItsCards) {
    setUp(DeckType::Standard, true);
    EXPECT_TRUE(summary().starts_with("52 cards on the table; ")) << summary();
    // Off the deck onto the open table: still to be played.
    keys({TableKey::Home, TableKey::Space, TableKey::Down, TableKey::Down, TableKey::Space});
    EXPECT_TRUE(summary().starts_with("52 cards on the table; ")) << summary();
}

TEST_F(TableSummaryTest, TheLastCardsAreCountedToNone) {
    setUp(DeckType::Deck24, false);
    const TableKey corners[] = {TableKey::TopLeft, TableKey::TopRight, TableKey::BottomLeft,
                                TableKey::BottomRight}; // by suit
    // Home finds the next card still to be played, and the cards come rank by rank with the suits
    // in the order of the corners. Card 20 is thus the Ace of Diamonds, 20 % 4 = 0, which
    // completes the top-left pile.
    for (int played = 0; played < 23; ++played)
        keys({TableKey::Home, TableKey::Space, corners[played % 4], TableKey::Space});
    EXPECT_TRUE(summary().starts_with("1 card on the table; top-left pile: Ace of Diamonds, "
                                      "complete; "))
        << summary();
    // The 24th card, index 23, belongs to corner 23 % 4 = 3, the bottom-right one.
    keys({TableKey::Home, TableKey::Space, TableKey::BottomRight, TableKey::Space});
    EXPECT_TRUE(summary().ends_with("; bottom-right pile: Ace of Spades, complete")) << summary();
    EXPECT_TRUE(summary().starts_with("no cards on the table; ")) << summary();
}

TEST_F(TableSummaryTest, WhatShowsOfAPlaceBeyondItsName) {
    setUp(DeckType::Standard, true, FaceDir::Down);
    const Card* deck = nullptr;
    // The deck's pile and the corner piles are all shown as piles; only the deck's pack has no
    // accepter, which tells it apart.
    for (const auto& card : MainMod::tableTracker->cards())
        if (card->visible() == Visibility::Pile && card->pack()->accepter() == nullptr)
            deck = card.get();
    ASSERT_TRUE(deck);
    EXPECT_EQ(about(*deck), "face down") << "the deck's pile shows its top card's back";
    EXPECT_EQ(about(corner(MainMod::pileTopLeft)), "any Two");
    // Put straight onto the pack rather than played with keys. It lies face down until the flip
    // below, so the same pile is read both ways.
    auto laid = card("2D");
    MainMod::pileTopLeft->addCardToTop(laid);
    EXPECT_EQ(about(corner(MainMod::pileTopLeft)), "face down, next the Three of Diamonds");
    laid->flip();
    EXPECT_EQ(about(corner(MainMod::pileTopLeft)), "next the Three of Diamonds");
    // The same card now counts as lying by itself: what a pile would take next is no longer said,
    // and face up there is nothing left to add to its name.
    laid->setVisibility(Visibility::Single);
    EXPECT_EQ(about(*laid), "") << "a single card face up";
    laid->flip();
    EXPECT_EQ(about(*laid), "face down");
    EXPECT_EQ(TableSummary::pileName(MainMod::game(), *deck), "the deck");
    EXPECT_EQ(TableSummary::pileName(MainMod::game(), corner(MainMod::pileBottomRight)),
              "the bottom-right pile");
}

} // namespace
