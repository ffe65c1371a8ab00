#include "support/WindowTest.h"

#include "packs/CardPack.h"
#include "support/Player.h"
#include "support/TableInvariants.h"

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

// A card as the game tells cards apart: a joker is any joker.
struct Identity {
    bool joker;
    std::int32_t rank;
    std::int32_t suit;
    bool operator<(const Identity& other) const {
        return std::tie(joker, rank, suit) < std::tie(other.joker, other.rank, other.suit);
    }
    bool of(const Card& card) const {
        return joker ? card.joker() : !card.joker() && card.rank() == rank && card.suit() == suit;
    }
};

Identity identityOf(const Card& card) {
    return {card.joker(), card.joker() ? 0 : card.rank(), card.joker() ? 0 : card.suit()};
}

struct GameRow {
    const char* name;
    DeckType deck;
    bool inPile;
    SortOrder order;
    CardSize size;
    std::size_t cards;
};

// Plays a whole game with the pointer alone: each suit built from the lowest rank up, a
// second copy of a card laid straight after the first, the jokers last on any pile. A card
// still in the deck's pile is uncovered by dragging the cards above it off the pile to a free
// strip of the table.
class WholeGameTest : public TableWindowTest, public testing::WithParamInterface<GameRow> {
protected:
    std::shared_ptr<Card> pileCardOf(const std::shared_ptr<CardPack>& pack) const {
        return tracker().pileCardOf(*pack);
    }

    std::shared_ptr<Card> onTable(const Identity& wanted) const {
        for (const auto& card : tracker().cards())
            if (card->visible() == Visibility::Single && wanted.of(*card)) return card;
        return nullptr;
    }

    // Every card of the game, in the order it can be laid.
    std::vector<Identity> playOrder(const std::shared_ptr<CardPack>& deck) const {
        std::vector<Identity> cards;
        for (const auto& card : tracker().cards())
            if (card->visible() == Visibility::Single) cards.push_back(identityOf(*card));
        if (deck)
            for (const auto& card : deck->cards())
                cards.push_back(identityOf(*card));
        std::sort(cards.begin(), cards.end());
        return cards;
    }

    // Where the next card set aside goes: a strip along the top, right of the top-left pile
    // and clear of the others.
    QPoint nextFreeSpot() {
        const int left = pileCardOf(MainMod::pileTopLeft)->x2() / twipsPerPixel + 4;
        return QPoint(left + 12 * setAside++, 20);
    }

    void dragChecked(QPoint from, QPoint to, const TableInvariants& invariants) {
        drag(from, to);
        const auto fault = invariants.check();
        ASSERT_FALSE(fault) << *fault;
    }

    int setAside = 0;
};

TEST_P(WholeGameTest, PlayedToTheWinWithTheMouse) {
    const GameRow& row = GetParam();
    setUp(row.size, row.deck, row.inPile, row.order);
    const TableInvariants invariants;
    ASSERT_EQ(invariants.deckSize(), row.cards);
    const std::shared_ptr<CardPack> deck = row.inPile ? tracker().cards().front()->pack() : nullptr;
    const std::vector<Identity> order = playOrder(deck);
    ASSERT_EQ(order.size(), row.cards);

    for (const Identity& wanted : order) {
        while (!onTable(wanted)) {
            ASSERT_TRUE(deck && deck->numCards() > 0)
                << "lost: " << wanted.rank << "/" << wanted.suit;
            const auto pile = pileCardOf(deck);
            if (wanted.of(*deck->seeTopCard())) break;
            // Pressing the pile picks up its top card at the pile's corner.
            const QPoint from = *visiblePixelOf(*pile);
            const QPoint spot = nextFreeSpot();
            dragChecked(from, spot + (from - pixelOf(float(pile->x1()), float(pile->y1()))),
                        invariants);
        }
        const auto target =
            wanted.joker ? MainMod::pileTopLeft : Player::cornerForSuit(wanted.suit);
        const auto corner = pileCardOf(target);
        const auto card = onTable(wanted);
        const auto from = visiblePixelOf(card ? *card : *pileCardOf(deck));
        ASSERT_TRUE(from) << "no visible point of " << wanted.rank << "/" << wanted.suit;
        dragChecked(*from, centreOf(*corner), invariants);
        const auto laid = target->seeTopCard();
        ASSERT_TRUE(laid && wanted.of(*laid)) << "not laid: " << wanted.rank << "/" << wanted.suit
                                              << ", " << messages.messages.size() << " messages";
    }

    EXPECT_EQ(messages.messages,
              (std::vector<MessageRecorder::Message>{{"CONGRATULATIONS!", "YOU WIN"}}));
    EXPECT_EQ(MainMod::numPileCards(), std::int32_t(row.cards));
    EXPECT_EQ(tracker().cards().size(), row.inPile ? 5u : 4u);
}

// Each deck type at least once, both layouts, every card size and several orders.
INSTANTIATE_TEST_SUITE_P(
    EveryDeck, WholeGameTest,
    testing::Values(
        GameRow{"StandardSpread", DeckType::Standard, false, SortOrder::Natural, CardSize::Normal,
                52},
        GameRow{"StandardWithJokersInPile", DeckType::StandardWithJokers, true,
                SortOrder::RankSuitDescending, CardSize::Medium, 54},
        GameRow{"Deck36Spread", DeckType::Deck36, false, SortOrder::SuitRankDescending,
                CardSize::Small, 36},
        GameRow{"Deck32InPile", DeckType::Deck32, true, SortOrder::Natural, CardSize::Small, 32},
        GameRow{"Deck24Spread", DeckType::Deck24, false, SortOrder::Natural, CardSize::Small, 24},
        GameRow{"Deck24InPile", DeckType::Deck24, true, SortOrder::Natural, CardSize::Small, 24},
        GameRow{"DoubleInPile", DeckType::Double, true, SortOrder::RankSuitDescending,
                CardSize::Normal, 104},
        GameRow{"PinochleSpread", DeckType::Pinochle, false, SortOrder::RankSuitAscending,
                CardSize::Medium, 48},
        GameRow{"BigPinochleSpread", DeckType::BigPinochle, false, SortOrder::SuitRankAscending,
                CardSize::Normal, 64}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
