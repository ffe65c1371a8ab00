#include "support/CellSurface.h"

#include "cards/Card.h"
#include "shell/game/GameSetup.h"
#include "shell/game/GameState.h"
#include "table/CardTracker.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The picture check is tuned for speed; each way the picture can come apart from the table
// must still be seen, also right after a look that found them agreeing.
TEST(CellSurfaceTest, SeesEveryWayThePictureCanLeaveTheTable) {
    struct Row {
        const char* name;
        std::function<void(CardTracker&)> change;
    };
    const Row rows[] = {
        {"a card moved without a repaint",
         [](CardTracker& tracker) {
             Card& card = *tracker.cards()[3];
             card.setPosition(float(card.x1() + 600), float(card.y1() + 900));
         }},
        {"a card turned over without a repaint",
         [](CardTracker& tracker) { tracker.cards()[5]->flip(); }},
        {"a covered card painted over the card above it",
         [](CardTracker& tracker) { tracker.cards()[0]->draw(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CellSurface cells;
        MainMod::setUpGame(cells, {CardSize::Normal, 1, FaceDir::Up, DeckType::Standard,
                                   SortOrder::Natural, false});
        CardTracker& tracker = *MainMod::tableTracker;
        ASSERT_EQ(cells.pictureFault(tracker), std::nullopt);
        row.change(tracker);
        EXPECT_NE(cells.pictureFault(tracker), std::nullopt);
        MainMod::resetGame();
    }
}

} // namespace
