// The windows under a light and under dark desktop themes, the palette set as such a theme
// sets it: every text reads on its background, card frames show against the white faces, and
// the focus mark of a button shows against its window.
#include "shell/windows/Themes.h"
#include "support/WindowTest.h"

#include "platform/qt/RetainedImage.h"
#include "shell/widgets/Legibility.h"
#include "shell/windows/frmAbout.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QPushButton>
#include <QStyle>

#include <string>
#include <vector>

namespace {

struct Theme {
    const char* name;
    QPalette (*palette)();
    bool dark;
};

const Theme themes[] = {
    {"Light", Themes::light, false},
    {"Dark", Themes::darker, true},
    {"DarkFromButtonColour", Themes::fromDarkButtonColour, true},
};

void PrintTo(const Theme& theme, std::ostream* out) {
    *out << theme.name;
}

class DarkThemeTest : public TableWindowTest, public testing::WithParamInterface<Theme> {
protected:
    DarkThemeTest() : original(QApplication::palette()) {
        QApplication::setPalette(GetParam().palette());
    }
    ~DarkThemeTest() override { QApplication::setPalette(original); }

    // What the control's text is drawn on: the nearest filled background, else the window's.
    static QColor backgroundOf(const QWidget& control) {
        if (qobject_cast<const QPushButton*>(&control))
            return control.palette().color(QPalette::Button);
        for (const QWidget* w = &control; w; w = w->parentWidget())
            if (w->autoFillBackground() || w->isWindow())
                return w->palette().color(w->isWindow() ? QPalette::Window : w->backgroundRole());
        return {};
    }

    static QColor textOf(const QWidget& control) {
        if (qobject_cast<const QPushButton*>(&control))
            return control.palette().color(QPalette::ButtonText);
        return control.palette().color(control.foregroundRole());
    }

    static std::vector<std::string> unreadable(QWidget& window) {
        std::vector<std::string> faults;
        for (QWidget* control : window.findChildren<QWidget*>()) {
            const bool hasText = (qobject_cast<QLabel*>(control) &&
                                  !qobject_cast<QLabel*>(control)->text().isEmpty()) ||
                                 qobject_cast<QAbstractButton*>(control) ||
                                 qobject_cast<QGroupBox*>(control);
            if (!hasText) continue;
            const double ratio = Legibility::contrast(textOf(*control), backgroundOf(*control));
            if (ratio < Legibility::textContrast)
                faults.push_back(control->objectName().toStdString() + " at " +
                                 std::to_string(ratio));
        }
        return faults;
    }

    QPalette original;
};

TEST_P(DarkThemeTest, EveryTextReadsOnItsBackground) {
    MainMod::Main();
    EXPECT_EQ(unreadable(MainMod::optionsWindow()), std::vector<std::string>{});
    setUp(CardSize::Normal, DeckType::Standard, false);
    control<QLabel>(MainMod::tableWindow(), "lblCurrentCard").setText(QStringLiteral("None"));
    EXPECT_EQ(unreadable(MainMod::tableWindow()), std::vector<std::string>{});
    frmAbout about(&MainMod::tableWindow());
    EXPECT_EQ(unreadable(about), std::vector<std::string>{});
}

// Cards are white to their edges, and in the spread each lies over the one before: without a
// frame that shows, the row reads as one white band.
TEST_P(DarkThemeTest, CardFramesShowAgainstTheWhiteFaces) {
    MainMod::Main();
    auto& preview = control<PictureBox>(MainMod::optionsWindow(), "pctCardSize");
    setUp(CardSize::Normal, DeckType::Standard, false);
    const Card& second = *tracker().cards()[1];
    struct Surface {
        const char* name;
        PictureBox& box;
        QPoint edge; // a logical pixel on a card's left edge
        QPalette::ColorRole text;
    };
    // The preview's Ace lies at 51 twips from the left, in the surface's first pixel column.
    for (const Surface& s :
         {Surface{"table", *table,
                  QPoint(second.x1() / twipsPerPixel, second.y1() / twipsPerPixel + 60),
                  QPalette::ButtonText},
          Surface{"size preview", preview, QPoint(51 / twipsPerPixel, 60), QPalette::WindowText}}) {
        // The kept image carries no ratio of its own; the surface knows it.
        const QImage& kept = s.box.surface().image();
        const QColor frame = kept.pixelColor(s.edge * s.box.surface().devicePixelRatio());
        EXPECT_GE(Legibility::contrast(frame, Qt::white), Legibility::markContrast) << s.name;
        if (!GetParam().dark) {
            EXPECT_EQ(frame, s.box.palette().color(s.text)) << s.name << ": the theme's text";
        }
    }
}

// How far the mark the style draws round a focused button stands out from the window around
// it, at the middle of its weakest side.
double focusMarkContrast(QPushButton& button, const QColor& around) {
    const QImage shown = button.grab().toImage();
    const QPoint middle = button.rect().center();
    struct Side {
        QPoint edge, inward;
    };
    double weakest = 21;
    for (const Side& s :
         {Side{{0, middle.y()}, {1, 0}}, Side{{button.width() - 1, middle.y()}, {-1, 0}},
          Side{{middle.x(), 0}, {0, 1}}, Side{{middle.x(), button.height() - 1}, {0, -1}}}) {
        double best = 0;
        for (int step = 0; step < 3; ++step)
            best = std::max(best, Legibility::contrast(shown.pixelColor((s.edge + s.inward * step) *
                                                                        shown.devicePixelRatio()),
                                                       around));
        weakest = std::min(weakest, best);
    }
    return weakest;
}

// The focus is shown only in the active window.
void activate(QWidget& window) {
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

TEST_P(DarkThemeTest, TheFocusedButtonIsMarked) {
    MainMod::Main();
    activate(MainMod::optionsWindow());
    auto& exit = control<QPushButton>(MainMod::optionsWindow(), "cmdExit");
    exit.setFocus();
    EXPECT_GE(focusMarkContrast(exit, MainMod::optionsWindow().palette().color(QPalette::Window)),
              Legibility::markContrast)
        << "cmdExit of the options";

    setUp(CardSize::Normal, DeckType::Standard, false);
    frmSkellow& window = MainMod::tableWindow();
    activate(window);
    for (const char* name : {"cmdHelp", "cmdAbout"}) {
        auto& button = control<QPushButton>(window, name);
        button.setFocus();
        ASSERT_TRUE(button.hasFocus());
        EXPECT_GE(focusMarkContrast(button, window.palette().color(QPalette::Window)),
                  Legibility::markContrast)
            << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Themes, DarkThemeTest, testing::ValuesIn(themes),
                         [](const auto& info) { return std::string(info.param.name); });

// A theme changed while the game is open: the table window ends as one made under it.
TEST_F(TableWindowTest, TheFocusMarkFollowsASwitchToADarkTheme) {
    const QPalette original = QApplication::palette();
    setUp(CardSize::Normal, DeckType::Standard, false);
    frmSkellow& window = MainMod::tableWindow();
    activate(window);
    QApplication::setPalette(Themes::darker());
    // The change reaches the windows through the event loop.
    QCoreApplication::processEvents();
    auto& help = control<QPushButton>(window, "cmdHelp");
    help.setFocus();
    const double contrast = focusMarkContrast(help, window.palette().color(QPalette::Window));
    const QColor followed = help.palette().color(QPalette::Highlight);
    const QColor madeDark = [&] {
        frmAbout about(&window);
        return control<QPushButton>(about, "cmdOK").palette().color(QPalette::Highlight);
    }();
    QApplication::setPalette(original);
    EXPECT_GE(contrast, Legibility::markContrast);
    EXPECT_EQ(followed.name(), madeDark.name());
}

} // namespace
