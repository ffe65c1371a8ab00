#include "support/WindowTest.h"

#include "packs/CardPack.h"
#include "platform/MessageBox.h"
#include "support/CardNotation.h"
#include "support/FreshRepaint.h"
#include "support/Player.h"

#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>
#include <memory>
#include <string>

namespace {

std::shared_ptr<Card> dealt(const CardTracker& tracker, const char* notation) {
    for (const auto& card : tracker.cards())
        if (card->visible() == Visibility::Single && notationOf(*card) == notation) return card;
    throw std::runtime_error(std::string("not on the table: ") + notation);
}

class SpreadTableTest : public TableWindowTest {
public:
    SpreadTableTest() { setUp(CardSize::Normal, DeckType::Standard, false); }

    // Where to point at a dealt card so that it is the one found.
    QPoint pointAt(const char* notation) const {
        return *visiblePixelOf(*dealt(tracker(), notation));
    }
    // Open table: below the second row of cards, between the bottom piles.
    const QPoint openTable{300, 330};

protected:
    static QPoint pileCentre(const std::shared_ptr<CardPack>& pile) {
        for (const auto& card : MainMod::tableTracker->cards())
            if (card->pack() == pile) return centreOf(*card);
        throw std::runtime_error("corner pile not on the table");
    }
    QImage tableImage() const { return table->surface().image().copy(); }
};

struct Spot {
    const char* what;
    QPoint (*where)(const SpreadTableTest&);
    const char* label;
};

class LabelTest : public SpreadTableTest, public testing::WithParamInterface<Spot> {};

TEST_P(LabelTest, HoverAndEveryButtonNameWhatIsUnderThePointer) {
    const QPoint at = GetParam().where(*this);
    hover(table, at);
    EXPECT_EQ(currentCardLabel(), GetParam().label) << "hover";
    EXPECT_EQ(tracker().curCard() != nullptr, std::string(GetParam().label) != "None");

    int nudge = 0;
    for (const auto button : {Qt::MiddleButton, Qt::LeftButton}) {
        // Away to open table first, so that the press alone names the spot.
        hover(table, openTable + QPoint(++nudge, 0));
        ASSERT_EQ(currentCardLabel(), "None");
        QTest::mousePress(table, button, {}, at);
        EXPECT_EQ(currentCardLabel(), GetParam().label) << "press of button " << button;
        // Only a left press on a card starts a drag; an empty pile has nothing to drag.
        const std::string label = GetParam().label;
        const bool onCard = label != "None" && label.rfind("Pile", 0) != 0;
        EXPECT_EQ(tracker().moveInProg(), button == Qt::LeftButton && onCard);
        QTest::mouseRelease(table, button, {}, at);
        EXPECT_FALSE(tracker().moveInProg());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Spots, LabelTest,
    testing::Values(Spot{"OpenTable", [](const SpreadTableTest& t) { return t.openTable; }, "None"},
                    Spot{"EmptyPile", [](const SpreadTableTest&) { return QPoint(20, 20); },
                         "Pile (empty)"},
                    Spot{"FirstCard", [](const SpreadTableTest& t) { return t.pointAt("2D"); },
                         "Two of Diamonds"},
                    Spot{"LastCard", [](const SpreadTableTest& t) { return t.pointAt("AS"); },
                         "Ace of Spades"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(SpreadTableTest, RightPressTurnsACardOverAndNothingElse) {
    const auto ace = dealt(tracker(), "AS");
    const QPoint at = pointAt("AS");
    const QImage faceUp = tableImage();
    const qreal ratio = table->surface().devicePixelRatio();
    const QRect aceRect(
        QPointF(ace->x1() / 15.0 * ratio, ace->y1() / 15.0 * ratio).toPoint(),
        QPointF((ace->x2() + 1) / 15.0 * ratio, (ace->y2() + 1) / 15.0 * ratio).toPoint());
    // The corner piles lie above every dealt card and are painted again over it; the smoothed
    // ends of their empty-pile marks may darken by a shade just outside them.
    auto besideAPile = [&](int x, int y) {
        for (const auto& card : tracker().cards()) {
            if (card->visible() != Visibility::Pile) continue;
            const QRect pile(int(card->x1() / 15.0 * ratio) - 2, int(card->y1() / 15.0 * ratio) - 2,
                             int((card->x2() - card->x1()) / 15.0 * ratio) + 5,
                             int((card->y2() - card->y1()) / 15.0 * ratio) + 5);
            if (pile.contains(x, y)) return true;
        }
        return false;
    };
    auto changedElsewhere = [&](const QImage& before, const QImage& after) {
        int changed = 0;
        for (int y = 0; y < before.height(); ++y)
            for (int x = 0; x < before.width(); ++x)
                if (before.pixel(x, y) != after.pixel(x, y) && !aceRect.contains(x, y) &&
                    !besideAPile(x, y))
                    ++changed;
        return changed;
    };

    QTest::mouseClick(table, Qt::RightButton, {}, at);
    EXPECT_EQ(currentCardLabel(), "Ace of Spades");
    const QImage turned = tableImage();
    EXPECT_NE(turned.copy(aceRect), faceUp.copy(aceRect)) << "the back shows";
    EXPECT_EQ(changedElsewhere(faceUp, turned), 0);

    QTest::mouseClick(table, Qt::RightButton, {}, at);
    const QImage turnedBack = tableImage();
    EXPECT_EQ(turnedBack.copy(aceRect), faceUp.copy(aceRect)) << "face up again";
    EXPECT_EQ(changedElsewhere(faceUp, turnedBack), 0);

    // Open table and piles cannot be turned over.
    QTest::mouseClick(table, Qt::RightButton, {}, openTable);
    EXPECT_EQ(currentCardLabel(), "None");
    QTest::mouseClick(table, Qt::RightButton, {}, QPoint(20, 20));
    EXPECT_EQ(currentCardLabel(), "Pile (empty)");
    EXPECT_EQ(changedElsewhere(turnedBack, tableImage()), 0);
    EXPECT_EQ(tableImage().copy(aceRect), faceUp.copy(aceRect));
}

// The window system hands on the second press of a double click as a double click of its own:
// the table takes it as the press it is, and turns the card back or picks it up again.
TEST_F(SpreadTableTest, TheSecondClickOfADoubleClickIsAPress) {
    const auto ace = dealt(tracker(), "AS");
    const QPoint at = pointAt("AS");
    QTest::mouseClick(table, Qt::RightButton, {}, at);
    ASSERT_EQ(ace->faceDir(), FaceDir::Down);
    QTest::mouseDClick(table, Qt::RightButton, {}, at);
    QTest::mouseRelease(table, Qt::RightButton, {}, at);
    EXPECT_EQ(ace->faceDir(), FaceDir::Up) << "turned back by the second press";

    QTest::mouseClick(table, Qt::LeftButton, {}, at);
    hover(table, openTable);
    ASSERT_EQ(currentCardLabel(), "None");
    QTest::mouseDClick(table, Qt::LeftButton, {}, at);
    EXPECT_TRUE(tracker().moveInProg()) << "picked up by the second press";
    EXPECT_EQ(currentCardLabel(), "Ace of Spades");
    QTest::mouseRelease(table, Qt::LeftButton, {}, at);
    EXPECT_FALSE(tracker().moveInProg());
}

TEST_F(SpreadTableTest, ADealtCardDraggedOntoACornerPileIsLaidThere) {
    const auto two = dealt(tracker(), "2D");
    const QPoint from = pointAt("2D");
    const QPoint to = pileCentre(MainMod::pileTopLeft);
    QTest::mousePress(table, Qt::LeftButton, {}, from);
    // Over other cards on the way; the label keeps what was pressed.
    QTest::mouseMove(table, pointAt("KS"));
    QTest::mouseMove(table, to);
    EXPECT_EQ(currentCardLabel(), "Two of Diamonds");
    QTest::mouseRelease(table, Qt::LeftButton, {}, to);

    ASSERT_EQ(MainMod::pileTopLeft->numCards(), 1);
    EXPECT_EQ(MainMod::pileTopLeft->seeTopCard(), two);
    EXPECT_EQ(std::count(tracker().cards().begin(), tracker().cards().end(), two), 0);
    EXPECT_EQ(tracker().cards().size(), 55u);
    EXPECT_TRUE(messages.messages.empty());

    hover(table, to);
    EXPECT_EQ(currentCardLabel(), "Pile (Two of Diamonds)");
}

TEST_F(SpreadTableTest, ARefusedDropLeavesTheCardWhereItWasDropped) {
    const auto three = dealt(tracker(), "3D");
    const QPoint from = pointAt("3D");
    const QPoint to = pileCentre(MainMod::pileBottomRight);
    const int x1 = three->x1(), y1 = three->y1();
    drag(from, to);

    EXPECT_EQ(messages.messages,
              (std::vector<MessageRecorder::Message>{
                  {"You must play the lowest ranking card, a Two", "Invalid Move!"}}));
    EXPECT_EQ(MainMod::pileBottomRight->numCards(), 0);
    EXPECT_EQ(tracker().cards().back(), three) << "on top of the table";
    EXPECT_EQ(three->x1(), x1 + (to.x() - from.x()) * twipsPerPixel);
    EXPECT_EQ(three->y1(), y1 + (to.y() - from.y()) * twipsPerPixel);
    EXPECT_FALSE(tracker().moveInProg());
}

TEST_F(SpreadTableTest, TheTableFollowsTheDragBeyondItsEdges) {
    const auto four = dealt(tracker(), "4D");
    const QPoint from = pointAt("4D");
    const std::pair dealtAt(four->x1(), four->y1());
    QTest::mousePress(table, Qt::LeftButton, {}, from);
    QTest::mouseMove(table, from + QPoint(30, 40));
    const std::pair lastPlace(four->x1(), four->y1());
    ASSERT_EQ(lastPlace,
              std::pair(dealtAt.first + 30 * twipsPerPixel, dealtAt.second + 40 * twipsPerPixel));
    // Past the right edge and beyond the window itself the card stays where it last lay, and
    // the release out there still ends the drag.
    const QPoint outside(table->width() + 60, from.y());
    QTest::mouseMove(table, outside);
    EXPECT_EQ(std::pair(four->x1(), four->y1()), lastPlace);
    QTest::mouseRelease(table, Qt::LeftButton, {}, outside);
    EXPECT_FALSE(tracker().moveInProg());
    EXPECT_EQ(std::pair(four->x1(), four->y1()), lastPlace);
    EXPECT_EQ(tracker().cards().back(), four);
    EXPECT_TRUE(messages.messages.empty());
}

// The table's sunken frame lies inside its laid-out size: the surface still measures 9015 by
// 6015 twips for dragging and the corner piles, which fit within the frame, and the pointer
// counts from the frame's inner corner.
TEST_F(SpreadTableTest, TheFrameLiesAroundTheSurfaceWithinTheTablesSize) {
    EXPECT_NE(table->frameStyle(), QFrame::NoFrame);
    const QRect inside = table->contentsRect();
    ASSERT_GT(inside.left(), 0);
    EXPECT_EQ(table->surface().width(), 9015.0f);
    EXPECT_EQ(table->surface().height(), 6015.0f);
    EXPECT_EQ(table->surface().logicalSize(), inside.size());
    for (const auto& card : tracker().cards()) {
        if (card->visible() != Visibility::Pile) continue;
        EXPECT_LT(card->x2() / twipsPerPixel, inside.width()) << "a corner pile under the frame";
        EXPECT_LT(card->y2() / twipsPerPixel, inside.height()) << "a corner pile under the frame";
    }

    // On the frame, just outside the top-left pile, and on the pile's first pixel inside it.
    auto hover = [this](QPoint at) {
        QMouseEvent move(QEvent::MouseMove, at, table->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(table, &move);
    };
    hover(inside.topLeft() - QPoint(1, 1));
    EXPECT_EQ(currentCardLabel(), "None");
    hover(inside.topLeft());
    EXPECT_EQ(currentCardLabel(), "Pile (empty)");
    // The frame is drawn: the table's colour stops short of the widget's edge on every side.
    table->show();
    QCoreApplication::processEvents();
    const QImage shown = table->grab().toImage();
    const QColor back = table->palette().color(QPalette::Button);
    const QPoint middle = table->rect().center();
    for (const QPoint edge : {QPoint(0, middle.y()), QPoint(table->width() - 1, middle.y()),
                              QPoint(middle.x(), 0), QPoint(middle.x(), table->height() - 1)})
        EXPECT_NE(shown.pixelColor(edge * shown.devicePixelRatio()), back)
            << edge.x() << "," << edge.y();
}

TEST_F(SpreadTableTest, EnterExitsButEscDoesNot) {
    frmSkellow& window = MainMod::tableWindow();
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_EQ(programEnds, 0);
    EXPECT_TRUE(window.isVisible());
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_EQ(programEnds, 1);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(SpreadTableTest, ExitAndTheCloseBoxEndTheProgram) {
    click(control(MainMod::tableWindow(), "cmdExit"));
    EXPECT_EQ(programEnds, 1);
    flushDeletes();
    EXPECT_FALSE(MainMod::tableWindowLoaded());

    MainMod::tableWindow().show();
    ASSERT_TRUE(MainMod::tableWindow().close());
    EXPECT_EQ(programEnds, 2);
}

TEST_F(SpreadTableTest, WindowAsLaidOut) {
    frmSkellow& window = MainMod::tableWindow();
    EXPECT_EQ(window.windowTitle(), "Skellow");
    EXPECT_EQ(window.size(), QSize(635, 442));
    EXPECT_FALSE(window.windowIcon().isNull());
    EXPECT_EQ(table->geometry(), QRect(16, 8, 601, 401));
    EXPECT_EQ(control(window, "cmdExit").geometry(), QRect(576, 416, 41, 25));
    EXPECT_TRUE(control<QPushButton>(window, "cmdExit").isDefault());
    EXPECT_EQ(control<QPushButton>(window, "cmdHelp").shortcut(), QKeySequence("Alt+H"));
    EXPECT_EQ(control<QPushButton>(window, "cmdAbout").shortcut(), QKeySequence("Alt+A"));
    EXPECT_EQ(control<QPushButton>(window, "cmdExit").shortcut(), QKeySequence("Alt+X"));
    EXPECT_EQ(control(window, "cmdExit").nextInFocusChain()->objectName(), "cmdHelp");
    EXPECT_EQ(control(window, "cmdHelp").nextInFocusChain()->objectName(), "cmdAbout");
    EXPECT_EQ(currentCardLabel(), "") << "empty until the pointer comes over the table";
}

// The rules speak before the drop is painted: their message opens over the cards as they lie,
// the dropped card on top where it was let go, not over the drag's outlines.
TEST_F(TableWindowTest, TheRulesMessagesOpenOverTheCardsAsTheyLie) {
    struct Inspector final : MessageBox {
        Inspector() { installMessageBox(this); }
        ~Inspector() override { installMessageBox(nullptr); }
        void show(const std::string&, const std::string& title) override {
            auto& surface = MainMod::tableWindow().picTable().surface();
            const auto fault = FreshRepaint::fault(*MainMod::tableTracker, surface, true);
            seen.push_back(title + ": " + fault.value_or("as the cards lie"));
        }
        std::vector<std::string> seen;
    } box;
    setUp(CardSize::Small, DeckType::Deck24, false);
    const auto deal = std::vector(tracker().cards().begin(), tracker().cards().begin() + 24);
    auto layOnItsPile = [&](const Card& card) {
        const auto pile = tracker().pileCardOf(*Player::cornerForSuit(card.suit()));
        drag(*visiblePixelOf(card), centreOf(*pile));
        return FreshRepaint::fault(tracker(), table->surface());
    };
    // A Ten on the Nine of Diamonds' empty pile is refused; then the game is played to the win.
    EXPECT_EQ(layOnItsPile(*deal[4]), std::nullopt);
    for (const auto& card : deal)
        ASSERT_EQ(layOnItsPile(*card), std::nullopt) << card->getStr();
    EXPECT_EQ(box.seen, (std::vector<std::string>{"Invalid Move!: as the cards lie",
                                                  "YOU WIN: as the cards lie"}));
}

} // namespace

// Return held down over the options dialog presses Play once; its repeats, which the keyboard
// sends on while it is held, go on to the table window as it opens and must not press its Exit.
TEST_F(WindowTest, AHeldReturnStartsTheGameAndDoesNotEndIt) {
    MainMod::Main();
    frmSkellowOptions& options = MainMod::optionsWindow();
    options.show();
    QTest::keyPress(&options, Qt::Key_Return);
    flushDeletes();
    ASSERT_TRUE(MainMod::tableWindowLoaded());
    frmSkellow& table = MainMod::tableWindow();
    for (int repeat = 0; repeat < 3; ++repeat) {
        QKeyEvent held(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(table.focusWidget() ? table.focusWidget() : &table, &held);
    }
    EXPECT_EQ(programEnds, 0) << "the table is still there to play";
    EXPECT_TRUE(table.isVisible());
    QTest::keyRelease(&table, Qt::Key_Return);
    QTest::keyClick(&table, Qt::Key_Return);
    EXPECT_EQ(programEnds, 1) << "pressed anew, Return presses Exit";
}
