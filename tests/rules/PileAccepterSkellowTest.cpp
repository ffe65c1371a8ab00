/*
 * Tests the rules for laying a card on a corner pile, asked directly and without any drag. A test
 * sets the deck type, fills the corner piles and drops cards written in short notation, while a
 * recorder keeps what the rules tell the player as pairs of text and title. The rules only judge:
 * an accepted card is not added, so the pile stays as the test filled it. The corner piles are
 * global, so the fixture makes them new and resets the game afterwards. The closing tests cover
 * the count of laid cards and the release of the game state.
 */
#include "rules/PileAccepterSkellow.h"
#include "cards/Card.h"
#include "packs/CardPack.h"
#include "shell/game/GameState.h"
#include "support/CardNotation.h"
#include "support/CornerPiles.h"
#include "support/MessageRecorder.h"
#include "table/CardTracker.h"

#include <gtest/gtest.h>

namespace {

using Message = MessageRecorder::Message;

// The card on trial lands on the top-left corner, while played() fills the bottom-right one, so
// the number of cards already played can change without changing what the card lands on.
struct PileAccepterSkellowTest : testing::Test {
    PileAccepterSkellowTest() {
        newCornerPiles();
        pileCard.setPack(MainMod::pileTopLeft);
        pileCard.setVisibility(Visibility::Pile);
    }
    ~PileAccepterSkellowTest() override { MainMod::resetGame(); }

    void pileHolds(std::initializer_list<const char*> notations) {
        for (const char* n : notations)
            MainMod::pileTopLeft->addCardToTop(card(n));
    }
    // Puts n cards on the other corner piles, as if played.
    void played(int n) {
        // The same Two of Diamonds again and again is enough, because the win depends on how many
        // cards lie on the corners. The cards go in directly, past the rules.
        for (int i = 0; i < n; ++i)
            MainMod::pileBottomRight->addCardToTop(card("2D"));
    }
    bool drop(const char* notation) { return rules.acceptCard(pileCard, *card(notation)); }

    MessageRecorder messages;
    PileAccepterSkellow rules;
    Card pileCard;
};

TEST_F(PileAccepterSkellowTest, AnEmptyPileStartsWithTheDecksLowestRank) {
    rules.setDckType(DeckType::Deck36);
    // Both Sixes pass because a drop leaves the pile empty, so the second is judged just as the
    // first was.
    EXPECT_TRUE(drop("6C"));
    EXPECT_TRUE(drop("6H"));
    EXPECT_TRUE(drop("JK"));
    EXPECT_FALSE(drop("7D"));
    EXPECT_EQ(
        messages.messages,
        (std::vector<Message>{{"You must play the lowest ranking card, a Six", "Invalid Move!"}}));
}

TEST_F(PileAccepterSkellowTest, CardsOnACard) {
    rules.setDckType(DeckType::Double);
    const std::string rankRefusal =
        "You must play either a Five of Hearts or a Six of Hearts or a Joker";
    struct Row {
        const char* dropped;
        bool accepted;
        std::string message;
    };
    // The top card is the Five of Hearts. The Six of Clubs has a fitting rank and is refused for
    // its suit; the Nine of Clubs fits in neither and gets the rank message, so rank is judged
    // before suit.
    for (const Row& row :
         {Row{"6H", true, ""}, Row{"5H", true, ""}, Row{"JK", true, ""},
          Row{"7H", false, rankRefusal}, Row{"4H", false, rankRefusal},
          Row{"6C", false, "You must follow suit with a Heart"}, Row{"9C", false, rankRefusal}}) {
        messages.messages.clear();
        // Each row gives the corner a new pack, and the pile card must be given it too, so that
        // the pack filled here is the one the rules judge.
        MainMod::pileTopLeft = std::make_shared<CardPack>();
        pileCard.setPack(MainMod::pileTopLeft);
        pileHolds({"2H", "3H", "4H", "5H"});
        // Asked ahead, the rules answer as they will and show nothing.
        EXPECT_EQ(rules.wouldAccept(pileCard, *card(row.dropped)), row.accepted) << row.dropped;
        // This must be checked before the drop below, whose refusal would fill the recorder and
        // hide a message from wouldAccept.
        EXPECT_TRUE(messages.messages.empty()) << row.dropped;
        EXPECT_EQ(drop(row.dropped), row.accepted) << row.dropped;
        if (row.accepted)
            EXPECT_TRUE(messages.messages.empty()) << row.dropped;
        else
            EXPECT_EQ(messages.messages, (std::vector<Message>{{row.message, "Invalid Move!"}}))
                << row.dropped;
        EXPECT_EQ(MainMod::pileTopLeft->numCards(), 4) << "the rules change no pile";
    }
}

TEST_F(PileAccepterSkellowTest, AnythingGoesOnAJoker) {
    rules.setDckType(DeckType::Standard);
    pileHolds({"JK"});
    EXPECT_TRUE(drop("AC"));
    EXPECT_TRUE(drop("2H"));
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(PileAccepterSkellowTest, NothingFollowsTheAceButAnotherAce) {
    rules.setDckType(DeckType::Double);
    pileHolds({"AS"});
    EXPECT_TRUE(drop("AS"));
    // The ranks do not start over after the Ace, so a Two of the same suit is refused.
    EXPECT_FALSE(drop("2S"));
    EXPECT_EQ(messages.messages,
              (std::vector<Message>{{"You must play either a Ace of Spades or a No Rank of "
                                     "Spades or a Joker",
                                     "Invalid Move!"}}));
}

TEST_F(PileAccepterSkellowTest, WhatAPileTakesNextInAPlayersWords) {
    struct Row {
        DeckType type;
        std::vector<const char*> pile;
        const char* wants;
    };
    // A joker on top hides what lies under it: a Five of Hearts with a joker over it wants any
    // card, not the Six of Hearts.
    for (const Row& row :
         {Row{DeckType::Standard, {}, "any Two"}, Row{DeckType::Deck36, {}, "any Six"},
          Row{DeckType::Pinochle, {}, "any Nine"},
          Row{DeckType::Double, {"2H", "3H", "4H", "5H"}, "next the Six of Hearts"},
          Row{DeckType::Standard, {"9C", "TC"}, "next the Jack of Clubs"},
          Row{DeckType::StandardWithJokers, {"JK"}, "any card"},
          Row{DeckType::StandardWithJokers, {"5H", "JK"}, "any card"},
          Row{DeckType::Standard, {"KS", "AS"}, "complete"}}) {
        MainMod::pileTopLeft = std::make_shared<CardPack>();
        rules.setDckType(row.type);
        for (const char* n : row.pile)
            MainMod::pileTopLeft->addCardToTop(card(n));
        EXPECT_EQ(rules.wants(*MainMod::pileTopLeft), row.wants) << row.wants;
    }
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(PileAccepterSkellowTest, TheLastCardOfTheGameBringsTheWin) {
    struct Row {
        DeckType type;
        int alreadyPlayed;
        bool wins;
    };
    // The card being dropped counts towards the win although it is not on a pile yet: 51 played
    // and one accepted make the 52 of a standard deck. With jokers the deck has 54, so 51 + 1
    // falls short and 53 + 1 wins.
    for (const Row& row :
         {Row{DeckType::Standard, 51, true}, Row{DeckType::Standard, 50, false},
          Row{DeckType::StandardWithJokers, 53, true}, Row{DeckType::StandardWithJokers, 51, false},
          Row{DeckType::Deck36, 35, true}, Row{DeckType::Deck32, 31, true},
          Row{DeckType::Deck24, 23, true}, Row{DeckType::Double, 103, true},
          Row{DeckType::Pinochle, 47, true}, Row{DeckType::BigPinochle, 63, true}}) {
        // Without a new pack, the cards of earlier rows would add to the count.
        MainMod::pileBottomRight = std::make_shared<CardPack>();
        messages.messages.clear();
        rules.setDckType(row.type);
        played(row.alreadyPlayed);
        EXPECT_TRUE(drop("JK"));
        const auto expected = row.wins ? std::vector<Message>{{"CONGRATULATIONS!", "YOU WIN"}}
                                       : std::vector<Message>{};
        EXPECT_EQ(messages.messages, expected) << code(row.type) << " after " << row.alreadyPlayed;
    }
}

TEST(GameStateTest, CountsTheCardsOnTheFourCornerPiles) {
    newCornerPiles();
    EXPECT_EQ(MainMod::numPileCards(), 0);
    MainMod::pileTopLeft->addCardToTop(card("2D"));
    MainMod::pileTopLeft->addCardToTop(card("3D"));
    MainMod::pileBottomRight->addCardToTop(card("2S"));
    EXPECT_EQ(MainMod::numPileCards(), 3);
    MainMod::resetGame();
}

// The game's objects live in the game state until the program ends it; what is left then shows
// as a leak, and a test that set a game up would hand it to the next.
TEST(GameStateTest, ResetGameLetsGoOfTheTableAndTheCornerPiles) {
    newCornerPiles();
    // Weak pointers watch the piles without keeping them alive; a shared pointer kept here would
    // stop them from expiring.
    std::vector<std::weak_ptr<CardPack>> piles;
    for (const auto* corner : MainMod::game().corners())
        piles.push_back(*corner);
    MainMod::tableTracker = std::make_shared<CardTracker>();
    const std::weak_ptr<CardTracker> tracker = MainMod::tableTracker;
    MainMod::resetGame();
    EXPECT_TRUE(tracker.expired());
    for (std::size_t i = 0; i < piles.size(); ++i)
        EXPECT_TRUE(piles[i].expired()) << "corner " << i;
}

} // namespace
