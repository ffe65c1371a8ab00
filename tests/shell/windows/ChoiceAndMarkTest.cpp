// The marks that show where the player is and what is chosen, under the desktop's own theme and
// under the palettes of a light and of dark themes: the keyboard's mark on the table stands out
// from the cards and from the table it lies on, and a chosen option plainly differs from the
// others.
#include "shell/windows/Themes.h"
#include "support/WindowTest.h"

#include "shell/widgets/Legibility.h"
#include "shell/widgets/WrappingRadioButton.h"

#include <QGroupBox>
#include <QSlider>
#include <QStyleOptionSlider>

#include <algorithm>
#include <string>
#include <utility>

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

// How far the most distinct pixel on the way from the middle of each edge of `image` to its
// centre stands out from `background`: the least of the four. A ring drawn round the centre
// is crossed on every way in.
double ringContrast(const QImage& image, const QColor& background) {
    const QPoint centre(image.width() / 2, image.height() / 2);
    double least = 21;
    for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
        QPoint at(step.x() > 0   ? 0
                  : step.x() < 0 ? image.width() - 1
                                 : centre.x(),
                  step.y() > 0   ? 0
                  : step.y() < 0 ? image.height() - 1
                                 : centre.y());
        double most = 1;
        for (; at != centre; at += step)
            most = std::max(most, Legibility::contrast(image.pixelColor(at), background));
        least = std::min(least, most);
    }
    return least;
}

// The marks drawn in a strip of the slider's columns, from `left` up to `right`: how many stand
// out from `background`, each a run of rows with a pixel at `needed` or more. Rows in `skip`,
// where the handle lies, are passed over.
int marksDown(const QImage& slider, int left, int right, const QColor& background, double needed,
              std::pair<int, int> skip) {
    int marks = 0;
    bool inMark = false;
    for (int y = 0; y < slider.height(); ++y) {
        bool stands = false;
        if (y < skip.first || y > skip.second)
            for (int x = left; x < right && !stands; ++x)
                stands = Legibility::contrast(slider.pixelColor(x, y), background) >= needed;
        marks += stands && !inMark;
        inMark = stands;
    }
    return marks;
}

// Under a dark theme and under the high-contrast styles, the outline of every option's circle,
// chosen or not, and each of the slider's tick marks, on both sides of its groove, stand out
// from the window's colour as marks must. (Qt's own styles draw them in a shade of the window's
// colour, faint on a light theme and all but gone on a dark one.)
TEST_P(ChoiceAndMarkTest, TheOptionCirclesAndTheSliderTicksStandOut) {
    MainMod::Main();
    frmSkellowOptions& dialog = MainMod::optionsWindow();
    activate(dialog);
    const bool highContrast =
        QApplication::style()->name().contains(QStringLiteral("highcontrast"), Qt::CaseInsensitive);
    if (!Legibility::isDark(dialog.palette()) && !highContrast)
        GTEST_SKIP() << "a light theme of a style that is not one of high contrast";
    for (auto* option : dialog.findChildren<WrappingRadioButton*>()) {
        const QColor background = option->palette().color(QPalette::Window);
        const double ring = ringContrast(settledIndicator(*option), background);
        EXPECT_GE(ring, Legibility::markContrast)
            << option->objectName().toStdString() << (option->isChecked() ? ", chosen" : "")
            << " on " << background.name().toStdString();
    }
    // Beside the groove, on either side, the four positions' marks; the handle may hide one.
    auto& slider = control<QSlider>(dialog, "sldBackDesign");
    QStyleOptionSlider option;
    option.initFrom(&slider);
    option.orientation = slider.orientation();
    option.minimum = slider.minimum();
    option.maximum = slider.maximum();
    option.sliderPosition = option.sliderValue = slider.value();
    option.tickPosition = slider.tickPosition();
    option.tickInterval = slider.tickInterval();
    option.upsideDown = !slider.invertedAppearance();
    option.subControls = QStyle::SC_All;
    const qreal ratio = slider.devicePixelRatioF();
    auto device = [&](QStyle::SubControl part) {
        const QRect logical =
            slider.style()->subControlRect(QStyle::CC_Slider, &option, part, &slider);
        return QRect((logical.topLeft() * ratio), (logical.size() * ratio));
    };
    const QRect groove = device(QStyle::SC_SliderGroove);
    const QRect handle = device(QStyle::SC_SliderHandle);
    const QImage shown = slider.grab().toImage();
    const QColor background = slider.palette().color(QPalette::Window);
    const std::pair skip{handle.top(), handle.bottom()};
    // Either side of the groove's middle, clear of a groove drawn a little wider than a style
    // gives its place, or given all of the slider's width.
    const int middle = groove.center().x();
    const int clear = int(4 * ratio);
    EXPECT_GE(marksDown(shown, 0, middle - clear, background, Legibility::markContrast, skip), 3)
        << "left of the groove, on " << background.name().toStdString();
    EXPECT_GE(marksDown(shown, middle + clear + 1, shown.width(), background,
                        Legibility::markContrast, skip),
              3)
        << "right of the groove";
}

INSTANTIATE_TEST_SUITE_P(Themes, ChoiceAndMarkTest, testing::ValuesIn(themes),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
