// The marks that show where the player is and what is chosen, under the desktop's own theme and
// under the palettes of a light and of dark themes: the keyboard's mark on the table stands out
// from the cards and from the table it lies on, and a chosen option plainly differs from the
// others.
#include "shell/windows/Themes.h"
#include "support/WindowTest.h"

#include "shell/widgets/Legibility.h"
#include "shell/widgets/WrappingRadioButton.h"

#include <QGroupBox>

#include <string>

namespace {

struct Theme {
    const char* name;
    // None for the palette the desktop gave the program.
    QPalette (*palette)();
};

const Theme themes[] = {
    {"Desktop", nullptr},
    {"Style", Themes::light},
    {"Darker", Themes::darker},
    {"DarkButton", Themes::fromDarkButtonColour},
};

void PrintTo(const Theme& theme, std::ostream* out) {
    *out << theme.name;
}

class ChoiceAndMarkTest : public TableWindowTest, public testing::WithParamInterface<Theme> {
protected:
    ChoiceAndMarkTest() : original(QApplication::palette()) {
        if (GetParam().palette) QApplication::setPalette(GetParam().palette());
    }
    ~ChoiceAndMarkTest() override { QApplication::setPalette(original); }

    // Marks are shown in the active window only.
    static void activate(QWidget& window) {
        window.show();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QPalette original;
};

TEST_P(ChoiceAndMarkTest, TheKeyboardMarkStandsOutFromTheCardsAndTheTable) {
    setUp(CardSize::Normal, DeckType::Standard, false);
    activate(MainMod::tableWindow());
    ASSERT_TRUE(table->hasFocus());
    const qreal ratio = table->devicePixelRatioF();
    // The band of the mark's ring, left of the marked part, and what lies beneath it: the table
    // left of the first card's strip, then that card's face left of the second card's strip.
    for (const char* beneath : {"the table", "a card"}) {
        const QRect mark = table->focusMark().boundingRect();
        const QPoint band(int((mark.left() - 2.5) * ratio), int((mark.center().y() + 0.5) * ratio));
        QCoreApplication::processEvents();
        const QColor shown = table->grab(table->contentsRect()).toImage().pixelColor(band);
        const QColor under = table->surface().image().pixelColor(band);
        if (std::string(beneath) == "a card") {
            ASSERT_EQ(under, QColor(Qt::white)) << "the band lies on a face";
        }
        EXPECT_GE(Legibility::contrast(shown, under), Legibility::markContrast)
            << shown.name().toStdString() << " on " << beneath << " " << under.name().toStdString();
        QTest::keyClick(table, Qt::Key_Right);
    }
}

// The share of the pixels where two pictures of one size differ by at least `needed`.
double shareDiffering(const QImage& a, const QImage& b, double needed) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (Legibility::contrast(a.pixelColor(x, y), b.pixelColor(x, y)) >= needed) ++count;
    return double(count) / (a.width() * a.height());
}

// The option's indicator as shown once it has settled: some styles fade an option in as they
// show it.
QImage settledIndicator(WrappingRadioButton& option) {
    QImage last = option.grab(option.indicatorRect()).toImage();
    for (int wait = 0; wait < 40; ++wait) {
        QTest::qWait(50);
        QImage now = option.grab(option.indicatorRect()).toImage();
        if (now == last) break;
        last = now;
    }
    return last;
}

// The chosen option's indicator differs from one not chosen, beside it in its frame, as a mark
// must over a disc half its width across (a disc filled in), or as much as the strictest rule
// asks of small text over a dot a quarter of its width across. Neither is clicked, so that no
// style is caught fading from one state into the other.
TEST_P(ChoiceAndMarkTest, TheChosenOptionsArePlain) {
    MainMod::Main();
    frmSkellowOptions& dialog = MainMod::optionsWindow();
    activate(dialog);
    constexpr double pi = 3.14159265358979;
    for (auto* frame : dialog.findChildren<QGroupBox*>()) {
        const auto options = frame->findChildren<WrappingRadioButton*>();
        if (options.size() < 2) continue;
        WrappingRadioButton* chosen = nullptr;
        WrappingRadioButton* other = nullptr;
        for (auto* option : options)
            (option->isChecked() ? chosen : other) = option;
        ASSERT_TRUE(chosen && other) << frame->objectName().toStdString();
        const QImage on = settledIndicator(*chosen);
        const QImage off = settledIndicator(*other);
        ASSERT_EQ(on.size(), off.size()) << "indicators of one size";
        const double filled = shareDiffering(on, off, Legibility::markContrast);
        const double dot = shareDiffering(on, off, Legibility::choiceContrast);
        EXPECT_TRUE(filled >= pi / 16 || dot >= pi / 64)
            << chosen->objectName().toStdString() << ": " << filled << " of it at "
            << Legibility::markContrast << ":1, " << dot << " at " << Legibility::choiceContrast
            << ":1";
    }
}

INSTANTIATE_TEST_SUITE_P(Themes, ChoiceAndMarkTest, testing::ValuesIn(themes),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
