/*
 * Works the options dialog through clicks and keys, and checks what it passes on when a game
 * starts, what its previews and deck description show, and how it is laid out. Controls are found
 * by object name; a choice takes effect in the dialog first, and Play then adds one StartArgs to
 * the inherited starts, while leaving the dialog raises programEnds instead. Two parameterized
 * suites repeat the same checks for options and for decks. Picture checks compare whole images,
 * either with a copy taken earlier in the same test or with one drawn separately, so surface size,
 * pixel ratio and colours have to agree exactly.
 */
#include "support/WindowTest.h"

#include "platform/qt/RetainedImage.h"
#include "shell/widgets/SpaceWrappingLabel.h"

#include <QAccessible>
#include <QButtonGroup>
#include <QGroupBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include <algorithm>
#include <ostream>
#include <vector>

namespace {

// In order: size, back design, face direction, deck type, sort order, in a pile. Face up is -1 and
// face down 0, so a zero in the third place is a choice and not an unset value.
const StartArgs defaults{2, 1, -1, 1, 0, false};

// The order matters: optionsOn() returns one entry per frame in this order, and the tests compare
// those entries by position.
const char* const frames[] = {"fraCardSize", "fraCardOrder", "fraFaceDir", "fraLayout",
                              "fraDeckType"};

class OptionsDialogTest : public OptionsWindowTest {
protected:
    void clickOption(const char* name) { click(control(dialog(), name)); }
    void play() { click(control(dialog(), "cmdPlay")); }

    // The option that is on in each frame.
    static std::vector<std::string> optionsOn() {
        // Each name is followed by a space, so a frame gives "optFaceUp " with one option on, an
        // empty string with none, and two names if exclusion within the frame fails. Comparing the
        // strings therefore also checks that exactly one option is on.
        std::vector<std::string> on;
        for (const char* frame : frames) {
            std::string names;
            for (auto* option : control<QGroupBox>(dialog(), frame).findChildren<QRadioButton*>())
                if (option->isChecked()) names += option->objectName().toStdString() + " ";
            on.push_back(names);
        }
        return on;
    }

    // The deep copy makes this a snapshot: later painting on the surface cannot alter it, so a
    // test can hold a picture from before a click against one from after.
    QImage preview(const char* name) {
        return control<PictureBox>(dialog(), name).surface().image().copy();
    }
};

TEST_F(OptionsDialogTest, PlayWithoutTouchingAnythingPassesTheDefaults) {
    ASSERT_TRUE(dialog().isVisible());
    play();
    // Comparing the whole vector also checks that Play started one game and not several.
    EXPECT_EQ(starts, std::vector<StartArgs>{defaults});
    EXPECT_FALSE(dialog().isVisible()) << "Play hides the dialog";
    // Read after Play has hidden the dialog: hiding must leave the choices as they stood.
    EXPECT_EQ(optionsOn(),
              (std::vector<std::string>{"optCardNormal ", "optNaturalOrder ", "optFaceUp ",
                                        "optLayoutSpread ", "optDeckStandard "}));
}

// One click made from the defaults, and the full arguments Play must then pass. A case differs
// from the defaults in one field, or in none where the option is already on.
struct OptionCase {
    const char* option;
    StartArgs passed;
};

class OptionClickTest : public OptionsDialogTest, public testing::WithParamInterface<OptionCase> {};

TEST_P(OptionClickTest, RecordsItsCodeAndLeavesTheOtherFramesAlone) {
    const auto before = optionsOn();
    clickOption(GetParam().option);
    play();
    EXPECT_EQ(starts, std::vector<StartArgs>{GetParam().passed});
    // Only the clicked frame changed which of its options is on.
    const auto after = optionsOn();
    // Clicking optCardSmall turns the first entry from "optCardNormal " into "optCardSmall " and
    // counts 1. Clicking optCardNormal, already on, counts 0, which is why the limit below is at
    // most one and not exactly one.
    int changed = 0;
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (after[i] == before[i]) continue;
        ++changed;
        EXPECT_EQ(after[i], std::string(GetParam().option) + " ");
    }
    EXPECT_LE(changed, 1);
}

// The option's name becomes the test's name, so it must be unique in the list and hold only
// characters a test name allows. Of the deck options only the last is played here; the codes of
// all eight are checked by DeckDescriptionTest.
INSTANTIATE_TEST_SUITE_P(EveryOption, OptionClickTest,
                         testing::Values(OptionCase{"optCardSmall", {0, 1, -1, 1, 0, false}},
                                         OptionCase{"optCardMedium", {1, 1, -1, 1, 0, false}},
                                         OptionCase{"optCardNormal", {2, 1, -1, 1, 0, false}},
                                         OptionCase{"optFaceDown", {2, 1, 0, 1, 0, false}},
                                         OptionCase{"optFaceUp", {2, 1, -1, 1, 0, false}},
                                         OptionCase{"optShuffled", {2, 1, -1, 1, 1, false}},
                                         OptionCase{"optByRankSuitAsc", {2, 1, -1, 1, 2, false}},
                                         OptionCase{"optByRankSuitDesc", {2, 1, -1, 1, 3, false}},
                                         OptionCase{"optBySuitRankAsc", {2, 1, -1, 1, 4, false}},
                                         OptionCase{"optBySuitRankDesc", {2, 1, -1, 1, 5, false}},
                                         OptionCase{"optNaturalOrder", {2, 1, -1, 1, 0, false}},
                                         OptionCase{"optLayoutInPile", {2, 1, -1, 1, 0, true}},
                                         OptionCase{"optLayoutSpread", {2, 1, -1, 1, 0, false}},
                                         OptionCase{"optDeckBigPinochle", {2, 1, -1, 8, 0, false}}),
                         [](const auto& info) { return std::string(info.param.option); });

TEST_F(OptionsDialogTest, ChoicesInEveryFrameAddUpAndTheLastInAFrameCounts) {
    // Two frames are clicked twice, with other frames in between: the order goes from 5 to 1
    // (shuffled) and the size from 0 to 1 (medium). The single clicks give face direction 0, deck
    // 7 and the pile, and must survive the later clicks elsewhere.
    for (const char* option : {"optFaceDown", "optBySuitRankDesc", "optLayoutInPile",
                               "optDeckPinochle", "optCardSmall", "optShuffled", "optCardMedium"})
        clickOption(option);
    // End takes the slider to its maximum, 4, which is the back design expected below.
    QTest::keyClick(&control<QSlider>(dialog(), "sldBackDesign"), Qt::Key_End);
    play();
    EXPECT_EQ(starts, (std::vector<StartArgs>{{1, 4, 0, 7, 1, true}}));
}

// A deck option, the text the label must show for it, and the code of the deck type chosen.
struct DeckCase {
    const char* option;
    const char* description;
    int dckType;
};

class DeckDescriptionTest : public OptionsDialogTest,
                            public testing::WithParamInterface<DeckCase> {};

TEST_P(DeckDescriptionTest, FollowsTheDeckOption) {
    auto& description = control<QLabel>(dialog(), "lblDeckDescription");
    EXPECT_EQ(description.text(), "Standard 52-card deck") << "after load";
    clickOption(GetParam().option);
    EXPECT_EQ(description.text(), GetParam().description);
    // Checked without Play: the dialog must already know the chosen deck when the option is
    // clicked.
    EXPECT_EQ(code(dialog().chosenDckType()), GetParam().dckType);
}

// Shown in lines broken at spaces only, each as full as the label's width allows; the label's
// text, and what a screen reader reads, stay the description itself.
TEST_P(DeckDescriptionTest, WrapsOnlyAtSpacesAndIsReadWhole) {
    auto& description = control<SpaceWrappingLabel>(dialog(), "lblDeckDescription");
    clickOption(GetParam().option);
    const QStringList lines = description.lines();
    // Joining with one space gives the description back only if each break replaced exactly one
    // space. A break at the hyphen, "52-" and "card deck", would come back as "52- card deck" and
    // fail.
    EXPECT_EQ(lines.join(QLatin1Char(' ')), GetParam().description) << "broken only at spaces";
    const QFontMetricsF metrics(description.font());
    const qreal width = description.contentsRect().width();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        EXPECT_LE(metrics.horizontalAdvance(lines[i]), width) << lines[i].toStdString();
        if (i + 1 < lines.size()) {
            // The first word of the next line is added to this one, and the result must be too
            // wide; otherwise the line was broken too early. For "Standard" and "52-card deck" the
            // text measured is "Standard 52-card". The last line has no next word and is only
            // checked for fitting.
            const QString withNext = lines[i] + QLatin1Char(' ') + lines[i + 1].section(' ', 0, 0);
            EXPECT_GT(metrics.horizontalAdvance(withNext), width)
                << "room left on " << lines[i].toStdString();
        }
    }
    // This split depends on the label's width and font: "52-card deck" has to fit on a line while
    // "Standard 52-card" must not. A change to either can move the break.
    if (GetParam().dckType == 1) {
        EXPECT_EQ(lines, (QStringList{QStringLiteral("Standard"), QStringLiteral("52-card deck")}));
    }

    // Qt keeps the interface in its own cache, so the test must not delete it.
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(&description);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->text(QAccessible::Name), GetParam().description);

    // The picture is those lines, centred, on the label's own background.
    dialog().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog()));
    // Both images use the same 32-bit format, so the comparison below is about pixels and not
    // about how the grab happened to store them.
    const QImage shown = description.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QImage expected(shown.size(), QImage::Format_RGB32);
    // Set before the painter is opened, so that the font and the label's rectangle, both in
    // logical units, scale as they do on screen.
    expected.setDevicePixelRatio(shown.devicePixelRatio());
    expected.fill(description.palette().color(QPalette::Window));
    QPainter painter(&expected);
    painter.setFont(description.font());
    painter.setPen(description.palette().color(QPalette::WindowText));
    // The lines arrive already broken, and the alignment asks for no word wrap, so the painter
    // breaks only at the newlines.
    painter.drawText(description.contentsRect(), int(description.alignment()),
                     lines.join(QLatin1Char('\n')));
    painter.end();
    EXPECT_TRUE(shown == expected);
}

INSTANTIATE_TEST_SUITE_P(
    EveryDeck, DeckDescriptionTest,
    testing::Values(
        DeckCase{"optDeckStandard", "Standard 52-card deck", 1},
        DeckCase{"optDeckStandardWithJokers", "Standard 52-card deck plus two jokers", 2},
        DeckCase{"optDeck36Card", "Standard 52-card deck without any 2, 3, 4, or 5s", 3},
        DeckCase{"optDeck32Card", "Standard 52-card deck without any 2, 3, 4, 5, or 6s", 4},
        DeckCase{"optDeck24Card", "Standard 52-card deck without any 2, 3, 4, 5, 6, 7, or 8s", 5},
        DeckCase{"optDeckDouble", "Two standard 52-card decks", 6},
        DeckCase{"optDeckPinochle", "Two 24-card decks", 7},
        DeckCase{"optDeckBigPinochle", "Two 32-card decks", 8}),
    [](const auto& info) { return std::string(info.param.option); });

TEST_F(OptionsDialogTest, SizePreviewIsClearedBeforeEachRedraw) {
    const QImage normalAtLoad = preview("pctCardSize");
    const QColor background =
        control<PictureBox>(dialog(), "pctCardSize").palette().color(QPalette::Window);
    // The kept image holds device pixels at the surface's ratio.
    const qreal ratio = control<PictureBox>(dialog(), "pctCardSize").surface().devicePixelRatio();
    // The normal card's top-left corner, well outside the small card centred on the surface.
    const QPoint corner(int(5 * ratio), int(2 * ratio));
    // Makes sure the corner can show a difference at all: if the normal card did not cover it, the
    // background check after the click would pass even without clearing.
    ASSERT_NE(normalAtLoad.pixelColor(corner), background);

    clickOption("optCardSmall");
    EXPECT_EQ(preview("pctCardSize").pixelColor(corner), background);
    EXPECT_NE(preview("pctCardSize"), normalAtLoad);

    clickOption("optCardNormal");
    // Equality with the picture at load means that no pixel of the small card or of an earlier
    // drawing remains.
    EXPECT_EQ(preview("pctCardSize"), normalAtLoad) << "only the normal Ace of Spades is left";
}

TEST_F(OptionsDialogTest, FaceDownChangesNeitherPreview) {
    const QImage size = preview("pctCardSize");
    const QImage back = preview("pctBackDesign");
    clickOption("optFaceDown");
    EXPECT_EQ(preview("pctCardSize"), size);
    EXPECT_EQ(preview("pctBackDesign"), back);
}

TEST_F(OptionsDialogTest, BackPreviewShowsEveryPositionTheSliderIsLeftAt) {
    auto& slider = control<QSlider>(dialog(), "sldBackDesign");
    auto& surface = control<PictureBox>(dialog(), "pctBackDesign");
    EXPECT_EQ(slider.minimum(), 1);
    EXPECT_EQ(slider.maximum(), 4);

    // A normal face-down card of the design, alone on a surface of the preview's colours, where
    // the dialog centres it.
    auto drawnAlone = [&](int design) {
        // Takes size, ratio and colours from the real preview, so that the card is the only thing
        // that could differ. It is declared before the card, which holds its address, and so
        // outlives it.
        RetainedImage alone(surface.size(), surface.surface().devicePixelRatio(),
                            surface.palette().color(QPalette::Window),
                            surface.palette().color(QPalette::WindowText));
        Card card;
        card.setAttributes(&alone, CardSize::Normal, FaceDir::Down, Visibility::Single, design);
        // Fixed coordinates for a normal card centred on the preview; they must follow if the size
        // of the preview or of the card changes.
        card.setPosition(51, 8.5f);
        card.draw();
        return alone.image().copy();
    };
    EXPECT_EQ(preview("pctBackDesign"), drawnAlone(1)) << "after load";

    // Each key with the position it must lead to from the one before: Down raises the value and Up
    // lowers it. The walk ends at 3, which is the back style Play has to pass below.
    const std::pair<Qt::Key, int> moves[] = {{Qt::Key_Down, 2}, {Qt::Key_Down, 3},
                                             {Qt::Key_Down, 4}, {Qt::Key_Home, 1},
                                             {Qt::Key_End, 4},  {Qt::Key_Up, 3}};
    for (const auto& [key, position] : moves) {
        QTest::keyClick(&slider, key);
        ASSERT_EQ(slider.value(), position);
        EXPECT_EQ(preview("pctBackDesign"), drawnAlone(position)) << "at position " << position;
    }
    play();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].backStyle, 3);
    EXPECT_EQ(starts[0].size, 2) << "the size preview's size, not the back preview's";
}

TEST_F(OptionsDialogTest, EnterPlays) {
    clickOption("optFaceDown");
    // A radio button has no use for Return, so the key passes up to the dialog, where the default
    // button answers it.
    QTest::keyClick(&control(dialog(), "optFaceDown"), Qt::Key_Return);
    EXPECT_EQ(starts, (std::vector<StartArgs>{{2, 1, 0, 1, 0, false}}));
    EXPECT_EQ(programEnds, 0);
}

TEST_F(OptionsDialogTest, EscExitsWithoutAGame) {
    QTest::keyClick(&dialog(), Qt::Key_Escape);
    EXPECT_EQ(programEnds, 1);
    EXPECT_TRUE(starts.empty());
    EXPECT_FALSE(MainMod::optionsWindowLoaded());
}

TEST_F(OptionsDialogTest, PlayAndExitHaveTheirAccessKeys) {
    // A mnemonic press clicks after a short animation; the key itself is what is checked.
    EXPECT_EQ(control<QPushButton>(dialog(), "cmdPlay").shortcut(), QKeySequence("Alt+P"));
    EXPECT_EQ(control<QPushButton>(dialog(), "cmdExit").shortcut(), QKeySequence("Alt+X"));
    EXPECT_TRUE(control<QPushButton>(dialog(), "cmdPlay").isDefault());
}

TEST_F(OptionsDialogTest, ExitAndTheCloseBoxEndTheProgram) {
    click(control(dialog(), "cmdExit"));
    EXPECT_EQ(programEnds, 1);
    // Lets the pending deletion of the first dialog finish before the check, and before Main()
    // loads another.
    flushDeletes();
    EXPECT_FALSE(MainMod::optionsWindowLoaded());

    MainMod::Main();
    ASSERT_TRUE(MainMod::optionsWindow().close());
    // The count runs on from the first exit, so 2 means that the close box ended the program
    // exactly once more.
    EXPECT_EQ(programEnds, 2);
    EXPECT_TRUE(starts.empty());
}

// Where every control is, each inside its parent and none over another, is the caption-fit
// test's; this is how the layout reads: the two previews alike, each showing a whole normal
// card, Play and Exit one column, and the window no larger than its controls with their margin.
TEST_F(OptionsDialogTest, WindowAsLaidOut) {
    EXPECT_EQ(dialog().windowTitle(), "Skellow Options");
    EXPECT_FALSE(dialog().isModal());
    EXPECT_FALSE(dialog().windowIcon().isNull());

    auto& sizePreview = control<PictureBox>(dialog(), "pctCardSize");
    auto& backPreview = control<PictureBox>(dialog(), "pctBackDesign");
    // Geometry is relative to the parent, so equal rectangles mean the same place within two
    // different frames, not the same place in the window.
    EXPECT_EQ(sizePreview.geometry(), backPreview.geometry()) << "in their frames";
    EXPECT_GE(sizePreview.surface().width(), normalCard.width);
    EXPECT_GE(sizePreview.surface().height(), normalCard.height);

    const QRect play = control(dialog(), "cmdPlay").geometry();
    const QRect exit = control(dialog(), "cmdExit").geometry();
    EXPECT_EQ(play.left(), exit.left());
    EXPECT_EQ(play.width(), exit.width());
    EXPECT_GT(play.top(), exit.bottom()) << "Play below Exit";
    EXPECT_GT(play.height(), exit.height()) << "Play the larger, for its icon";

    QRect controls;
    // Direct children only: their geometry is in the dialog's coordinates, as its rect() is, while
    // deeper widgets are placed relative to their own parents. The union starts from a null
    // rectangle, which adds nothing to it.
    for (QWidget* child : dialog().findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        controls |= child->geometry();
    const QRect window = dialog().rect();
    const int margins[] = {controls.left() - window.left(), controls.top() - window.top(),
                           window.right() - controls.right(), window.bottom() - controls.bottom()};
    const auto [least, most] = std::minmax_element(std::begin(margins), std::end(margins));
    EXPECT_GT(*least, 0) << "a margin all round";
    // Margins of 8, 8, 10 and 12 would pass with a spread of 4; a 13 in place of the 12 would not.
    EXPECT_LE(*most - *least, 4) << "and much the same on every side";
}

// Every control that takes the focus, in the tab order from Play round to Play again (Tab
// itself stops only at the option that is on in each group).
TEST_F(OptionsDialogTest, TheTabOrderWalksEveryControlOnce) {
    std::vector<std::string> order;
    QWidget* play = &control(dialog(), "cmdPlay");
    QWidget* at = play;
    do {
        order.push_back(at->objectName().toStdString());
        // Always steps on at least once, then past widgets that take no focus, such as labels. The
        // chain is a ring, so the walk comes back to Play; the bound of 100, well above the 24
        // names expected, ends it if Play is never met again.
        do
            at = at->nextInFocusChain();
        while (at->focusPolicy() == Qt::NoFocus);
    } while (at != play && order.size() < 100);
    EXPECT_EQ(order, (std::vector<std::string>{
                         "cmdPlay",           "cmdExit",          "optCardSmall",
                         "optCardMedium",     "optCardNormal",    "sldBackDesign",
                         "optNaturalOrder",   "optShuffled",      "optByRankSuitAsc",
                         "optByRankSuitDesc", "optBySuitRankAsc", "optBySuitRankDesc",
                         "optFaceUp",         "optFaceDown",      "optLayoutSpread",
                         "optLayoutInPile",   "optDeckStandard",  "optDeckStandardWithJokers",
                         "optDeck36Card",     "optDeck32Card",    "optDeck24Card",
                         "optDeckDouble",     "optDeckPinochle",  "optDeckBigPinochle"}));
}

} // namespace
