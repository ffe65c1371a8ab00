/*
 * Checks the orders a pack can be put in: sorted, reversed or shuffled. Sorting goes through
 * comparators whose fcmp answers below, equal or above as -1, 0 or 1, and these are tested
 * directly as well as through whole decks. The shuffle tests replace the random numbers with a
 * fixed list, so the swapped positions and the number of draws can be worked out by hand. Lists of
 * cards are compared by pointer where identity matters and by notation where only rank and suit
 * do.
 */
#include "packs/CardPack.h"
#include "packs/Sorter.h"
#include "support/CardNotation.h"
#include "support/FixedRandom.h"
#include "support/MessageRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// No tracker is set: building and ordering a deck need no table.
std::shared_ptr<CardPack> deckOf(DeckType type) {
    auto deck = std::make_shared<CardPack>();
    deck->init(CardSize::Normal, FaceDir::Up, 1, type);
    return deck;
}

std::vector<std::string> sortedNotations(DeckType type, SortOrder order) {
    auto deck = deckOf(type);
    deck->sort(order);
    return notationsOf(deck->cards());
}

TEST(PackOrderingTest, SortOrders) {
    const auto natural = notationsOf(deckOf(DeckType::Standard)->cards());
    EXPECT_EQ(sortedNotations(DeckType::Standard, SortOrder::Natural), natural);
    EXPECT_EQ(sortedNotations(DeckType::Standard, SortOrder::RankSuitAscending), natural);

    auto reversed = natural;
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(sortedNotations(DeckType::Standard, SortOrder::RankSuitDescending), reversed);

    // Each suit fills 13 places, in the order diamonds, clubs, hearts, spades. Clubs therefore
    // start at index 13 and spades at 3 * 13 = 39.
    const auto bySuit = sortedNotations(DeckType::Standard, SortOrder::SuitRankAscending);
    EXPECT_EQ(std::vector(bySuit.begin(), bySuit.begin() + 3),
              (std::vector<std::string>{"2D", "3D", "4D"}));
    EXPECT_EQ(bySuit[12], "AD");
    EXPECT_EQ(bySuit[13], "2C");
    EXPECT_EQ(bySuit[39], "2S");
    EXPECT_EQ(bySuit[51], "AS");
    auto bySuitReversed = bySuit;
    std::reverse(bySuitReversed.begin(), bySuitReversed.end());
    EXPECT_EQ(sortedNotations(DeckType::Standard, SortOrder::SuitRankDescending), bySuitReversed);
}

// The jokers start at the bottom of the deck, so the ascending sort has to carry both past all 52
// other cards.
TEST(PackOrderingTest, JokersSortAboveEverything) {
    const auto up = sortedNotations(DeckType::StandardWithJokers, SortOrder::RankSuitAscending);
    EXPECT_EQ(up[0], "2D");
    EXPECT_EQ(up[52], "JK");
    EXPECT_EQ(up[53], "JK");
    const auto down = sortedNotations(DeckType::StandardWithJokers, SortOrder::SuitRankDescending);
    EXPECT_EQ(down[0], "JK");
    EXPECT_EQ(down[1], "JK");
    EXPECT_EQ(down[2], "AS");
}

TEST(PackOrderingTest, SortIsStableSoTwoDecksKeepTheirCopiesInOrder) {
    auto deck = deckOf(DeckType::Double);
    // The second deck starts at index 52, so these are the two copies of the two of diamonds. They
    // compare as equal, and only their pointers tell them apart.
    const auto firstTwo = deck->cards()[0];
    const auto secondTwo = deck->cards()[52];
    deck->sort(SortOrder::RankSuitAscending);
    EXPECT_EQ(deck->cards()[0], firstTwo);
    EXPECT_EQ(deck->cards()[1], secondTwo);
    deck->sort(SortOrder::RankSuitDescending);
    // A stable sort with the comparison merely turned round would leave the first copy at 102 and
    // the second at 103. Descending order reverses the ascending result instead, copies included.
    EXPECT_EQ(deck->cards()[103], firstTwo) << "descending is the exact reverse";
    EXPECT_EQ(deck->cards()[102], secondTwo);
}

TEST(PackOrderingTest, ComparatorsAnswer) {
    const OrderRankSuit byRank;
    const OrderSuitRank bySuit;
    struct Row {
        const char *a, *b;
        int rankSuit, suitRank;
    };
    // The rows separate the two keys. For 5H against 6D the rank says below while the suit says
    // above, and AD against 2C is the opposite case. 5S against 5C ties on rank, so the suit
    // decides in both orders.
    for (const Row& row : {Row{"JK", "JK", 0, 0}, Row{"JK", "AS", 1, 1}, Row{"2D", "JK", -1, -1},
                           Row{"5H", "5H", 0, 0}, Row{"5H", "6D", -1, 1}, Row{"5S", "5C", 1, 1},
                           Row{"AD", "2C", 1, -1}}) {
        EXPECT_EQ(byRank.fcmp(*card(row.a), *card(row.b)), row.rankSuit) << row.a << row.b;
        EXPECT_EQ(bySuit.fcmp(*card(row.a), *card(row.b)), row.suitRank) << row.a << row.b;
    }
}

// The shortest packs too: the first card is compared like any other.
TEST(PackOrderingTest, ShortPacksAreSortedFromTheirFirstCard) {
    const OrderRankSuit byRank;
    struct Row {
        std::vector<const char*> given, sorted;
    };
    for (const Row& row : {Row{{"3D", "2D"}, {"2D", "3D"}},
                           Row{{"4H", "3H", "2H"}, {"2H", "3H", "4H"}}, Row{{"5C"}, {"5C"}}}) {
        std::vector<std::shared_ptr<Card>> cards;
        for (const char* notation : row.given)
            cards.push_back(card(notation));
        Sorter::sortCards(cards, byRank);
        EXPECT_EQ(notationsOf(cards),
                  std::vector<std::string>(row.sorted.begin(), row.sorted.end()));
    }
}

TEST(PackOrderingTest, AnOrderThatNeverSaysBelowChangesNothing) {
    // The answer depends on the second card alone, so two cards of odd rank are each "above" the
    // other. Such an order contradicts itself, and the sort must still end. As no answer is
    // negative, no card may move.
    struct NeverBelow {
        int fcmp(const Card&, const Card& b) const { return b.rank() % 2; }
    };
    auto deck = deckOf(DeckType::Deck24);
    auto cards = deck->cards();
    Sorter::sortCards(cards, NeverBelow{});
    EXPECT_EQ(cards, deck->cards());
}

TEST(PackOrderingTest, NoOrderOfTheOptionsIsReported) {
    MessageRecorder messages;
    for (SortOrder order : {SortOrder::Natural, SortOrder::Shuffled, SortOrder::RankSuitAscending,
                            SortOrder::RankSuitDescending, SortOrder::SuitRankAscending,
                            SortOrder::SuitRankDescending}) {
        deckOf(DeckType::Deck24)->sort(order);
        EXPECT_TRUE(messages.messages.empty()) << "order " << code(order);
        // Cleared so that one order reporting a message does not make the orders after it fail
        // too.
        messages.messages.clear();
    }
}

TEST(PackOrderingTest, InvalidOrderIsReportedAndChangesNothing) {
    MessageRecorder messages;
    auto deck = deckOf(DeckType::Deck24);
    const auto before = deck->cards();
    // Each call reports once and leaves the cards where they were, which the pointer comparison
    // below confirms.
    deck->sort(SortOrder{6});
    deck->sort(SortOrder{-1});
    EXPECT_EQ(deck->cards(), before);
    EXPECT_EQ(messages.messages, (std::vector<MessageRecorder::Message>(
                                     2, {"Invalid pack sorting order!", "Skellow"})));
}

TEST(PackOrderingTest, ReverseTwiceRestores) {
    CardPack empty;
    empty.reverse();
    EXPECT_EQ(empty.numCards(), 0);
    auto deck = deckOf(DeckType::Deck24);
    const auto before = deck->cards();
    deck->reverse();
    EXPECT_EQ(deck->cards().front(), before.back());
    deck->reverse();
    EXPECT_EQ(deck->cards(), before);
}

// The last notation ends up on top, so the list reads from the bottom up, as notationsOf does.
std::shared_ptr<CardPack> packOf(std::initializer_list<const char*> notations) {
    auto pack = std::make_shared<CardPack>();
    for (const char* n : notations)
        pack->addCardToTop(card(n));
    return pack;
}

TEST(PackOrderingTest, ShuffleSwapsTheDrawnPositionsTenTimesPerCard) {
    // Three cards: d = 2147483647 / 3, so 0.2 draws position 1 and 0.9 position 3. The first
    // swap exchanges 1 and 3; every later one swaps 3 with itself.
    FixedRandom random({0.2f, 0.9f});
    auto deck = packOf({"9D", "9C", "9H"});
    deck->sort(SortOrder::Shuffled);
    EXPECT_EQ(notationsOf(deck->cards()), (std::vector<std::string>{"9H", "9C", "9D"}));
    // The clock is read once per shuffle, not once per swap. Ten swaps for each of three cards, at
    // two draws a swap, make 60 draws.
    EXPECT_EQ(random.reseeds, 1);
    EXPECT_EQ(random.draws, 2u * 10 * 3);
}

TEST(PackOrderingTest, ShuffleDrawsBothAgainWhenAPositionPassesTheEnd) {
    // With 149 cards the remainder of the division lets 0.99999994 draw position 150.
    auto deck = std::make_shared<CardPack>();
    for (int i = 0; i < 149; ++i)
        deck->addCardToTop(card("9D"));
    const auto before = deck->cards();
    // 2147483647 / 149 gives 14412641 and leaves 138 over. The first number, the largest float
    // below 1, falls only about 128 short of the top, so it lands in that remainder, past the last
    // card. Its partner 0.0 is drawn before the pair is rejected, hence two extra draws, and from
    // then on 0.0 repeats.
    FixedRandom random({0.99999994f, 0.0f});
    deck->sort(SortOrder::Shuffled);
    EXPECT_EQ(random.draws, 2u * 10 * 149 + 2) << "one rejected pair, then 1490 swaps of 1 with 1";
    EXPECT_EQ(deck->cards(), before);
}

TEST(PackOrderingTest, ShuffleOfAnEmptyPackTouchesNoRandomNumber) {
    FixedRandom random({0.5f});
    CardPack empty;
    // The range is divided by the number of cards, so an empty pack must leave before that
    // division. It leaves before the reseeding too.
    empty.sort(SortOrder::Shuffled);
    EXPECT_EQ(random.reseeds, 0);
    EXPECT_EQ(random.draws, 0u);
}

TEST(PackOrderingTest, ShuffleKeepsTheSameCards) {
    auto deck = deckOf(DeckType::Double);
    auto before = deck->cards();
    deck->sort(SortOrder::Shuffled);
    auto after = deck->cards();
    EXPECT_NE(after, before) << "a real shuffle of 104 cards moves something";
    // Sorting the pointers by address brings both lists into one common order. They then match
    // only if no card was lost or doubled, which notations alone could hide in a deck with two
    // copies of each card.
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before);
}

} // namespace
