/*
 * Checks what assistive technology is told about the options dialog, the table window and the
 * About box, and that each can be worked from the keyboard. Names, roles, checked states and
 * descriptions are read through Qt's accessibility interfaces and compared with tables of expected
 * rows. Keys are pressed in a window made active first, and results that arrive later are waited
 * for with a time limit. What the program does in the end is read from records the fixtures keep:
 * the games started, the messages shown and the times the program ended.
 */
#include "support/KeyboardFocus.h"
#include "support/WindowTest.h"

#include "shell/windows/frmAbout.h"

#include <QAccessible>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

namespace {

// What assistive technology reads of a control.
struct Seen {
    QString name;
    QAccessible::Role role;
    bool checked;
    // Compares all three fields, so one EXPECT_EQ covers a control, or a whole vector of them.
    bool operator==(const Seen&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print a mismatch. The role is
// written in hex, and the stream is set back to decimal afterwards because the manipulator would
// otherwise stay in force.
void PrintTo(const Seen& seen, std::ostream* out) {
    *out << '"' << seen.name.toStdString() << "\" role 0x" << std::hex << int(seen.role) << std::dec
         << (seen.checked ? " checked" : "");
}

// A widget without an interface gets a name that no expected row has, so it shows up as a readable
// mismatch instead of a null dereference.
Seen seenOf(QWidget& widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&widget);
    if (!face) return {QStringLiteral("<no interface>"), QAccessible::NoRole, false};
    return {face->text(QAccessible::Name), face->role(), bool(face->state().checked)};
}

// For widgets that have an interface: unlike seenOf, this does not test for null.
QString descriptionOf(QWidget& widget) {
    return QAccessible::queryAccessibleInterface(&widget)->text(QAccessible::Description);
}

struct Expected {
    const char* control;
    const char* name;
    QAccessible::Role role;
    // False unless a row says otherwise, so only the options chosen at the start need to state it.
    bool checked = false;
};

// Looks each control up by object name, so the order of the rows does not matter. The ASSERT
// leaves only this function: after a missing control the remaining rows are skipped, but the
// calling test goes on.
void expectSeen(QWidget& window, const std::vector<Expected>& table) {
    for (const Expected& row : table) {
        QWidget* widget = window.findChild<QWidget*>(QString::fromLatin1(row.control));
        ASSERT_TRUE(widget) << row.control;
        EXPECT_EQ(seenOf(*widget), (Seen{QString::fromUtf8(row.name), row.role, row.checked}))
            << row.control;
    }
}

// Waits, within a bound, for what a key press sets off later (an access key clicks only
// after the button has been shown pressed).
bool eventually(const std::function<bool()>& done) {
    // Handles events while it waits and returns as soon as the condition holds; only a failure
    // takes the full five seconds.
    return QTest::qWaitFor(done, 5000);
}

class OptionsAccessibilityTest : public OptionsWindowTest {
protected:
    static QWidget& named(const char* name) { return control(dialog(), name); }
};

TEST_F(OptionsAccessibilityTest, EveryControlHasItsNameRoleAndState) {
    using A = QAccessible;
    // Read before anything is clicked, so the checked rows are also the dialog's starting choices:
    // normal size, natural order, face up, spread, standard deck.
    expectSeen(dialog(),
               {
                   {"fraCardSize", "Card Size", A::Grouping},
                   {"optCardSmall", "Small", A::RadioButton},
                   {"optCardMedium", "Medium", A::RadioButton},
                   {"optCardNormal", "Normal", A::RadioButton, true},
                   {"pctCardSize", "Card size preview: Ace of Spades, normal size", A::Graphic},
                   {"fraBackDesign", "Back Design", A::Grouping},
                   // Named by its frame, said as the focus comes into it.
                   {"sldBackDesign", "", A::Slider},
                   {"pctBackDesign", "Back design 1 of 4", A::Graphic},
                   {"fraCardOrder", "Card Order", A::Grouping},
                   {"optNaturalOrder", "Natural", A::RadioButton, true},
                   {"optShuffled", "Shuffled", A::RadioButton},
                   {"optByRankSuitAsc", "By rank then suit, ascending", A::RadioButton},
                   {"optByRankSuitDesc", "By rank then suit, descending", A::RadioButton},
                   {"optBySuitRankAsc", "By suit then rank, ascending", A::RadioButton},
                   {"optBySuitRankDesc", "By suit then rank, descending", A::RadioButton},
                   {"fraFaceDir", "Face Direction", A::Grouping},
                   {"optFaceUp", "Face Up", A::RadioButton, true},
                   {"optFaceDown", "Face Down", A::RadioButton},
                   {"fraLayout", "Card Layout", A::Grouping},
                   {"optLayoutSpread", "Spread", A::RadioButton, true},
                   {"optLayoutInPile", "In Pile", A::RadioButton},
                   {"fraDeckType", "Deck Type", A::Grouping},
                   {"optDeckStandard", "Standard", A::RadioButton, true},
                   {"optDeckStandardWithJokers", "Standard with Jokers", A::RadioButton},
                   {"optDeck36Card", "36-card deck", A::RadioButton},
                   {"optDeck32Card", "32-card deck", A::RadioButton},
                   {"optDeck24Card", "24-card deck", A::RadioButton},
                   {"optDeckDouble", "Double", A::RadioButton},
                   {"optDeckPinochle", "Pinochle", A::RadioButton},
                   {"optDeckBigPinochle", "Big Pinochle", A::RadioButton},
                   {"lblDeckDescription", "Standard 52-card deck", A::StaticText},
                   {"cmdExit", "Exit", A::Button},
                   {"cmdPlay", "Play", A::Button},
               });
    // The slider has no name of its own, so its position is given as its description.
    EXPECT_EQ(descriptionOf(named("sldBackDesign")), "1 of 4");
    EXPECT_EQ(descriptionOf(named("optDeckPinochle")), "Two 24-card decks");
    // A screen reader says a frame's caption as the focus comes into it: a control labelled by
    // it too would have it said again, at every arrow.
    for (const char* name : {"optCardSmall", "optNaturalOrder", "optDeckDouble", "sldBackDesign"}) {
        // Asks for the interfaces that act as labels of this control; an empty list means that no
        // frame is tied to it as a label.
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&named(name));
        EXPECT_TRUE(face->relations(QAccessible::Label).isEmpty()) << name;
    }

    // The checked state follows a click, on the new option and off the old one.
    click(named("optFaceDown"));
    // Both sides are checked, since the old option must lose its state when the new one gains it.
    EXPECT_TRUE(seenOf(named("optFaceDown")).checked);
    EXPECT_FALSE(seenOf(named("optFaceUp")).checked);
}

TEST_F(OptionsAccessibilityTest, PreviewNamesFollowTheSizeAndTheSlider) {
    const struct {
        const char* option;
        const char* name;
    } sizes[] = {{"optCardSmall", "Card size preview: Ace of Spades, small size"},
                 {"optCardMedium", "Card size preview: Ace of Spades, medium size"},
                 {"optCardNormal", "Card size preview: Ace of Spades, normal size"}};
    // Normal is chosen at the start but comes last here, so each of the three clicks changes the
    // size.
    for (const auto& size : sizes) {
        click(named(size.option));
        EXPECT_EQ(seenOf(named("pctCardSize")).name, size.name) << size.option;
    }

    auto& slider = control<QSlider>(dialog(), "sldBackDesign");
    const struct {
        Qt::Key key;
        const char* preview;
        const char* position;
    } moves[] = {{Qt::Key_Down, "Back design 2 of 4", "2 of 4"},
                 {Qt::Key_End, "Back design 4 of 4", "4 of 4"},
                 {Qt::Key_Up, "Back design 3 of 4", "3 of 4"},
                 {Qt::Key_Home, "Back design 1 of 4", "1 of 4"}};
    // Each move starts where the one before it ended: from 1, Down gives 2, End 4, Up 3 and Home
    // 1. The preview's name and the slider's description must change together.
    for (const auto& move : moves) {
        QTest::keyClick(&slider, move.key);
        EXPECT_EQ(seenOf(named("pctBackDesign")).name, move.preview) << "key " << move.key;
        EXPECT_EQ(descriptionOf(slider), move.position) << "key " << move.key;
    }
}

TEST_F(OptionsAccessibilityTest, TabVisitsOneStopPerGroupInOrder) {
    // The application has a focus widget only while one of its windows is active, so this comes
    // before any look at the focus.
    activate(dialog());
    ASSERT_EQ(QApplication::focusWidget(), &named("cmdPlay")) << "Play has the first focus";
    std::vector<std::string> visited;
    // Nine visits for eight stops: the focus is noted before each Tab, and Play appears first and
    // last, which shows that the order wraps round. A group of options is a single stop, at its
    // chosen button.
    for (int i = 0; i < 9; ++i) {
        visited.push_back(QApplication::focusWidget()->objectName().toStdString());
        press(Qt::Key_Tab);
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"cmdPlay", "cmdExit", "optCardNormal",
                                                 "sldBackDesign", "optNaturalOrder", "optFaceUp",
                                                 "optLayoutSpread", "optDeckStandard", "cmdPlay"}));
}

TEST_F(OptionsAccessibilityTest, ArrowKeysChooseWithinAGroupAsAClickDoes) {
    activate(dialog());
    // Into each group by Tab, then one choice further on by arrow.
    const struct {
        // Tabs counted from where the step before left the focus. From Play it takes two, past
        // Exit, to reach the card sizes, and two more, past the slider, to reach the card order;
        // the later groups are one apart.
        int tabs;
        Qt::Key arrow;
        const char* lands;
    } steps[] = {{2, Qt::Key_Up, "optCardMedium"},
                 {2, Qt::Key_Down, "optShuffled"},
                 {1, Qt::Key_Down, "optFaceDown"},
                 {1, Qt::Key_Right, "optLayoutInPile"},
                 {1, Qt::Key_Down, "optDeckStandardWithJokers"}};
    for (const auto& step : steps) {
        for (int i = 0; i < step.tabs; ++i)
            press(Qt::Key_Tab);
        press(step.arrow);
        // The arrow must both move the focus and choose the option; either could happen without
        // the other.
        EXPECT_EQ(QApplication::focusWidget(), &named(step.lands));
        EXPECT_TRUE(control<QRadioButton>(dialog(), step.lands).isChecked()) << step.lands;
    }
    EXPECT_EQ(control<QLabel>(dialog(), "lblDeckDescription").text(),
              "Standard 52-card deck plus two jokers");
    EXPECT_EQ(seenOf(named("pctCardSize")).name, "Card size preview: Ace of Spades, medium size");

    // Back up to the slider, move it, then Enter plays with every choice made by keyboard.
    for (int i = 0; i < 4; ++i)
        press(Qt::Key_Tab, Qt::ShiftModifier);
    // Four stops back from the deck types: layout, face direction, card order, slider.
    ASSERT_EQ(QApplication::focusWidget(), &named("sldBackDesign"));
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    // Every argument differs from an untouched dialog's {2, 1, -1, 1, 0, false}: medium size is 1,
    // two Downs from design 1 give 3, face down is 0, the deck with jokers is 2, shuffled is 1 and
    // in a pile is true.
    EXPECT_EQ(starts, (std::vector<StartArgs>{{1, 3, 0, 2, 1, true}}));
}

// A screen reader chooses an option through the action it offers, which turns the option on
// without a click: the dialog takes it as chosen all the same.
TEST_F(OptionsAccessibilityTest, TheActionOnAnOptionChoosesItAsAClickDoes) {
    // The choices add up from row to row: the double deck, 6 in the fourth place, stays in the
    // rows after it, and each new row changes just one more argument.
    const struct {
        const char* option;
        StartArgs played;
    } rows[] = {{"optDeckDouble", {2, 1, -1, 6, 0, false}},
                {"optCardSmall", {0, 1, -1, 6, 0, false}},
                {"optShuffled", {0, 1, -1, 6, 1, false}},
                {"optFaceDown", {0, 1, 0, 6, 1, false}},
                {"optLayoutInPile", {0, 1, 0, 6, 1, true}}};
    for (const auto& row : rows) {
        QAccessibleActionInterface* actions =
            QAccessible::queryAccessibleInterface(&named(row.option))->actionInterface();
        ASSERT_TRUE(actions) << row.option;
        // Checked before the action is carried out, so that an option not offering it fails here
        // and not as an option left unchosen.
        ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        actions->doAction(QAccessibleActionInterface::toggleAction());
        EXPECT_TRUE(seenOf(named(row.option)).checked) << row.option;
        // Play is clicked once a row in the same dialog, so the record is emptied first and holds
        // only this row's start.
        starts.clear();
        click(named("cmdPlay"));
        EXPECT_EQ(starts, (std::vector<StartArgs>{row.played})) << row.option;
    }
    EXPECT_EQ(control<QLabel>(dialog(), "lblDeckDescription").text(), "Two standard 52-card decks");
    EXPECT_EQ(seenOf(named("pctCardSize")).name, "Card size preview: Ace of Spades, small size");
}

TEST_F(OptionsAccessibilityTest, AccessKeysPressPlayAndExit) {
    activate(dialog());
    press(Qt::Key_P, Qt::AltModifier);
    EXPECT_TRUE(eventually([&] { return !starts.empty(); })) << "Alt+P plays";
    // Nothing was chosen beforehand, so these are the arguments of the dialog's starting choices.
    EXPECT_EQ(starts, (std::vector<StartArgs>{{2, 1, -1, 1, 0, false}}));
    EXPECT_EQ(programEnds, 0);
}

// The parameter is the key and whether Alt is held with it.
class OptionsExitKeysTest : public OptionsAccessibilityTest,
                            public testing::WithParamInterface<std::pair<Qt::Key, bool>> {};

TEST_P(OptionsExitKeysTest, ExitWithoutAGame) {
    activate(dialog());
    const auto [key, alt] = GetParam();
    press(key, alt ? Qt::AltModifier : Qt::NoModifier);
    // Alt+X takes effect only a moment after the press, so the count is waited for; Escape goes
    // through the same wait.
    EXPECT_TRUE(eventually([&] { return programEnds == 1; }));
    EXPECT_TRUE(starts.empty());
}

INSTANTIATE_TEST_SUITE_P(AltXAndEsc, OptionsExitKeysTest,
                         testing::Values(std::pair(Qt::Key_X, true),
                                         std::pair(Qt::Key_Escape, false)));

class TableAccessibilityTest : public TableWindowTest {
protected:
    // The table window is set up with its game here, before any test asks for it.
    TableAccessibilityTest() { setUp(CardSize::Normal, DeckType::Standard, false); }
};

TEST_F(TableAccessibilityTest, EveryControlHasItsNameAndRole) {
    using A = QAccessible;
    frmSkellow& window = MainMod::tableWindow();
    expectSeen(window, {
                           {"picTable", "Card table", A::Canvas},
                           {"lblCurrentCardLabel", "Current Card:", A::StaticText},
                           {"lblCurrentCard", "", A::StaticText},
                           {"cmdAbout", "About", A::Button},
                           {"cmdHelp", "Help", A::Button},
                           {"cmdExit", "Exit", A::Button},
                       });
    // The main window it is, though a dialog for Enter's sake: a screen reader reads a dialog's
    // labels as its message each time it comes back to it.
    EXPECT_EQ(seenOf(window), (Seen{"Skellow", A::Window, false}));
    // A screen reader reads it as the table first has the focus: a short sentence that there
    // are keys and where they are listed.
    const QString description = descriptionOf(control(window, "picTable"));
    EXPECT_TRUE(description.contains("keys")) << description.toStdString();
    EXPECT_TRUE(description.contains("man skellow")) << description.toStdString();
    // Splitting at the spaces counts the words, which keeps the sentence to sixteen at most.
    EXPECT_LE(description.split(' ').size(), 16) << description.toStdString();
}

// Opens the About box with `open` and, once it runs modally, reads it and closes it with `key`.
std::vector<Seen> aboutSeen(const std::function<void()>& open, Qt::Key key, QString& focus) {
    std::vector<Seen> seen;
    // The access key opens the box a moment after the key, so the box is watched for.
    QTimer watch;
    // The timer goes on ticking inside the box's own event loop, so this runs even when `open`
    // does not return until the box is closed. Ticks that come before the box is up do nothing.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* box = qobject_cast<frmAbout*>(QApplication::activeModalWidget());
        if (!box) return;
        // Stopped before the box is read, so its controls are added to the list only once. The
        // stopped timer is also the sign, below, that the box was found.
        watch.stop();
        for (const char* name : {"picIcon", "lblTitle", "lblVersion", "lblDisclaimer", "cmdOK"})
            seen.push_back(seenOf(*box->findChild<QWidget*>(QString::fromLatin1(name))));
        // The box's own focus: the window system may not have made it active yet.
        QWidget* focused = box->focusWidget();
        if (!focused) return;
        focus = focused->objectName();
        QTest::keyClick(focused, key);
    });
    watch.start(10);
    open();
    // `open` may return before the box is up, as an access key acts late; this wait then runs the
    // events that open it, read it and close it.
    EXPECT_TRUE(eventually([&] { return !watch.isActive(); })) << "the About box did not open";
    watch.stop();
    return seen;
}

TEST_F(TableAccessibilityTest, TheAboutBoxIsReadAndClosedByKeyboard) {
    using A = QAccessible;
    frmSkellow& window = MainMod::tableWindow();
    activate(window);
    // In the order in which aboutSeen reads the controls, as the two lists are compared element by
    // element.
    const std::vector<Seen> expected{{"Skellow icon", A::Graphic, false},
                                     {"Skellow", A::StaticText, false},
                                     // Named with the title, so that it is read out.
                                     {QStringLiteral("Skellow version %1.%2.%3")
                                          .arg(SKELLOW_VERSION_MAJOR)
                                          .arg(SKELLOW_VERSION_MINOR)
                                          .arg(SKELLOW_VERSION_PATCH),
                                      A::StaticText, false},
                                     {"Provided as is.", A::StaticText, false},
                                     {"OK", A::Button, false}};
    for (const auto key : {Qt::Key_Return, Qt::Key_Escape}) {
        QString focus;
        const auto seen = aboutSeen([] { press(Qt::Key_A, Qt::AltModifier); }, key, focus);
        EXPECT_EQ(seen, expected) << "opened by Alt+A, closed by key " << key;
        // The focus is on OK from the start, without a Tab.
        EXPECT_EQ(focus, "cmdOK");
        EXPECT_FALSE(QApplication::activeModalWidget());
        // The next round's Alt+A is meant for the table window, so that is made active again once
        // the box has closed.
        activate(window);
    }
}

TEST_F(TableAccessibilityTest, AccessKeysGiveHelpAndExit) {
    activate(MainMod::tableWindow());
    press(Qt::Key_H, Qt::AltModifier);
    EXPECT_TRUE(eventually([&] { return !messages.messages.empty(); })) << "Alt+H";
    // The wait above only records a failure and goes on, so the size is asserted before the first
    // message is read.
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].title, "Skellow Instructions");
    EXPECT_EQ(programEnds, 0);

    // Pressed in the same window after Help, whose message left the count of program ends at 0;
    // Exit must then bring it to exactly 1.
    press(Qt::Key_X, Qt::AltModifier);
    EXPECT_TRUE(eventually([&] { return programEnds == 1; })) << "Alt+X";
}

} // namespace
