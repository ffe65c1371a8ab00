// What a screen reader is told as the focus moves. It says what gets the focus, once for each
// object that gets it, and little else a Qt program tells it: the table's places, the
// position of the slider and every move at the table are told as the focus coming to a new
// child. Qt hands events to a listener only while its AT-SPI bridge is active, so these tests
// run on a private X screen with the bridge switched on (see desktop.py).

#include "platform/qt/QtMessageBox.h"
#include "shell/widgets/PictureBox.h"
#include "support/KeyboardFocus.h"
#include "support/WindowTest.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>

#include <vector>

namespace {

// A focus event as a screen reader takes it: which object, and what it reads of it.
struct Focus {
    QAccessible::Id id;
    QObject* object;
    QAccessibleInterface* parent;
    QString name;
    QString description;
    QAccessible::Role role;
    bool focused;
};
std::vector<Focus> heard;

void hear(QAccessibleEvent* event) {
    if (event->type() != QAccessible::Focus) return;
    QAccessibleInterface* face = event->accessibleInterface();
    if (!face) return;
    heard.push_back({QAccessible::uniqueId(face), face->object(), face->parent(),
                     face->text(QAccessible::Name), face->text(QAccessible::Description),
                     face->role(), bool(face->state().focused)});
}

// Listens with Qt's own delivery stood aside; the previous listener comes back after.
class Listening {
public:
    Listening() {
        EXPECT_TRUE(QTest::qWaitFor([] { return QAccessible::isActive(); }, 20000))
            << "Qt's accessibility bridge did not come up";
        previous_ = QAccessible::installUpdateHandler(hear);
        heard.clear();
    }
    ~Listening() { QAccessible::installUpdateHandler(previous_); }

private:
    QAccessible::UpdateHandler previous_ = nullptr;
};

class TableFocusTest : public TableWindowTest {
protected:
    TableFocusTest() {
        setUp(CardSize::Normal, DeckType::Standard, false);
        activate(MainMod::tableWindow());
    }
};

TEST_F(TableFocusTest, EveryKeyFocusesThePlaceAfreshAndTellsWhatHappened) {
    Listening listening;
    QAccessibleInterface* canvas = QAccessible::queryAccessibleInterface(table);
    const struct {
        Qt::Key key;
        const char* name;
        const char* news;
    } steps[] = {
        // The pointer already rests on the deck's first card: it is named all the same.
        {Qt::Key_Home, "Two of Diamonds", ""},
        {Qt::Key_Right, "Two of Clubs", ""},
        {Qt::Key_Left, "Two of Diamonds", ""},
        {Qt::Key_Space, "Two of Diamonds", "picked up"},
        {Qt::Key_2, "Two of Diamonds", "over the top-right pile"},
        {Qt::Key_1, "Two of Diamonds", "over the top-left pile"},
        {Qt::Key_Space, "Pile (Two of Diamonds)",
         "laid on the top-left pile, next the Three of Diamonds"},
        {Qt::Key_Home, "Two of Clubs", ""},
        {Qt::Key_Home, "Two of Clubs", ""}, // already there: said again
        {Qt::Key_F, "Two of Clubs", "face down"},
        {Qt::Key_Space, "Two of Clubs", "picked up, face down"},
        {Qt::Key_Escape, "Two of Clubs", "put back, face down"},
        {Qt::Key_2, "Pile (empty)", "any Two"},
        {Qt::Key_F, "Pile (empty)", "a pile does not turn over, any Two"},
        // How the table stands, where the pointer rests.
        {Qt::Key_S, "Pile (empty)",
         "51 cards on the table; top-left pile: Two of Diamonds, next the Three of Diamonds; "
         "top-right pile: empty, any Two; bottom-left pile: empty, any Two; bottom-right "
         "pile: empty, any Two"},
    };
    QAccessible::Id last = 0;
    for (const auto& step : steps) {
        heard.clear();
        press(step.key);
        ASSERT_EQ(heard.size(), 1u) << "key " << step.key;
        const Focus& focus = heard.front();
        EXPECT_EQ(focus.name, step.name) << "key " << step.key;
        // Named as the label names it; the label stays empty while the pointer has not moved.
        if (!currentCardLabel().isEmpty()) {
            EXPECT_EQ(focus.name, currentCardLabel());
        }
        EXPECT_EQ(focus.description, step.news) << "key " << step.key;
        EXPECT_EQ(focus.parent, canvas) << "of the table";
        EXPECT_EQ(focus.role, QAccessible::ListItem);
        EXPECT_TRUE(focus.focused);
        EXPECT_NE(focus.id, last) << "a new object, which a screen reader says";
        last = focus.id;
        QAccessibleInterface* current = canvas->focusChild();
        ASSERT_TRUE(current);
        EXPECT_EQ(QAccessible::uniqueId(current), focus.id);
        // It stands for the table's child at its place.
        QAccessibleInterface* place = canvas->child(canvas->indexOfChild(current));
        ASSERT_TRUE(place);
        EXPECT_EQ(place->text(QAccessible::Name), current->text(QAccessible::Name));
        EXPECT_EQ(place->rect(), current->rect());
    }
}

// A screen reader that looks up the object under the mouse at a button press takes the focus
// to it silently if it is focused, and then passes over the focus event that tells what the
// press did. The children are never focused: the focus rests on an object of its own.
TEST_F(TableFocusTest, TheChildrenAreThePlacesInReadingOrderAndNeverFocused) {
    Listening listening;
    press(Qt::Key_Right);
    QAccessibleInterface* canvas = QAccessible::queryAccessibleInterface(table);
    ASSERT_EQ(canvas->childCount(), 56);
    const char* const first[] = {"Pile (empty)", "Pile (empty)", "Two of Diamonds", "Two of Clubs"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(canvas->child(i)->text(QAccessible::Name), first[i]) << i;
    for (int i = 0; i < canvas->childCount(); ++i) {
        QAccessibleInterface* place = canvas->child(i);
        EXPECT_EQ(canvas->indexOfChild(place), i);
        EXPECT_EQ(place->parent(), canvas);
        // Where the card shows: the place found at its middle is the place itself.
        EXPECT_EQ(canvas->childAt(place->rect().center().x(), place->rect().center().y()), place)
            << place->text(QAccessible::Name).toStdString();
        EXPECT_FALSE(place->state().focused) << place->text(QAccessible::Name).toStdString();
    }
    QAccessibleInterface* focus = canvas->focusChild();
    ASSERT_TRUE(focus);
    EXPECT_EQ(focus->text(QAccessible::Name), "Two of Clubs");
    EXPECT_TRUE(focus->state().focused);
    EXPECT_EQ(canvas->indexOfChild(focus), 3);
}

TEST_F(TableFocusTest, TheMouseTellsOnlyWhatChanged) {
    Listening listening;
    std::shared_ptr<Card> clubs;
    for (const auto& card : tracker().cards())
        if (card->getStr() == "Two of Clubs") clubs = card;
    ASSERT_TRUE(clubs);
    const QPoint at = *visiblePixelOf(*clubs);
    QAccessibleInterface* canvas = QAccessible::queryAccessibleInterface(table);
    // Straight to the table: on a real screen the X server would move the pointer, later.
    Qt::MouseButtons held;
    const auto moveTo = [&](QPoint to) {
        QMouseEvent move(QEvent::MouseMove, to, table->mapToGlobal(to), Qt::NoButton, held, {});
        QApplication::sendEvent(table, &move);
    };
    // What a screen reader finds under the mouse as it handles the button: not the object the
    // press gave the focus to.
    const auto expectFoundApart = [&] {
        const QPoint global = table->mapToGlobal(at);
        QAccessibleInterface* found = canvas->childAt(global.x(), global.y());
        ASSERT_TRUE(found);
        EXPECT_FALSE(found->state().focused);
        EXPECT_NE(QAccessible::uniqueId(found), heard.back().id);
    };
    moveTo(at);
    ASSERT_EQ(heard.size(), 1u) << "another card";
    EXPECT_EQ(heard.front().name, "Two of Clubs");
    EXPECT_EQ(heard.front().description, "");
    moveTo(at + QPoint(1, 0));
    EXPECT_EQ(heard.size(), 1u) << "one more pixel of the same card tells nothing";
    heard.clear();
    QTest::mousePress(table, Qt::LeftButton, {}, at);
    held = Qt::LeftButton;
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard.front().description, "picked up");
    expectFoundApart();
    moveTo(at + QPoint(0, 1));
    EXPECT_EQ(heard.size(), 1u) << "a step that changes nothing";
    QTest::mouseRelease(table, Qt::LeftButton, {}, at + QPoint(0, 1));
    held = {};
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard.back().description, "laid on the table");
    QTest::mouseClick(table, Qt::RightButton, {}, at);
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard.back().name, "Two of Clubs");
    EXPECT_EQ(heard.back().description, "face down");
    expectFoundApart();
}

// Back at the table the reader hears where the pointer rests; the first time, the table
// introduces itself alone.
TEST_F(TableFocusTest, ComingBackToTheTableNamesThePlaceThePointerRestsOn) {
    Listening listening;
    QAccessibleInterface* canvas = QAccessible::queryAccessibleInterface(table);
    press(Qt::Key_Tab);
    press(Qt::Key_Tab, Qt::ShiftModifier);
    QCoreApplication::processEvents();
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back().object, table) << "not a place, before anything was said there";
    press(Qt::Key_Right);
    press(Qt::Key_Tab);
    heard.clear();
    press(Qt::Key_Tab, Qt::ShiftModifier);
    QCoreApplication::processEvents();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].object, table) << "the table first, as Qt tells it";
    EXPECT_EQ(heard[1].parent, canvas);
    EXPECT_EQ(heard[1].name, "Two of Clubs");
    EXPECT_EQ(heard[1].description, "");
}

// Keys 1 to 4 bring the pointer over a pile; a card left over it hides it from the pointer, and
// the pile is said all the same, and the card lying over it.
TEST_F(TableFocusTest, ACornerKeySaysThePileUnderACardLeftOverIt) {
    Listening listening;
    for (Qt::Key key : {Qt::Key_Home, Qt::Key_Space, Qt::Key_1, Qt::Key_Space})
        press(key);
    // A club on the diamonds is refused and left lying over the pile.
    for (Qt::Key key : {Qt::Key_Home, Qt::Key_Space, Qt::Key_1, Qt::Key_Space})
        press(key);
    ASSERT_EQ(messages.messages.size(), 1u);
    press(Qt::Key_Home);
    heard.clear();
    press(Qt::Key_1);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].name, "Pile (Two of Diamonds)");
    EXPECT_EQ(heard[0].description, "next the Three of Diamonds, under the Two of Clubs");
    const Card& pile = *tracker().pileCardOf(*MainMod::pileTopLeft);
    const QPoint corner = table->mapToGlobal(table->contentsRect().topLeft() +
                                             QPoint(pile.x1() / 15, pile.y1() / 15));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(table)->focusChild()->rect().topLeft(), corner)
        << "where the pile lies";
    EXPECT_EQ(currentCardLabel(), "Two of Clubs") << "the card a press there finds";
}

// The win's box opens before the last card lies on its pile, and takes the focus at once: a
// focus given at the table then is passed over. The box says where the card is laid as it is
// read, and the table, back, only what shows there now.
TEST_F(TableFocusTest, TheWinsBoxSaysTheLastCardLaidFirst) {
    Listening listening;
    const Qt::Key corners[] = {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4}; // by suit
    for (int played = 0; played < 51; ++played)
        for (Qt::Key key : {Qt::Key_Home, Qt::Key_Space, corners[played % 4], Qt::Key_Space})
            press(key);
    ASSERT_EQ(MainMod::numPileCards(), 51);
    ASSERT_TRUE(messages.messages.empty());
    press(Qt::Key_Home);
    press(Qt::Key_Space);
    press(Qt::Key_4);
    QtMessageBox realBox;
    installMessageBox(&realBox);
    QString boxName, boxTitle;
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_TRUE(box);
        boxName = QAccessible::queryAccessibleInterface(box)->text(QAccessible::Name);
        boxTitle = box->windowTitle();
        box->close();
    });
    press(Qt::Key_Space);
    installMessageBox(&messages);
    EXPECT_EQ(boxTitle, "YOU WIN") << "as it shows";
    EXPECT_EQ(boxName, "Ace of Spades, laid on the bottom-right pile. YOU WIN");
    activate(MainMod::tableWindow());
    QCoreApplication::processEvents();
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back().name, "Pile (Ace of Spades)");
    EXPECT_EQ(heard.back().description, "complete") << "laid, as the box said";
}

TEST(PictureBoxFocusTest, NewsWaitsUntilTheBoxHasTheFocusAgain) {
    QWidget window;
    auto* box = new PictureBox(&window, QAccessible::Canvas);
    box->setFocusPolicy(Qt::StrongFocus);
    box->setGeometry(0, 0, 200, 100);
    auto* other = new QPushButton(QStringLiteral("Other"), &window);
    other->move(0, 120);
    window.show();
    activate(window);
    other->setFocus();
    QCoreApplication::processEvents();
    box->setPlaces({{QStringLiteral("Ace of Spades"), QRect(10, 10, 40, 60)}}, 0);
    Listening listening;
    // A place only pointed at, as the mouse does, waits for nothing.
    box->announceCurrentPlace({});
    box->setFocus();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].object, box);
    other->setFocus();
    QCoreApplication::processEvents();
    heard.clear();
    // What happened, as while a message box has the focus.
    box->announceCurrentPlace(QStringLiteral("laid on the table"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(heard.empty());
    box->setFocus();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].object, box) << "the box first, as Qt tells it";
    EXPECT_EQ(heard[1].name, "Ace of Spades") << "then the place, with the news";
    EXPECT_EQ(heard[1].description, "laid on the table");
}

class OptionsFocusTest : public OptionsWindowTest {
protected:
    OptionsFocusTest() { activate(dialog()); }
    static QWidget& named(const char* name) { return control(dialog(), name); }
};

// Tab stops at the option that is on, and only it is told of.
TEST_F(OptionsFocusTest, TheFirstTabIntoAGroupTellsOfItsChosenOption) {
    Listening listening;
    const struct {
        Qt::KeyboardModifiers modifiers;
        const char* lands;
    } steps[] = {
        {Qt::NoModifier, "cmdExit"},
        {Qt::NoModifier, "optCardNormal"},
        {Qt::NoModifier, "sldBackDesign"},
        {Qt::NoModifier, "optNaturalOrder"},
        {Qt::NoModifier, "optFaceUp"},
        {Qt::NoModifier, "optLayoutSpread"},
        {Qt::NoModifier, "optDeckStandard"},
        {Qt::NoModifier, "cmdPlay"},
        {Qt::ShiftModifier, "optDeckStandard"},
    };
    for (const auto& step : steps) {
        heard.clear();
        press(Qt::Key_Tab, step.modifiers);
        ASSERT_EQ(heard.size(), 1u) << step.lands;
        EXPECT_EQ(heard.front().object, &named(step.lands)) << step.lands;
    }
    // Chosen by arrow, the new option is the one Tab comes back to.
    press(Qt::Key_Down);
    press(Qt::Key_Tab);
    heard.clear();
    press(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard.front().object, &named("optDeckStandardWithJokers"));
}

// A screen reader says a slider's value at each move, as a bare number, and nothing of a
// slider that offers none: the slider offers none, and its position is told in words, as the
// focus coming to a new child.
TEST_F(OptionsFocusTest, TheSliderTellsItsPositionInWords) {
    auto& slider = control<QSlider>(dialog(), "sldBackDesign");
    slider.setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    Listening listening;
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&slider);
    EXPECT_FALSE(face->valueInterface());
    QAccessible::Id last = 0;
    for (const auto& [key, words] :
         {std::pair(Qt::Key_Down, "2 of 4"), std::pair(Qt::Key_End, "4 of 4"),
          std::pair(Qt::Key_Up, "3 of 4")}) {
        heard.clear();
        press(key);
        ASSERT_EQ(heard.size(), 1u) << words;
        EXPECT_EQ(heard.front().name, words);
        EXPECT_EQ(heard.front().parent, face) << "a child of the slider";
        EXPECT_NE(heard.front().id, last) << "a new object, which a screen reader says";
        last = heard.front().id;
        EXPECT_EQ(face->text(QAccessible::Description), words) << "and the slider's description";
    }
}

} // namespace
