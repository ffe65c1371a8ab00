// A whole run as the player makes it, from the options dialog to the win and Exit, then the
// same tear-down as the program's own: in the sanitizer build nothing may be left unreachable.

#include "support/WindowTest.h"

#include "packs/CardPack.h"
#include "shell/windows/frmSkellowOptions.h"
#include "support/TableInvariants.h"

#include <QPushButton>
#include <QRadioButton>

#include <memory>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#define SKELLOW_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SKELLOW_LEAK_CHECK 1
#endif
#endif
#ifdef SKELLOW_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

namespace {

class LeakTest : public TableWindowTest {
protected:
    std::shared_ptr<Card> onTable(std::int32_t rank, std::int32_t suit) const {
        for (const auto& card : tracker().cards())
            if (card->visible() == Visibility::Single && !card->joker() && card->rank() == rank &&
                card->suit() == suit)
                return card;
        return nullptr;
    }

    // Each suit builds on a corner of its own; an empty pile takes the lowest rank of any.
    std::shared_ptr<Card> cornerFor(std::int32_t suit) const {
        const std::shared_ptr<CardPack> corners[] = {MainMod::pileTopLeft, MainMod::pileTopRight,
                                                     MainMod::pileBottomLeft,
                                                     MainMod::pileBottomRight};
        for (const auto& card : tracker().cards())
            if (card->pack() == corners[suit]) return card;
        return nullptr;
    }
};

TEST_F(LeakTest, AGameWonAndEndedByExitLeavesNothingBehind) {
    MainMod::Main();
    auto& options = MainMod::optionsWindow();
    click(control<QRadioButton>(options, "optCardSmall"));
    click(control<QRadioButton>(options, "optDeck24Card"));
    click(control<QRadioButton>(options, "optLayoutSpread"));
    click(control<QPushButton>(options, "cmdPlay"));
    ASSERT_TRUE(MainMod::tableTracker);
    table = &MainMod::tableWindow().picTable();
    const TableInvariants invariants;
    ASSERT_EQ(invariants.deckSize(), 24u);

    for (std::int32_t rank = rank::nine; rank <= rank::ace; ++rank) {
        for (std::int32_t suit = suit::diamond; suit <= suit::spade; ++suit) {
            const auto card = onTable(rank, suit);
            ASSERT_TRUE(card) << rank << " of suit " << suit;
            const auto from = visiblePixelOf(*card);
            ASSERT_TRUE(from);
            drag(*from, centreOf(*cornerFor(suit)));
            ASSERT_EQ(invariants.check(), std::nullopt);
            ASSERT_EQ(onTable(rank, suit), nullptr) << "laid on its pile";
        }
    }
    ASSERT_FALSE(messages.messages.empty());
    EXPECT_EQ(messages.messages.back(), (MessageRecorder::Message{"CONGRATULATIONS!", "YOU WIN"}));

    click(control<QPushButton>(MainMod::tableWindow(), "cmdExit"));
    EXPECT_EQ(programEnds, 1);
    // What the program does once its event loop has stopped.
    MainMod::resetGame();
    MainMod::unloadWindows();
    flushDeletes();
    EXPECT_FALSE(MainMod::tableWindowLoaded());
    EXPECT_FALSE(MainMod::optionsWindowLoaded());

#ifdef SKELLOW_LEAK_CHECK
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "LeakSanitizer reported leaks above";
#endif
}

} // namespace
