/*
 * Clicks About and Help on the table window and checks what each brings up. The About box runs
 * modally, so the click does not return until the box has closed; a timer set beforehand fires
 * inside the box's own event loop, copies what it shows and sends the key that closes it. The
 * instructions from Help end up in the message recorder and are compared after the click.
 */
#include "support/WindowTest.h"

#include "shell/windows/frmAbout.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace {

// A copy of what the box showed, because the box itself is gone by the time a test checks it. The
// flags start false, so a box that never opened fails their checks.
struct AboutTexts {
    QString caption, title, version, disclaimer;
    bool modal = false, fixed = false, owned = false, iconShown = false;
};

AboutTexts readAbout(const frmAbout& box) {
    AboutTexts texts;
    texts.caption = box.windowTitle();
    texts.title = box.findChild<QLabel*>("lblTitle")->text();
    texts.version = box.findChild<QLabel*>("lblVersion")->text();
    texts.disclaimer = box.findChild<QLabel*>("lblDisclaimer")->text();
    texts.modal = box.isModal();
    // Equal minimum and maximum sizes are what keep a window from being resized; the size itself
    // is checked as well.
    texts.fixed = box.minimumSize() == box.maximumSize() && box.size() == QSize(302, 126);
    // Owned means both that the table window is the parent and that neither button hint is set:
    // the masked flags are zero only when both bits are clear.
    texts.owned =
        box.parentWidget() == &MainMod::tableWindow() &&
        !(box.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    texts.iconShown = !box.findChild<QLabel*>("picIcon")->pixmap().isNull();
    return texts;
}

class AboutAndHelpTest : public TableWindowTest {
protected:
    AboutAndHelpTest() { setUp(CardSize::Normal, DeckType::Deck24, false); }

    // Clicks About and, once its box runs modally, reads it and closes it with `key`.
    AboutTexts openAboutAndClose(Qt::Key key) {
        AboutTexts seen;
        bool shown = false;
        // Queued before the click, since nothing after the click runs while the box is open. The
        // captured locals outlive the box because the click returns only after it closes. Without
        // an active About box the timer leaves `shown` false, and the check below reports it.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<frmAbout*>(QApplication::activeModalWidget());
            if (!box) return;
            shown = true;
            seen = readAbout(*box);
            // Comes last, as the key ends the box and it has to be read before that.
            QTest::keyClick(box, key);
        });
        click(control(MainMod::tableWindow(), "cmdAbout"));
        EXPECT_TRUE(shown) << "the About box did not come up modally";
        return seen;
    }
};

TEST_F(AboutAndHelpTest, AboutShowsTheTitleAndVersionEveryTimeItOpens) {
    const QString version = QStringLiteral("Version %1.%2.%3")
                                .arg(SKELLOW_VERSION_MAJOR)
                                .arg(SKELLOW_VERSION_MINOR)
                                .arg(SKELLOW_VERSION_PATCH);
    // Two rounds, so that both keys are tried and the second opening is checked as fully as the
    // first.
    for (const auto key : {Qt::Key_Return, Qt::Key_Escape}) {
        const AboutTexts texts = openAboutAndClose(key);
        EXPECT_EQ(texts.caption, "About Skellow");
        EXPECT_EQ(texts.title, "Skellow");
        EXPECT_EQ(texts.version, version);
        EXPECT_FALSE(texts.disclaimer.isEmpty());
        EXPECT_TRUE(texts.modal);
        EXPECT_TRUE(texts.fixed);
        EXPECT_TRUE(texts.owned);
        EXPECT_TRUE(texts.iconShown);
        EXPECT_FALSE(QApplication::activeModalWidget()) << "closed by key " << key;
        EXPECT_TRUE(MainMod::tableWindow().findChildren<frmAbout*>().isEmpty())
            << "unloaded, not hidden";
    }
    EXPECT_EQ(version, "Version 0.0.1") << "this build's version, without leading zeros";
}

TEST_F(AboutAndHelpTest, HelpShowsTheInstructions) {
    click(control(MainMod::tableWindow(), "cmdHelp"));
    // The whole list is compared, so a second message would fail the test just as a wrong text
    // would.
    EXPECT_EQ(messages.messages,
              (std::vector<MessageRecorder::Message>{
                  {"Drag each of the cards to one of the corner piles. Each pile must\r\n"
                   "contain a different suit, and the cards must be built up from\r\n"
                   "lowest card (Two) to highest card (Ace).  Right-click on a card to\r\n"
                   "flip it (you cannot flip piles).",
                   "Skellow Instructions"}}));
    EXPECT_EQ(programEnds, 0);
}

} // namespace
