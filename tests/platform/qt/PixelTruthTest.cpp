// Random play on the table's own retained surface at the ratios screens come in, through the
// table pointer as the window drives it: the mouse at whole device pixels, reported in the
// twips the table reports for them, and the table's keys among its events, mid-move too. After
// every event no card is lost or doubled, and, with no drag in progress, at every device pixel
// the card painted last there is the card a press on that pixel finds.

#include "cards/Card.h"
#include "platform/PixelGrid.h"
#include "platform/qt/RetainedImage.h"
#include "shell/game/GameSetup.h"
#include "shell/game/GameState.h"
#include "shell/game/TablePointer.h"
#include "support/DevicePixelTruth.h"
#include "support/MessageRecorder.h"
#include "support/TableInvariants.h"
#include "table/CardTracker.h"
#include "table/VisibleArea.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <random>

namespace {

// The table window's surface: 597 x 397 logical pixels inside a frame of 2.
const QSize inside(597, 397);
constexpr int frame = 2;

class PixelTruthTest : public testing::TestWithParam<qreal> {
protected:
    ~PixelTruthTest() override { MainMod::resetGame(); }

    CardTracker& tracker() { return *MainMod::tableTracker; }
    int pick(int n) { return int(random() % std::uint32_t(n)); }

    // A device pixel of the kept image, as twips: mostly one where a card shows, else anywhere,
    // far off and around the drag's margin too.
    VisibleArea::Point somewhere(qreal ratio) {
        auto twips = [ratio](long device) { return PixelGrid::twipsAt(device, ratio); };
        const long wide = std::lround(inside.width() * ratio);
        const long high = std::lround(inside.height() * ratio);
        switch (pick(8)) {
        case 0:
            return {twips(pick(int(wide) + 200) - 100), twips(pick(int(high) + 200) - 100)};
        case 1:
            return {twips(pick(8001) - 4000), twips(pick(8001) - 4000)};
        case 2: {
            const long margin = std::lround(CardTracker::dragMargin / twipsPerPixel * ratio);
            return {twips(wide - margin + pick(9) - 4), twips(high - margin + pick(9) - 4)};
        }
        default: {
            const auto& cards = tracker().cards();
            const Card& card = *cards[std::size_t(pick(int(cards.size())))];
            const auto parts = VisibleArea::of(tracker(), card);
            if (parts.empty()) return {float(card.x1()), float(card.y1())};
            const auto& part = parts[std::size_t(pick(int(parts.size())))];
            // Any device pixel of the part, edges included.
            auto within = [&](int from, int to) {
                const long first = PixelGrid::deviceEdgeOf(PixelGrid::logicalPixelOf(from), ratio);
                const long last =
                    PixelGrid::deviceEdgeOf(PixelGrid::logicalPixelOf(to) + 1, ratio) - 1;
                return twips(first + pick(int(last - first + 1)));
            };
            return {within(part.x1, part.x2), within(part.y1, part.y2)};
        }
        }
    }

    std::mt19937 random;
};

TEST_P(PixelTruthTest, EveryDevicePixelShowsTheCardAPressFinds) {
    const qreal ratio = GetParam();
    const char* configured = std::getenv("SKELLOW_PROPERTY_EVENTS");
    const int eventsPerGame = configured ? std::atoi(configured) : 250;
    MessageRecorder messages;
    DevicePixelTruth truth;
    std::size_t laid = 0, checked = 0;
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        random.seed(seed + std::uint32_t(ratio * 100));
        RetainedImage surface(inside, ratio, QColor(212, 208, 200), Qt::black, frame);
        MainMod::setUpGame(surface,
                           {CardSize(int(seed % 3)), 1 + int(seed % 4),
                            seed % 3 ? FaceDir::Up : FaceDir::Down, DeckType(1 + int(seed % 8)),
                            SortOrder(int(seed / 2) % 6), seed % 2 == 0});
        const TableInvariants invariants;
        TablePointer pointer(MainMod::game());
        pointer.goHome();
        int held = 0;
        for (int event = 0; event < eventsPerGame; ++event) {
            const auto at = somewhere(ratio);
            const auto button = std::array{PointerButton::Left, PointerButton::Left,
                                           PointerButton::Right, PointerButton::Middle}[pick(4)];
            const std::size_t seen = messages.messages.size();
            switch (pick(7)) {
            case 0:
            case 1:
                // A press of a held button comes after its release, as the toolkit has it.
                if (held & int(button))
                    pointer.pointerReleased(button, held &= ~int(button), at.x, at.y);
                pointer.pointerPressed(button, held |= int(button), at.x, at.y);
                break;
            case 2:
            case 3:
                pointer.pointerMoved(held, at.x, at.y);
                break;
            case 4:
                pointer.pointerReleased(button, held &= ~int(button), at.x, at.y);
                break;
            default:
                pointer.keyPressed(TableKey(pick(int(TableKey::Turn) + 1)), pick(4) == 0);
                break;
            }
            // A message box shown while a button is held takes that button's release.
            if (messages.messages.size() > seen) held = 0;
            ASSERT_EQ(invariants.check(), std::nullopt) << "seed " << seed << " event " << event;
            const auto misdrawn = truth.fault(tracker(), surface);
            ASSERT_EQ(misdrawn, std::nullopt) << "seed " << seed << " event " << event;
            checked += !tracker().moveInProg();
        }
        laid += std::size_t(MainMod::numPileCards());
        MainMod::resetGame();
    }
    EXPECT_GT(laid, 0u) << "the random player must really lay cards on the corner piles";
    EXPECT_GT(checked, 0u);
}

INSTANTIATE_TEST_SUITE_P(Ratios, PixelTruthTest, testing::Values(1.0, 1.25, 1.5, 2.0),
                         [](const auto& info) {
                             return "Ratio" + std::to_string(int(info.param * 100));
                         });

} // namespace
