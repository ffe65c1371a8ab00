// Random real input on the table window: every button, double clicks, moves far beyond the
// window, releases of buttons never pressed, the mouse at whole device pixels as the window
// system reports them; the table's keys among them, mid-drag too; and moves that one hand
// begins and the other carries on or ends. After every event no card is lost or doubled, every
// pile card is still on the table, every corner pile is legal, the current card is where its
// index says, and, with no drag in progress, the window's kept image is the table's cards
// painted afresh in stacking order, and at every device pixel of it the card painted last is
// the card a press there finds. The device pixel ratio is the one the process was started at
// (QT_SCALE_FACTOR).

#include "support/WindowTest.h"

#include "platform/PixelGrid.h"
#include "support/DevicePixelTruth.h"
#include "support/FixedRandom.h"
#include "support/TableInvariants.h"
#include "table/VisibleArea.h"

#include <QWindow>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <random>
#include <tuple>

namespace {

class ChaosTest : public TableWindowTest,
                  public testing::WithParamInterface<std::tuple<int, bool>> {
protected:
    qreal ratio() const { return table->devicePixelRatioF(); }
    QSize image() const { return table->surface().image().size(); }

    // A device pixel of the kept image: mostly one where a card shows, so that cards really
    // travel; else anywhere, far off and around the drag's margin too.
    QPoint somewhere() {
        const int width = image().width(), height = image().height();
        switch (pick(10)) {
        case 0:
            return {pick(width + 600) - 300, pick(height + 600) - 300};
        case 1:
            return {pick(8001) - 4000, pick(8001) - 4000};
        case 2: {
            const int margin = int(std::lround(CardTracker::dragMargin / twipsPerPixel * ratio()));
            return {width - margin + pick(9) - 4, height - margin + pick(9) - 4};
        }
        case 3:
            return last + QPoint(pick(61) - 30, pick(61) - 30);
        default:
            return onACard();
        }
    }

    // A device pixel of the visible part of some card, edges included.
    QPoint onACard() {
        const auto& cards = tracker().cards();
        const Card& card = *cards[std::size_t(pick(int(cards.size())))];
        const auto parts = VisibleArea::of(tracker(), card);
        if (parts.empty()) return last;
        const auto& part = parts[std::size_t(pick(int(parts.size())))];
        auto within = [&](int from, int to) {
            const long first = PixelGrid::deviceEdgeOf(PixelGrid::logicalPixelOf(from), ratio());
            const long end = PixelGrid::deviceEdgeOf(PixelGrid::logicalPixelOf(to) + 1, ratio());
            return int(first + pick(int(std::max(1L, end - first))));
        };
        return {within(part.x1, part.x2), within(part.y1, part.y2)};
    }

    Qt::MouseButton button() {
        return std::array{Qt::LeftButton, Qt::LeftButton, Qt::RightButton,
                          Qt::MiddleButton}[std::size_t(pick(4))];
    }

    Qt::KeyboardModifiers shift() { return pick(8) == 0 ? Qt::ShiftModifier : Qt::NoModifier; }

    int pick(int n) { return int(random() % std::uint32_t(n)); }

    // The mouse as the window system reports it: at the top-left corner of a device pixel of
    // the window, in its logical pixels, through the window's own event delivery.
    void mouse(QEvent::Type type, Qt::MouseButton b, QPoint device, int ms = 700) {
        QWindow* window = MainMod::tableWindow().windowHandle();
        const QPointF inner =
            QPointF(table->mapTo(&MainMod::tableWindow(), table->contentsRect().topLeft()));
        const QPointF at =
            (QPointF(std::lround(inner.x() * ratio()), std::lround(inner.y() * ratio())) +
             QPointF(device)) /
            ratio();
        if (type == QEvent::MouseButtonPress) held |= b;
        if (type == QEvent::MouseButtonRelease) held &= ~Qt::MouseButtons(b);
        qt_handleMouseEvent(window, at, window->mapToGlobal(at), held, b, type, modifiers(),
                            timestamp += ms);
        last = device;
    }
    void press(Qt::MouseButton b, QPoint at, int ms = 700) {
        // The window system reports no press of a button already down.
        if (held & b) mouse(QEvent::MouseButtonRelease, b, at);
        // A first press lands on the table, not on the window's buttons; with a button down
        // the table has the mouse wherever it goes.
        if (held == Qt::NoButton) at = onTheTable(at);
        mouse(QEvent::MouseButtonPress, b, at, ms);
    }
    // The nearest device pixel of the table, its frame included.
    QPoint onTheTable(QPoint device) const {
        const int frame = int(std::lround(table->frameWidth() * ratio()));
        const int right = int(std::lround(table->width() * ratio())) - frame - 1;
        const int bottom = int(std::lround(table->height() * ratio())) - frame - 1;
        return {std::clamp(device.x(), -frame, right), std::clamp(device.y(), -frame, bottom)};
    }
    void release(Qt::MouseButton b, QPoint at) { mouse(QEvent::MouseButtonRelease, b, at); }
    void move(QPoint at) { mouse(QEvent::MouseMove, Qt::NoButton, at); }
    void click(Qt::MouseButton b, QPoint at) {
        press(b, at);
        if (held & b) release(b, at);
    }
    void doubleClick(Qt::MouseButton b, QPoint at) {
        click(b, at);
        // The window makes the second press of a quick pair a double click.
        press(b, at, 20);
        if (held & b) release(b, at);
    }
    Qt::KeyboardModifiers modifiers() const { return mouseShift; }

    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(table, k, modifiers);
    }
    // One of the table's keys, now and then with Shift; Enter would end the program.
    void pressKey() {
        static constexpr std::array keys{
            Qt::Key_Left,   Qt::Key_Right, Qt::Key_Up,   Qt::Key_Down, Qt::Key_Home,  Qt::Key_End,
            Qt::Key_1,      Qt::Key_2,     Qt::Key_3,    Qt::Key_4,    Qt::Key_Space, Qt::Key_Space,
            Qt::Key_Escape, Qt::Key_F,     Qt::Key_Menu, Qt::Key_F10};
        key(keys[std::size_t(pick(int(keys.size())))], shift());
    }

    // One move, two hands: picked up by one, carried by either, and ended by either, or put
    // back with Esc.
    void mixedMove() {
        const bool byKeys = pick(2) == 0;
        if (byKeys)
            key(Qt::Key_Space);
        else
            press(Qt::LeftButton, onACard());
        for (int step = pick(4); step > 0; --step) {
            if (pick(2) == 0) {
                key(std::array{Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_1,
                               Qt::Key_2, Qt::Key_3, Qt::Key_4}[std::size_t(pick(8))],
                    shift());
            } else {
                move(last + QPoint(pick(201) - 100, pick(201) - 100));
            }
        }
        switch (pick(5)) {
        case 0:
            key(Qt::Key_Space);
            break;
        case 1:
            key(Qt::Key_Escape);
            break;
        case 2:
            click(button(), somewhere());
            break;
        default:
            if (held & Qt::LeftButton)
                release(Qt::LeftButton, last);
            else
                click(button(), last);
            break;
        }
    }

    std::mt19937 random;
    QPoint last;
    Qt::MouseButtons held;
    Qt::KeyboardModifiers mouseShift;
    int timestamp = 0;
};

TEST_P(ChaosTest, NoInputLosesACardOrShowsAnotherThanAPressFinds) {
    const auto [deck, inPile] = GetParam();
    const char* configured = std::getenv("SKELLOW_CHAOS_EVENTS");
    const int events = configured ? std::atoi(configured) : 2500;
    random.seed(std::uint32_t(deck * 2 + inPile));
    FixedRandom shuffle({0.61f, 0.13f, 0.88f, 0.42f, 0.05f, 0.77f, 0.29f, 0.95f, 0.5f});
    MainMod::startGame(CardSize(deck % 3), 1 + deck % 4, deck % 2 ? FaceDir::Up : FaceDir::Down,
                       DeckType(deck), SortOrder(deck % 6), inPile);
    table = &MainMod::tableWindow().picTable();
    const TableInvariants invariants;
    ASSERT_GT(invariants.deckSize(), 0u);
    ASSERT_TRUE(MainMod::tableWindow().windowHandle());
    DevicePixelTruth truth;

    for (int event = 0; event < events; ++event) {
        const QPoint at = somewhere();
        const Qt::MouseButton b = button();
        mouseShift = shift();
        const std::size_t seen = messages.messages.size();
        switch (pick(13)) {
        case 0:
        case 1:
            press(b, at);
            break;
        case 2:
        case 3:
        case 4:
            move(at);
            break;
        case 5:
        case 6:
            // Held or not: a release may come without its press.
            release(b, at);
            break;
        case 7:
            doubleClick(b, at);
            break;
        case 9:
        case 10:
            pressKey();
            break;
        case 11:
            mixedMove();
            break;
        default:
            click(b, at);
            break;
        }
        // A message box shown while a button is held takes that button's release: the table
        // never hears of it.
        if (messages.messages.size() > seen) held = Qt::NoButton;
        const auto fault = invariants.check();
        ASSERT_EQ(fault, std::nullopt) << "event " << event;
        const auto misdrawn = truth.fault(tracker(), table->surface());
        ASSERT_EQ(misdrawn, std::nullopt) << "event " << event;
    }
    // Let go of everything, so that no button stays down for whatever runs next.
    for (const auto b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
        if (held & b) release(b, last);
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
