// Random real mouse input on the table window: every button, double clicks, moves far beyond
// the window, releases of buttons never pressed; and the table's keys among them, mid-drag too.
// After every event no card is lost or doubled, every pile card is still on the table, every
// corner pile is legal, the current card is where its index says, and, with no drag in
// progress, the window's kept image is the table's cards painted afresh in stacking order.

#include "reliability/WindowPlay.h"

#include "support/FixedRandom.h"
#include "support/FreshRepaint.h"
#include "support/TableInvariants.h"

#include <QMouseEvent>

#include <array>
#include <cstdlib>
#include <random>
#include <tuple>

namespace {

class ChaosTest : public WindowPlay, public testing::WithParamInterface<std::tuple<int, bool>> {
protected:
    // Mostly at cards and piles, so that cards really travel; else anywhere, far off too.
    QPoint somewhere() {
        const auto& cards = tracker().cards();
        const int width = table().width(), height = table().height();
        switch (pick(10)) {
        case 0:
            return {pick(width + 400) - 200, pick(height + 400) - 200};
        case 1:
            return {pick(6001) - 3000, pick(6001) - 3000};
        case 2: {
            // At and around the drag margin inside the right and bottom edges.
            const int margin = CardTracker::dragMargin / twipsPerPixel;
            return {width - margin + pick(9) - 4, height - margin + pick(9) - 4};
        }
        case 3:
            return last + QPoint(pick(41) - 20, pick(41) - 20);
        default: {
            const auto& card = *cards[std::size_t(pick(int(cards.size())))];
            return visiblePixelOf(card).value_or(centreOf(card));
        }
        }
    }

    Qt::MouseButton button() {
        return std::array{Qt::LeftButton, Qt::LeftButton, Qt::RightButton,
                          Qt::MiddleButton}[std::size_t(pick(4))];
    }

    Qt::KeyboardModifiers shift() { return pick(8) == 0 ? Qt::ShiftModifier : Qt::NoModifier; }

    int pick(int n) { return int(random() % std::uint32_t(n)); }

    // One of the table's keys, now and then with Shift; Enter would end the program.
    void pressKey() {
        static constexpr std::array keys{
            Qt::Key_Left,   Qt::Key_Right, Qt::Key_Up,   Qt::Key_Down, Qt::Key_Home,  Qt::Key_End,
            Qt::Key_1,      Qt::Key_2,     Qt::Key_3,    Qt::Key_4,    Qt::Key_Space, Qt::Key_Space,
            Qt::Key_Escape, Qt::Key_F,     Qt::Key_Menu, Qt::Key_F10};
        QTest::keyClick(&table(), keys[std::size_t(pick(int(keys.size())))], shift());
    }

    // With a button held the test library sends the move itself; without, it would only move
    // the cursor, so the move the toolkit reports while hovering is sent here.
    void move(QPoint at) {
        if (held != Qt::NoButton) {
            QTest::mouseMove(&table(), at);
            return;
        }
        QMouseEvent hover(QEvent::MouseMove, at, table().mapToGlobal(at), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&table(), &hover);
    }

    std::mt19937 random;
    QPoint last;
    Qt::MouseButtons held;
};

TEST_P(ChaosTest, NoMouseInputLosesACard) {
    const auto [deck, inPile] = GetParam();
    const char* configured = std::getenv("SKELLOW_CHAOS_EVENTS");
    const int events = configured ? std::atoi(configured) : 2500;
    random.seed(std::uint32_t(deck * 2 + inPile));
    FixedRandom shuffle({0.61f, 0.13f, 0.88f, 0.42f, 0.05f, 0.77f, 0.29f, 0.95f, 0.5f});
    MainMod::startGame(CardSize(deck % 3), 1 + deck % 4, deck % 2 ? FaceDir::Up : FaceDir::Down,
                       DeckType(deck), SortOrder(deck % 6), inPile);
    const TableInvariants invariants;
    ASSERT_GT(invariants.deckSize(), 0u);
    PictureBox* surface = &table();

    for (int event = 0; event < events; ++event) {
        const QPoint at = somewhere();
        const Qt::MouseButton b = button();
        switch (pick(11)) {
        case 0:
        case 1:
            QTest::mousePress(surface, b, shift(), at);
            held |= b;
            break;
        case 2:
        case 3:
        case 4:
            move(at);
            break;
        case 5:
        case 6:
            // Held or not: a release may come without its press.
            QTest::mouseRelease(surface, b, shift(), at);
            held &= ~Qt::MouseButtons(b);
            break;
        case 7:
            QTest::mouseDClick(surface, b, shift(), at);
            held |= b;
            break;
        case 9:
        case 10:
            pressKey();
            break;
        default:
            QTest::mouseClick(surface, b, shift(), at);
            held &= ~Qt::MouseButtons(b);
            break;
        }
        last = at;
        const auto fault = invariants.check();
        ASSERT_EQ(fault, std::nullopt) << "event " << event;
        const auto misdrawn = FreshRepaint::fault(tracker(), surface->surface());
        ASSERT_EQ(misdrawn, std::nullopt) << "event " << event;
    }
    // Let go of everything, so that no button stays down for whatever runs next.
    for (const auto b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
        if (held & b) QTest::mouseRelease(surface, b, {}, last);
    EXPECT_EQ(invariants.check(), std::nullopt);
    EXPECT_EQ(programEnds, 0);
    EXPECT_TRUE(MainMod::tableWindowLoaded());
}

std::string configName(const testing::TestParamInfo<std::tuple<int, bool>>& info) {
    return "Deck" + std::to_string(std::get<0>(info.param)) +
           (std::get<1>(info.param) ? "InPile" : "Spread");
}

INSTANTIATE_TEST_SUITE_P(EveryDeckAndLayout, ChaosTest,
                         testing::Combine(testing::Range(1, 9), testing::Bool()), configName);

} // namespace
