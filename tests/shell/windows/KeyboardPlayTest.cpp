#include "support/WindowTest.h"

#include "packs/CardPack.h"
#include "support/CardNotation.h"
#include "support/Player.h"
#include "support/TableInvariants.h"

#include <QKeyEvent>
#include <QPushButton>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

using KeyboardFocusTest = TableWindowTest;

TEST_F(KeyboardFocusTest, TheTableHasTheFocusFirstAndNeverTakesEnter) {
    setUp(CardSize::Normal, DeckType::Standard, false);
    frmSkellow& window = MainMod::tableWindow();
    EXPECT_EQ(window.focusWidget(), table);
    std::vector<std::string> chain;
    for (QWidget* at = table; chain.size() < 5; at = at->nextInFocusChain())
        if (at->focusPolicy() & Qt::TabFocus) chain.push_back(at->objectName().toStdString());
    EXPECT_EQ(chain,
              (std::vector<std::string>{"picTable", "cmdExit", "cmdHelp", "cmdAbout", "picTable"}));
    // The label is empty until the first key, which names the place the pointer rests on
    // even where it stays there; Enter goes on to the window's default button, Exit.
    EXPECT_EQ(currentCardLabel(), "");
    QTest::keyClick(table, Qt::Key_Home);
    EXPECT_EQ(currentCardLabel(), "Two of Diamonds");
    QTest::keyClick(table, Qt::Key_Right);
    EXPECT_EQ(currentCardLabel(), "Two of Clubs");
    EXPECT_EQ(programEnds, 0);
    QTest::keyClick(table, Qt::Key_Return);
    EXPECT_EQ(programEnds, 1);
}

struct KeyCase {
    const char* what;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool autoRepeat;
    bool turns;
};

class TurnKeyTest : public TableWindowTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(TurnKeyTest, OnlyTheTurningKeysTurnTheCardUnderThePointer) {
    setUp(CardSize::Normal, DeckType::Standard, false);
    QTest::keyClick(table, Qt::Key_End);
    ASSERT_EQ(currentCardLabel(), "Ace of Spades");
    const Card& ace = *tracker().cards()[51];
    const QRect face(QPoint(ace.x1() / 15 + 2, ace.y1() / 15 + 2),
                     QPoint(ace.x2() / 15 - 2, ace.y2() / 15 - 2));
    const qreal ratio = table->devicePixelRatioF();
    auto picture = [&] {
        return table->surface().image().copy(QRect(face.topLeft() * ratio, face.size() * ratio));
    };
    const QImage before = picture();
    const KeyCase& c = GetParam();
    QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers, QString(), c.autoRepeat);
    QApplication::sendEvent(table, &press);
    EXPECT_EQ(picture() != before, c.turns);
    EXPECT_FALSE(tracker().moveInProg());
    EXPECT_EQ(programEnds, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TurnKeyTest,
    testing::Values(KeyCase{"F", Qt::Key_F, {}, false, true},
                    KeyCase{"Menu", Qt::Key_Menu, {}, false, true},
                    KeyCase{"ShiftF10", Qt::Key_F10, Qt::ShiftModifier, false, true},
                    KeyCase{"F10", Qt::Key_F10, {}, false, false},
                    KeyCase{"CtrlF", Qt::Key_F, Qt::ControlModifier, false, false},
                    KeyCase{"AltF", Qt::Key_F, Qt::AltModifier, false, false},
                    // Held down, F does not turn the card back and forth.
                    KeyCase{"FRepeated", Qt::Key_F, {}, true, false},
                    KeyCase{"SpaceRepeated", Qt::Key_Space, {}, true, false}),
    [](const auto& info) { return std::string(info.param.what); });

// The window hands the pointer every button it holds: a click lets a card the keys carry go
// where it lies, and a drag whose release a message box took ends with the next move.
TEST_F(KeyboardFocusTest, MouseAndKeysEndOneCarryOnce) {
    setUp(CardSize::Normal, DeckType::Standard, false);
    const QPoint rest = pixelOf(4500, 4500);
    hover(table, rest);
    QTest::keyClick(table, Qt::Key_Home);
    QTest::keyClick(table, Qt::Key_Space);
    QTest::keyClick(table, Qt::Key_1);
    QTest::mouseClick(table, Qt::LeftButton, {}, rest);
    ASSERT_TRUE(MainMod::pileTopLeft->seeTopCard());
    EXPECT_EQ(MainMod::pileTopLeft->seeTopCard()->getStr(), "Two of Diamonds");
    EXPECT_FALSE(tracker().moveInProg());

    // The Ace dragged over the empty top-right pile and beyond the margin is refused there.
    const Card& ace = **std::find_if(tracker().cards().begin(), tracker().cards().end(),
                                     [](const auto& c) { return notationOf(*c) == "AS"; });
    const Card& corner = *tracker().pileCardOf(*MainMod::pileTopRight);
    const QPoint grip = *visiblePixelOf(ace);
    QTest::mousePress(table, Qt::LeftButton, {}, grip);
    QTest::mouseMove(table, grip + pixelOf(float(corner.x1()), float(corner.y1())) -
                                pixelOf(float(ace.x1()), float(ace.y1())));
    const std::pair over(ace.x1(), ace.y1());
    QTest::mouseMove(table, QPoint(table->width() + 40, grip.y()));
    ASSERT_EQ(messages.messages.size(), 1u);
    ASSERT_TRUE(tracker().moveInProg());
    hover(table, rest); // no button is held: the box took the release
    EXPECT_FALSE(tracker().moveInProg());
    EXPECT_EQ(std::pair(ace.x1(), ace.y1()), over);
    QTest::mouseRelease(table, Qt::LeftButton, {}, rest);
    EXPECT_EQ(messages.messages.size(), 1u);
}

// A whole game with keys alone: each card in turn, lowest first, is found by stepping through
// the table from the top-left corner, picked up with Space, carried over its suit's corner by
// digit and dropped with Space; jokers go last. A card still in the deck's pile is uncovered
// by carrying the cards above it with the arrows to rows of their own above and below it.
class KeyboardGameTest : public TableWindowTest,
                         public testing::WithParamInterface<std::tuple<DeckType, bool>> {
protected:
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(table, k, modifiers);
        ++keys;
        if (!fault) fault = invariants->check();
    }
    void repeat(Qt::Key k, int times) {
        for (int i = 0; i < times; ++i)
            key(k);
    }
    bool find(const std::string& name) {
        key(Qt::Key_1);
        for (int i = 0; i < 120 && currentCardLabel().toStdString() != name; ++i)
            key(Qt::Key_Right);
        return currentCardLabel().toStdString() == name;
    }

    std::optional<TableInvariants> invariants;
    std::optional<std::string> fault;
    int keys = 0;
};

TEST_P(KeyboardGameTest, PlayedToTheWinWithKeysAlone) {
    const auto [deck, inPile] = GetParam();
    setUp(CardSize::Small, deck, inPile);
    invariants.emplace();
    const std::size_t size = invariants->deckSize();
    const bool jokers = deck == DeckType::StandardWithJokers;
    const std::int32_t lowest = jokers ? rank::two : rank::nine;
    std::vector<std::string> wanted;
    for (std::int32_t r = lowest; r <= rank::ace; ++r)
        for (std::int32_t s = suit::diamond; s <= suit::spade; ++s) {
            Card c;
            c.setRankAndSuit(r, s);
            wanted.push_back(c.getStr());
        }
    if (jokers) wanted.insert(wanted.end(), 2, "Joker");
    ASSERT_EQ(wanted.size(), size);

    const Qt::Key corners[] = {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4};
    int setAside = 0;
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        const std::string& name = wanted[i];
        const std::size_t corner = name == "Joker" ? 0 : i % 4;
        if (inPile) {
            // Off the deck's pile until the card wanted is its top one, or lies aside.
            for (key(Qt::Key_Home); currentCardLabel().toStdString() != "Pile (" + name + ")";
                 key(Qt::Key_Home)) {
                if (currentCardLabel() == "Pile (empty)") break;
                key(Qt::Key_Space);
                const int row = setAside / 27, column = setAside % 27;
                repeat(row == 0 ? Qt::Key_Up : Qt::Key_Down, 15);
                repeat(Qt::Key_Left, 13);
                repeat(Qt::Key_Right, column);
                key(Qt::Key_Space);
                ++setAside;
                ASSERT_FALSE(fault) << *fault << " after key " << keys;
            }
            if (currentCardLabel().toStdString() != "Pile (" + name + ")") {
                ASSERT_TRUE(find(name)) << name << " is nowhere";
            }
        } else {
            ASSERT_TRUE(find(name)) << name << " is nowhere";
        }
        key(Qt::Key_Space);
        key(corners[corner]);
        key(Qt::Key_Space);
        ASSERT_FALSE(fault) << *fault << " after key " << keys;
        const std::shared_ptr<CardPack> piles[] = {MainMod::pileTopLeft, MainMod::pileTopRight,
                                                   MainMod::pileBottomLeft,
                                                   MainMod::pileBottomRight};
        const auto laid = piles[corner]->seeTopCard();
        ASSERT_TRUE(laid && laid->getStr() == name) << name << " did not reach its corner";
        EXPECT_EQ(currentCardLabel().toStdString(), "Pile (" + name + ")");
    }
    EXPECT_EQ(messages.messages,
              (std::vector<MessageRecorder::Message>{{"CONGRATULATIONS!", "YOU WIN"}}));
    EXPECT_EQ(MainMod::numPileCards(), std::int16_t(size));
    EXPECT_EQ(programEnds, 0);
}

INSTANTIATE_TEST_SUITE_P(
    DecksAndLayouts, KeyboardGameTest,
    testing::Combine(testing::Values(DeckType::Deck24, DeckType::StandardWithJokers),
                     testing::Bool()),
    [](const auto& info) {
        return std::string(std::get<0>(info.param) == DeckType::Deck24 ? "Deck24" : "Jokers") +
               (std::get<1>(info.param) ? "InPile" : "Spread");
    });

} // namespace
