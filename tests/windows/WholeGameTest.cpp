#include "windows/WindowTest.h"

#include "packs/CardPack.h"
#include "support/TableInvariants.h"

#include <memory>
#include <string>
#include <vector>

namespace {

std::shared_ptr<CardPack> cornerForSuit(std::int32_t suit) {
    switch (suit) {
    case suit::diamond:
        return MainMod::pileTopLeft;
    case suit::club:
        return MainMod::pileTopRight;
    case suit::heart:
        return MainMod::pileBottomLeft;
    default:
        return MainMod::pileBottomRight;
    }
}

// Plays a whole 24-card game with the pointer alone: each card in turn, Nines first, is
// dragged to its suit's corner. A card still in the deck's pile is uncovered by dragging the
// cards above it off the pile to a free strip of the table.
class WholeGameTest : public TableWindowTest, public testing::WithParamInterface<bool> {
protected:
    std::shared_ptr<Card> pileCardOf(const std::shared_ptr<CardPack>& pack) const {
        for (const auto& card : tracker().cards())
            if (card->pack() == pack) return card;
        return nullptr;
    }

    std::shared_ptr<Card> onTable(std::int32_t rank, std::int32_t suit) const {
        for (const auto& card : tracker().cards())
            if (card->visible() == Visibility::Single && card->rank() == rank &&
                card->suit() == suit)
                return card;
        return nullptr;
    }

    // Where the next card set aside goes: a strip along the top, clear of every pile.
    QPoint nextFreeSpot() { return QPoint(70 + 12 * setAside++, 20); }

    void dragChecked(QPoint from, QPoint to, const TableInvariants& invariants) {
        drag(from, to);
        const auto fault = invariants.check();
        ASSERT_FALSE(fault) << *fault;
    }

    int setAside = 0;
};

TEST_P(WholeGameTest, PlayedToTheWinWithTheMouse) {
    setUp(CardSize::Small, DeckType::Deck24, GetParam());
    const TableInvariants invariants;
    ASSERT_EQ(invariants.deckSize(), 24u);
    std::shared_ptr<CardPack> deck = GetParam() ? tracker().cards().front()->pack() : nullptr;

    for (std::int32_t rank = rank::nine; rank <= rank::ace; ++rank) {
        for (std::int32_t suit = suit::diamond; suit <= suit::spade; ++suit) {
            while (!onTable(rank, suit)) {
                ASSERT_TRUE(deck && deck->numCards() > 0) << "lost: " << rank << "/" << suit;
                const auto pile = pileCardOf(deck);
                const auto top = deck->seeTopCard();
                const bool wanted = top->rank() == rank && top->suit() == suit;
                const QPoint from = *visiblePixelOf(*pile);
                if (wanted) break;
                // Pressing the pile picks up its top card at the pile's corner.
                const QPoint spot = nextFreeSpot();
                dragChecked(from, spot + (from - pixelOf(float(pile->x1()), float(pile->y1()))),
                            invariants);
            }
            const auto corner = pileCardOf(cornerForSuit(suit));
            if (auto card = onTable(rank, suit)) {
                dragChecked(*visiblePixelOf(*card), centreOf(*corner), invariants);
            } else {
                dragChecked(*visiblePixelOf(*pileCardOf(deck)), centreOf(*corner), invariants);
            }
            const auto laid = cornerForSuit(suit)->seeTopCard();
            ASSERT_TRUE(laid);
            ASSERT_EQ(std::pair(laid->rank(), laid->suit()), std::pair(rank, suit));
        }
    }

    EXPECT_EQ(messages.messages,
              (std::vector<MessageRecorder::Message>{{"CONGRATULATIONS!", "YOU WIN"}}));
    EXPECT_EQ(MainMod::numPileCards(), 24);
    EXPECT_EQ(tracker().cards().size(), GetParam() ? 5u : 4u);
}

INSTANTIATE_TEST_SUITE_P(Layouts, WholeGameTest, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "InPile" : "Spread"; });

} // namespace
