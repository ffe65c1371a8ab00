// The marks that show where the player is, under the desktop's own theme and under the
// palettes of a light and of dark themes: the keyboard's mark on the table stands out from the
// cards and from the table it lies on.
#include "shell/windows/Themes.h"
#include "shell/windows/WindowTest.h"

#include "shell/widgets/Legibility.h"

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

INSTANTIATE_TEST_SUITE_P(Themes, ChoiceAndMarkTest, testing::ValuesIn(themes),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
