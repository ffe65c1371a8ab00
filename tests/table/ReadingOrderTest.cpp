/*
 * Lays small face-up cards on a table and checks the order ReadingOrder derives from where they
 * show: line by line, left to right within a line. The fixture's lay() fills the tracker,
 * ReadingOrder::of() turns it into places, and read() reduces those to index and line pairs that
 * can be compared. The second test then uses such an order to step between lines and to find the
 * place nearest a point.
 */
#include "table/ReadingOrder.h"

#include "cards/Card.h"
#include "support/CardNotation.h"
#include "support/RecordingSurface.h"
#include "table/CardTracker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

using VisibleArea::Point;

// Small cards (729 x 1134) on a table of 9015 x 6015, given in their stacking order.
struct ReadingOrderTest : testing::Test {
    ReadingOrderTest() { tracker->setPicture(&surface); }
    // Points are added in turn, so a point's position in the list is its card's index in
    // tracker->cards(), and a later card lies above an earlier one.
    void lay(const std::vector<Point>& at) {
        for (const Point& p : at)
            tracker->addCard(rank::two, suit::club, p.x, p.y, CardSize::Small, FaceDir::Up, 1);
    }
    // Each place as (the card's index in the stacking order, its line).
    std::vector<std::pair<int, int>> read(const std::vector<ReadingOrder::Place>& order) const {
        std::vector<std::pair<int, int>> read;
        for (const auto& place : order) {
            const auto& cards = tracker->cards();
            // A place whose card is not in the tracker would give the index cards.size(), which
            // matches no expected pair.
            const auto at = std::find(cards.begin(), cards.end(), place.card) - cards.begin();
            read.emplace_back(int(at), place.line);
        }
        return read;
    }

    // Declared before the tracker, so it is destroyed after the tracker that was given its
    // address.
    RecordingSurface surface{9015, 6015};
    std::shared_ptr<CardTracker> tracker = std::make_shared<CardTracker>();
};

TEST_F(ReadingOrderTest, CardsAreReadLineByLineFromTheLeftWhateverTheirStacking) {
    struct Row {
        const char* what;
        std::vector<Point> cards;
        std::vector<std::pair<int, int>> order;
    };
    for (const Row& row : {
             Row{"a row laid out of order",
                 {{3000, 1000}, {1000, 1000}, {2000, 1000}},
                 {{1, 0}, {2, 0}, {0, 0}}},
             // Less than half a card (567 twips) below the line's first card joins the line,
             // measured between the pixels the cards show from: from 990 for the first, from
             // 1545 for one at 1559, which joins, and from 1560 for one at 1560, which does not.
             Row{"a card lower by less than half joins the line",
                 {{1000, 1000}, {2000, 1400}, {3000, 1560}, {4000, 1559}},
                 {{0, 0}, {1, 0}, {3, 0}, {2, 1}}},
             Row{"a line below comes after however far left it starts",
                 {{3000, 1000}, {500, 3000}},
                 {{0, 0}, {1, 1}}},
             Row{"a wholly covered card is left out", {{1000, 1000}, {1000, 1000}}, {{1, 0}}},
         }) {
        SCOPED_TRACE(row.what);
        // Each row needs an empty table, or the previous row's cards would shift the indices and
        // cover new ones. The constructor set the picture on the first tracker only, so it is set
        // again here.
        tracker = std::make_shared<CardTracker>();
        tracker->setPicture(&surface);
        lay(row.cards);
        const auto order = ReadingOrder::of(*tracker);
        EXPECT_EQ(read(order), row.order);
        // find() must agree with the order for every card: in the last row card 0 is covered and
        // yields nothing, while card 1 yields place 0.
        for (const auto& card : tracker->cards()) {
            const auto at = ReadingOrder::find(order, card.get());
            const bool placed = std::any_of(order.begin(), order.end(),
                                            [&](const auto& place) { return place.card == card; });
            EXPECT_EQ(at.has_value(), placed);
            if (at) {
                EXPECT_EQ(order[*at].card, card);
            }
        }
        EXPECT_EQ(ReadingOrder::find(order, nullptr), std::nullopt);
    }
}

// Two lines: cards 0 and 1 on the first, 2 and 3 on the second.
TEST_F(ReadingOrderTest, UpDownAndOffTheCardsGoToTheNearestPlace) {
    lay({{1000, 1000}, {2000, 1000}, {1000, 3000}, {2000, 3000}});
    const auto order = ReadingOrder::of(*tracker);
    // Place and card numbers coincide here, so the indices below can be read as either; a
    // different order would make them meaningless, hence the ASSERT.
    ASSERT_EQ(read(order), (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 1}, {3, 1}}));
    // The arguments are the starting place and an x to aim for. From place 2, x 1100 falls on card
    // 0 and x 2500 on card 1.
    EXPECT_EQ(ReadingOrder::lineAbove(order, 2, 1100), 0u);
    EXPECT_EQ(ReadingOrder::lineAbove(order, 3, 1100), 0u) << "the nearest across, not the same";
    EXPECT_EQ(ReadingOrder::lineAbove(order, 2, 2500), 1u);
    EXPECT_EQ(ReadingOrder::lineBelow(order, 1, 900), 2u);
    EXPECT_EQ(ReadingOrder::lineBelow(order, 0, 2800), 3u);
    // There is no wrapping: beyond the first or last line the result is empty.
    EXPECT_EQ(ReadingOrder::lineAbove(order, 0, 1100), std::nullopt);
    EXPECT_EQ(ReadingOrder::lineBelow(order, 3, 1100), std::nullopt);
    struct Row {
        Point at;
        std::size_t nearest;
    };
    // At 1900,2300 both upper cards are equally far up, but card 1 starts 95 to the right while
    // card 0 ends 161 to the left, so 1 wins.
    for (const Row& row : {Row{{100, 100}, 0}, Row{{2500, 2500}, 1}, Row{{1300, 2700}, 2},
                           Row{{8000, 5000}, 3}, Row{{1900, 2300}, 1}}) {
        SCOPED_TRACE(testing::Message() << row.at.x << "," << row.at.y);
        EXPECT_EQ(ReadingOrder::nearest(order, row.at), row.nearest);
    }
    EXPECT_EQ(ReadingOrder::nearest({}, {100, 100}), std::nullopt);
}

} // namespace
