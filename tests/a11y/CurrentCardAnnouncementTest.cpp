// Qt hands accessibility events to a listener only while an assistive technology bridge is
// active, which the offscreen platform never is; these tests run on a private X screen with
// Qt's AT-SPI bridge switched on (see desktop.py).

#include "support/WindowTest.h"

#include "support/CardNotation.h"

#include <QAccessible>
#include <QCursor>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace {

// Every accessibility event Qt sends while a test listens.
std::vector<std::pair<QObject*, QAccessible::Event>> heard;
void hear(QAccessibleEvent* event) {
    heard.emplace_back(event->object(), event->type());
}

class CurrentCardAnnouncementTest : public TableWindowTest {
public:
    CurrentCardAnnouncementTest() {
        // Out of the way, so that only the test's own pointer moves reach the table.
        QCursor::setPos(0, 0);
        setUp(CardSize::Normal, DeckType::Standard, false);
        label = &control<QLabel>(MainMod::tableWindow(), "lblCurrentCard");
    }

    // Listens with Qt's own delivery stood aside; the previous listener comes back after.
    void SetUp() override {
        ASSERT_TRUE(QTest::qWaitFor([] { return QAccessible::isActive(); }, 20000))
            << "Qt's accessibility bridge did not come up";
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&MainMod::tableWindow()));
        QCoreApplication::processEvents();
        previous = QAccessible::installUpdateHandler(hear);
        listening = true;
        heard.clear();
    }
    void TearDown() override {
        if (listening) QAccessible::installUpdateHandler(previous);
    }

    int heardOfLabel(QAccessible::Event type) const {
        return int(std::count(heard.begin(), heard.end(),
                              std::pair<QObject*, QAccessible::Event>(label, type)));
    }
    QPoint pointAt(const char* notation) const {
        for (const auto& card : tracker().cards())
            if (card->visible() == Visibility::Single && notationOf(*card) == notation)
                return *visiblePixelOf(*card);
        throw std::runtime_error(std::string("not on the table: ") + notation);
    }
    QString nameOfLabel() const {
        return QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name);
    }

    QLabel* label = nullptr;
    QAccessible::UpdateHandler previous = nullptr;
    bool listening = false;
};

TEST_F(CurrentCardAnnouncementTest, EachChangeOfTheCardIsAnnouncedOnce) {
    // Pointer steps over the table and what the label reads after each.
    const QPoint openTable(300, 330);
    const struct {
        const char* what;
        std::function<QPoint()> where;
        const char* text;
        bool press;
    } steps[] = {
        {"hover a card", [&] { return pointAt("2D"); }, "Two of Diamonds", false},
        {"same card, another pixel", [&] { return pointAt("2D") + QPoint(1, 1); },
         "Two of Diamonds", false},
        {"press on it", [&] { return pointAt("2D") + QPoint(1, 1); }, "Two of Diamonds", true},
        {"another card", [&] { return pointAt("AS"); }, "Ace of Spades", false},
        {"open table", [&] { return openTable; }, "None", false},
        {"more open table", [&] { return openTable + QPoint(2, 0); }, "None", false},
        {"press on an empty pile", [] { return QPoint(20, 20); }, "Pile (empty)", true},
        {"back to a card", [&] { return pointAt("AS"); }, "Ace of Spades", false},
    };
    int changes = 0;
    QString last = label->text();
    for (const auto& step : steps) {
        const QPoint at = step.where();
        // On a real screen the pointer is moved by the X server, and its move comes back as
        // an event; a press goes where the pointer is, as a hand's would.
        QTest::mouseMove(table, at);
        ASSERT_TRUE(QTest::qWaitFor([&] { return label->text() == step.text; }, 5000))
            << step.what << ": the label reads " << label->text().toStdString();
        if (step.press) {
            QTest::mousePress(table, Qt::MiddleButton, {}, at);
            QTest::mouseRelease(table, Qt::MiddleButton, {}, at);
        }
        ASSERT_EQ(label->text(), step.text) << step.what;
        if (last != step.text) ++changes;
        last = step.text;
        EXPECT_EQ(heardOfLabel(QAccessible::NameChanged), changes) << step.what;
        EXPECT_EQ(nameOfLabel(), step.text) << step.what;
    }
    EXPECT_EQ(changes, 5);
}

TEST_F(CurrentCardAnnouncementTest, TheLabelFollowsTheKeyboardPointerOnceAStep) {
    const struct {
        Qt::Key key;
        const char* text;
    } steps[] = {
        {Qt::Key_Right, "Two of Clubs"},   {Qt::Key_Left, "Two of Diamonds"},
        {Qt::Key_Left, "Pile (empty)"}, // the top right corner
        {Qt::Key_Left, "Pile (empty)"}, // the top left corner: the same name
        {Qt::Key_Home, "Two of Diamonds"}, {Qt::Key_End, "Ace of Spades"},
        {Qt::Key_End, "Ace of Spades"}, // already there
        {Qt::Key_4, "Pile (empty)"},       {Qt::Key_Up, "Ace of Spades"},
    };
    int changes = 0;
    QString last = label->text();
    for (const auto& step : steps) {
        QTest::keyClick(table, step.key);
        QCoreApplication::processEvents();
        ASSERT_EQ(label->text(), step.text) << "key " << step.key;
        if (last != step.text) ++changes;
        last = step.text;
        EXPECT_EQ(heardOfLabel(QAccessible::NameChanged), changes) << "key " << step.key;
        EXPECT_EQ(nameOfLabel(), step.text) << "key " << step.key;
    }
    EXPECT_EQ(changes, 7);
}

} // namespace
