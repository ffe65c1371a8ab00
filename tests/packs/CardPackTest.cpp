/*
 * Checks how a pack is filled with a deck and how its top card is seen, added and taken. The
 * fixture links a recording surface, a tracker and a pack, so that cards built by init can be
 * drawn and the drawing read back. Deck contents are compared as short notations such as "2D",
 * listed from the bottom card to the top one. Tests that need a fresh, tableless or wrongly typed
 * pack make their own.
 */
#include "packs/CardPack.h"
#include "support/CardNotation.h"
#include "support/MessageRecorder.h"
#include "support/RecordingSurface.h"
#include "table/CardTracker.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Members are destroyed in reverse order, so the surface, declared first, outlives the tracker
// that was given its address.
struct PackFixture : testing::Test {
    PackFixture() {
        tracker->setPicture(&surface);
        pack->setTracker(tracker);
    }
    RecordingSurface surface;
    std::shared_ptr<CardTracker> tracker = std::make_shared<CardTracker>();
    std::shared_ptr<CardPack> pack = std::make_shared<CardPack>();
};

using CardPackTest = PackFixture;

TEST_F(CardPackTest, NewPackIsEmpty) {
    CardPack fresh;
    EXPECT_EQ(fresh.numCards(), 0);
    EXPECT_EQ(fresh.seeTopCard(), nullptr);
    // A take that finds nothing must leave the count at 0, which is why the count is read once
    // more afterwards.
    EXPECT_EQ(fresh.takeTopCard(), nullptr);
    EXPECT_EQ(fresh.numCards(), 0);
    EXPECT_EQ(fresh.accepter(), nullptr);
}

// Ranks rise from the bottom, and within a rank the suits run diamonds, clubs, hearts, spades.
// Deck24 is thus six ranks of four suits, and Pinochle is the same 24 cards twice. Jokers lie at
// the bottom here, although sorting by rank puts them on top.
TEST_F(CardPackTest, EveryDeckTypeInItsNaturalOrder) {
    struct Row {
        DeckType type;
        int count;
        std::vector<std::string> bottom; // the first cards, bottom up
        std::string top;
        std::size_t copies; // how often each identity occurs
    };
    const std::vector<Row> rows{
        {DeckType::Standard, 52, {"2D", "2C", "2H", "2S", "3D"}, "AS", 1},
        {DeckType::StandardWithJokers, 54, {"JK", "JK", "2D", "2C"}, "AS", 1},
        {DeckType::Deck36, 36, {"6D", "6C", "6H", "6S", "7D"}, "AS", 1},
        {DeckType::Deck32, 32, {"7D", "7C", "7H", "7S", "8D"}, "AS", 1},
        {DeckType::Deck24, 24, {"9D", "9C", "9H", "9S", "TD"}, "AS", 1},
        {DeckType::Double, 104, {"2D", "2C", "2H"}, "AS", 2},
        {DeckType::Pinochle, 48, {"9D", "9C"}, "AS", 2},
        {DeckType::BigPinochle, 64, {"7D", "7C"}, "AS", 2},
    };
    for (const Row& row : rows) {
        auto deck = std::make_shared<CardPack>();
        deck->setTracker(tracker);
        deck->init(CardSize::Medium, FaceDir::Down, 3, row.type);
        const auto names = notationsOf(deck->cards());
        // A wrong count ends the test here, because the slices below would run past the end of a
        // shorter list.
        ASSERT_EQ(deck->numCards(), row.count) << code(row.type);
        EXPECT_EQ(std::vector(names.begin(), names.begin() + long(row.bottom.size())), row.bottom)
            << code(row.type);
        EXPECT_EQ(names.back(), row.top);
        std::map<std::string, std::size_t> occurrences;
        for (const auto& n : names)
            ++occurrences[n];
        // Jokers are left out: their deck holds two of them while its other cards occur once.
        for (const auto& [n, times] : occurrences)
            if (n != "JK") {
                EXPECT_EQ(times, row.copies) << n << " in " << code(row.type);
            }
        if (row.copies == 2) {
            // The second deck lies above the first, in the same order.
            const std::size_t half = names.size() / 2;
            EXPECT_EQ(std::vector(names.begin(), names.begin() + long(half)),
                      std::vector(names.begin() + long(half), names.end()));
        }
    }
}

TEST_F(CardPackTest, InitGivesEveryCardTheTableAndAttributes) {
    pack->init(CardSize::Small, FaceDir::Down, 4, DeckType::Deck24);
    for (const auto& c : pack->cards()) {
        EXPECT_EQ(c->visible(), Visibility::Single);
        EXPECT_EQ(c->size(), CardSize::Small);
        EXPECT_EQ(c->backStyle(), 4);
        c->draw(); // face down: the back, on the tracker's surface
    }
    ASSERT_FALSE(surface.ops.empty());
    EXPECT_EQ(surface.ops.front().key, "CardBack4");
    EXPECT_EQ(pack->cardSize(), CardSize::Small);
}

// The size has to survive without any cards, since a pile placed from an empty pack takes its size
// from the pack.
TEST_F(CardPackTest, EmptyDeckTypeNeedsNoTrackerAndRemembersTheSize) {
    CardPack corner;
    corner.init(CardSize::Normal, FaceDir::Up, 1, DeckType::Empty);
    EXPECT_EQ(corner.numCards(), 0);
    EXPECT_EQ(corner.cardSize(), CardSize::Normal);
}

TEST_F(CardPackTest, InvalidDeckTypeIsReportedAndBuildsNothing) {
    MessageRecorder messages;
    // Neither value names a deck type. Each init reports once and leaves its pack empty, so two
    // equal messages are expected.
    for (DeckType bad : {DeckType{9}, DeckType{-1}}) {
        auto deck = std::make_shared<CardPack>();
        deck->setTracker(tracker);
        deck->init(CardSize::Normal, FaceDir::Up, 1, bad);
        EXPECT_EQ(deck->numCards(), 0);
    }
    EXPECT_EQ(messages.messages,
              (std::vector<MessageRecorder::Message>(2, {"Invalid Deck Type!", "Skellow"})));
}

TEST_F(CardPackTest, TopCardOperations) {
    pack->init(CardSize::Normal, FaceDir::Up, 1, DeckType::Deck24);
    const auto top = pack->seeTopCard();
    EXPECT_EQ(notationOf(*top), "AS");
    EXPECT_EQ(pack->numCards(), 24) << "seeing takes nothing";

    // A card's own pack is the one it stands for as a pile. Lying in a pack is something else and
    // must not set it.
    const auto added = card("JK");
    pack->addCardToTop(added);
    EXPECT_EQ(pack->numCards(), 25);
    EXPECT_EQ(added->pack(), nullptr) << "the card's own pack is untouched";
    // Shared pointers compare by address, so this asks for the very same card, not just one of
    // equal rank and suit.
    EXPECT_EQ(pack->takeTopCard(), added);
    EXPECT_EQ(pack->seeTopCard(), top);

    CardPack one;
    one.addCardToTop(added);
    EXPECT_EQ(one.takeTopCard(), added);
    EXPECT_EQ(one.numCards(), 0);
}

} // namespace
