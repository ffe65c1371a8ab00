/*
 * Checks how a pack puts its cards on the table, either spread out in rows or as one pile card.
 * Dealing starts at a given corner, steps 150 units to the right per card and 1000 units down per
 * row, and hands the cards to the tracker from the bottom up until the pack is empty. Placing a
 * pile adds a single card that stands for the whole pack. Both reach the table through the tracker
 * set on the pack.
 */
#include "cards/Card.h"
#include "packs/CardPack.h"
#include "support/CardNotation.h"
#include "support/RecordingSurface.h"
#include "table/CardTracker.h"

#include <gtest/gtest.h>

namespace {

struct DealingTest : testing::Test {
    DealingTest() {
        tracker->setPicture(&surface);
        deck->setTracker(tracker);
    }
    RecordingSurface surface;
    std::shared_ptr<CardTracker> tracker = std::make_shared<CardTracker>();
    std::shared_ptr<CardPack> deck = std::make_shared<CardPack>();
};

TEST_F(DealingTest, AStandardDeckOnTheTableMakesRowsOf36And16) {
    deck->init(CardSize::Normal, FaceDir::Up, 1, DeckType::Standard);
    // Copied before the deal, which empties the pack.
    const auto dealtOrder = deck->cards();
    // This card takes index 0 on the table, so dealt card i is found at 1 + i. Its picture and
    // frame are the first two recorded operations, which makes operation 2 the first dealt card.
    tracker->addCard(rank::ace, suit::club, 0, 0, CardSize::Small, FaceDir::Up, 1);
    // The limit is 7644 and a normal card is 1233 wide. Counting from 0, card 34 starts at 6400
    // and ends at 7632, still within it. Card 35 starts at 6550 and ends at 7782, so it closes the
    // row, leaving 16 of the 52 for the next.
    deck->dealToTable(1300, 1000, 9015 - 1300 - 71);

    EXPECT_EQ(deck->numCards(), 0);
    const auto& onTable = tracker->cards();
    ASSERT_EQ(onTable.size(), 53u);
    EXPECT_EQ(std::vector(onTable.begin() + 1, onTable.end()), dealtOrder)
        << "bottom card first, above what the table held";
    for (int i = 0; i < 36; ++i) {
        EXPECT_EQ(onTable[std::size_t(1 + i)]->x1(), 1300 + 150 * i);
        EXPECT_EQ(onTable[std::size_t(1 + i)]->y1(), 1000);
    }
    EXPECT_EQ(onTable[36]->x1(), 6550);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(onTable[std::size_t(37 + i)]->x1(), 1300 + 150 * i);
        EXPECT_EQ(onTable[std::size_t(37 + i)]->y1(), 2000);
    }
    // Each card is drawn as it is dealt: the first one after the card already there.
    EXPECT_EQ(surface.ops[2].key, "TwoDiamonds");
    EXPECT_EQ(surface.ops[2].x1, 1300);
}

TEST_F(DealingTest, WhenEvenTheFirstCardPassesTheLimitTheCardsFormAColumn) {
    deck->init(CardSize::Small, FaceDir::Down, 1, DeckType::Deck24);
    // A card starting at 500 already ends beyond 600. It is laid down all the same and closes its
    // row, so the deal still moves on, down to y = 23100 for the last of the 24.
    deck->dealToTable(500, 100, 600);
    const auto& onTable = tracker->cards();
    ASSERT_EQ(onTable.size(), 24u);
    for (std::size_t i = 0; i < onTable.size(); ++i) {
        EXPECT_EQ(onTable[i]->x1(), 500);
        EXPECT_EQ(onTable[i]->y1(), 100 + 1000 * int(i));
    }
}

// A row ends with the card that passes the limit; one that ends on it lets the row go on.
TEST_F(DealingTest, ACardEndingOnTheLimitLetsTheRowGoOn) {
    deck->init(CardSize::Small, FaceDir::Up, 1, DeckType::Deck24);
    // The third card starts at 300 and ends exactly on the limit. The fourth, at 450, passes it
    // but stays in the row, and the fifth opens the next row at (0, 1000).
    deck->dealToTable(0, 0, 300 + smallCard.width - 1);
    const auto& onTable = tracker->cards();
    ASSERT_EQ(onTable.size(), 24u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(onTable[i]->x1(), i < 4 ? 150 * int(i) : 0) << "card " << i;
        EXPECT_EQ(onTable[i]->y1(), i < 4 ? 0 : 1000) << "card " << i;
    }
}

// A pack holds its table weakly: once the table is gone, dealing or placing it does nothing.
TEST_F(DealingTest, APackWhoseTableIsGoneStaysAsItIs) {
    deck->init(CardSize::Small, FaceDir::Up, 1, DeckType::Deck24);
    tracker.reset();
    deck->dealToTable(0, 0, 1000);
    deck->placeAsPile(0, 0);
    EXPECT_EQ(deck->numCards(), 24);
}

TEST_F(DealingTest, AnEmptyPackDealsNothing) {
    deck->dealToTable(0, 0, 1000);
    EXPECT_TRUE(tracker->cards().empty());
    EXPECT_TRUE(surface.ops.empty());
}

TEST_F(DealingTest, APileLiesAgainstThePointAsAligned) {
    struct Row {
        Align x, y;
        std::int32_t x1, y1, x2, y2;
    };
    // Corners are inclusive and a medium card is 900 by 1400. Near starts at the point, so x runs
    // from 3000 to 3899. Far ends on it, from 3000 - 899 = 2101. Centre starts half a width before
    // it, at 3000 - 450 = 2550.
    for (const Row& row : {Row{Align::Near, Align::Near, 3000, 2000, 3899, 3399},
                           Row{Align::Far, Align::Far, 2101, 601, 3000, 2000},
                           Row{Align::Centre, Align::Centre, 2550, 1300, 3449, 2699}}) {
        auto pack = std::make_shared<CardPack>();
        pack->setTracker(tracker);
        pack->init(CardSize::Medium, FaceDir::Up, 1, DeckType::Empty);
        pack->placeAsPile(3000, 2000, row.x, row.y);
        const auto& pile = *tracker->cards().back();
        EXPECT_EQ(pile.visible(), Visibility::Pile);
        EXPECT_EQ(pile.pack(), pack);
        EXPECT_EQ((std::array{pile.x1(), pile.y1(), pile.x2(), pile.y2()}),
                  (std::array{row.x1, row.y1, row.x2, row.y2}));
    }
    EXPECT_EQ(tracker->curCard(), nullptr) << "placing a pile changes no current card";
}

} // namespace
