/*
 * Measures how captions sit in the game's windows and compares the positions with the room each
 * control has. One path works on geometry alone: neededRect computes the rectangle a caption
 * takes, paintedParts adds an option's indicator, and misfits walks a window's named controls and
 * returns a sentence per fault, so an empty list means the window passes. The other path works on
 * pixels: baselineRow searches a grabbed picture of the window for the lowest row of a label's
 * text. The last test uses neededRect directly, on the one label whose text changes with the
 * chosen deck.
 */
#include "support/WindowTest.h"

#include "shell/widgets/IconAboveButton.h"
#include "shell/widgets/SpaceWrappingLabel.h"
#include "shell/widgets/WrappingRadioButton.h"
#include "shell/windows/frmAbout.h"
#include "shell/windows/frmSkellowOptions.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionButton>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The ampersand marks a shortcut and is not drawn as a character, so "&Help" has to be measured as
// "Help".
QString withoutMnemonic(QString text) {
    return text.remove(QLatin1Char('&'));
}

// The rectangle, in the control's coordinates, that its caption needs.
QRect neededRect(QWidget& control) {
    // The more specific control types are asked for first, because a qobject_cast to a base class
    // also succeeds for its subclasses.
    const QFontMetrics metrics = control.fontMetrics();
    if (auto* option = qobject_cast<WrappingRadioButton*>(&control))
        return metrics.boundingRect(option->captionRect(), WrappingRadioButton::captionFlags,
                                    option->text());
    if (auto* play = qobject_cast<IconAboveButton*>(&control)) {
        QStyleOptionButton option;
        option.initFrom(play);
        const QRect contents =
            play->style()->subElementRect(QStyle::SE_PushButtonContents, &option, play);
        // The icon stands above the caption, so the wider of the two sets the width, while the
        // heights add up with the gap between them.
        const QSize needed(std::max(play->iconSize().width(),
                                    metrics.horizontalAdvance(withoutMnemonic(play->text()))),
                           play->iconSize().height() + IconAboveButton::gap + metrics.height());
        // Centred by hand, without clipping, so too long a caption sticks out on both sides and is
        // caught. With contents of 100x30 at 0,0 the centre is 49,14, and a need of 40x16 lands at
        // 29,6.
        return QRect(contents.center() - QPoint(needed.width() / 2, needed.height() / 2), needed);
    }
    if (auto* button = qobject_cast<QPushButton*>(&control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        const QRect contents =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        const QSize needed(metrics.horizontalAdvance(withoutMnemonic(button->text())),
                           metrics.height());
        return QRect(contents.center() - QPoint(needed.width() / 2, needed.height() / 2), needed);
    }
    // The label's own line breaks are measured, joined by newlines; no wrap flag is passed, so Qt
    // adds no breaks of its own.
    if (auto* label = qobject_cast<SpaceWrappingLabel*>(&control))
        return metrics.boundingRect(label->contentsRect(), int(label->alignment()),
                                    label->lines().join(QLatin1Char('\n')));
    if (auto* label = qobject_cast<QLabel*>(&control)) {
        if (label->text().isEmpty()) return {};
        // With word wrap the text is laid out in the width of the contents, so text that is too
        // long shows up as extra height.
        const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        return metrics.boundingRect(label->contentsRect(), flags, label->text());
    }
    if (auto* frame = qobject_cast<QGroupBox*>(&control))
        return QRect(8, 0, metrics.horizontalAdvance(frame->title()) + 4, metrics.height());
    // A null rectangle stands for no caption, and paintedParts leaves it out.
    return {};
}

// Where the control may draw its caption: its own box, or the padded inside of a button.
QRect allowedRect(QWidget& control) {
    if (auto* button = qobject_cast<QPushButton*>(&control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    }
    return control.rect();
}

// What a control paints that must show whole, in its own coordinates: its caption, and an
// option's indicator.
std::vector<QRect> paintedParts(QWidget& control) {
    std::vector<QRect> parts;
    if (auto* option = qobject_cast<WrappingRadioButton*>(&control))
        parts.push_back(option->indicatorRect());
    if (const QRect caption = neededRect(control); !caption.isEmpty()) parts.push_back(caption);
    return parts;
}

std::string describe(const QRect& r) {
    return std::to_string(r.width()) + "x" + std::to_string(r.height()) + " at " +
           std::to_string(r.x()) + "," + std::to_string(r.y());
}

// Every control lies inside its parent and shows its caption and indicator whole; no two
// overlap by more than the pixel that neighbouring rows share, and nothing one paints runs
// into what another paints, nor into a neighbour of another kind.
std::vector<std::string> misfits(QWidget& window) {
    // Parts are in their control's coordinates and geometry() is in the parent's, so parts are
    // translated by pos() before two controls are compared.
    std::vector<std::string> faults;
    for (QWidget* control : window.findChildren<QWidget*>()) {
        const std::string name = control->objectName().toStdString();
        // Unnamed widgets are not judged, neither here nor as siblings below.
        if (name.empty()) continue;
        QWidget* parent = control->parentWidget();
        if (!parent->rect().contains(control->geometry()))
            faults.push_back(name + " sticks out of " + parent->objectName().toStdString());
        const auto parts = paintedParts(*control);
        for (const QRect& part : parts)
            if (!allowedRect(*control).contains(part))
                faults.push_back(name + " does not fit " + describe(part) + " in " +
                                 describe(allowedRect(*control)));
        // The check between controls of different classes runs from both sides of a pair, since
        // one's caption may enter the other's box without the reverse being true. The symmetric
        // checks after it need only one side.
        for (QWidget* sibling : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (sibling == control || sibling->objectName().isEmpty()) continue;
            const std::string other = sibling->objectName().toStdString();
            for (const QRect& part : parts)
                if (sibling->metaObject() != control->metaObject() &&
                    sibling->geometry().intersects(part.translated(control->pos())))
                    faults.push_back(name + " runs into " + other);
            // Each pair once.
            if (!std::less<QWidget*>()(control, sibling)) continue;
            // Boxes that do not meet give an empty rectangle and pass. One box on rows 0 to 20 and
            // the next on rows 20 to 40 share a height of 1 and pass too; a share of 2 or more in
            // both directions is a fault.
            const QRect shared = control->geometry() & sibling->geometry();
            if (std::min(shared.width(), shared.height()) > 1)
                faults.push_back(name + " overlaps " + other + " by " + describe(shared));
            for (const QRect& part : parts)
                for (const QRect& theirs : paintedParts(*sibling))
                    if (theirs.translated(sibling->pos())
                            .intersects(part.translated(control->pos())))
                        faults.push_back(name + " and " + other + " paint over each other");
        }
        // An option's caption stays below its frame's.
        if (auto* frame = qobject_cast<QGroupBox*>(parent))
            for (const QRect& part : parts)
                if (part.translated(control->pos()).intersects(neededRect(*frame)))
                    faults.push_back(name + " runs into the caption of " +
                                     frame->objectName().toStdString());
    }
    return faults;
}

TEST_F(TableWindowTest, EveryCaptionFitsItsControlInAllThreeWindows) {
    MainMod::Main();
    EXPECT_EQ(misfits(MainMod::optionsWindow()), std::vector<std::string>{});

    setUp(CardSize::Normal, DeckType::Deck24, false);
    hover(table, *visiblePixelOf(*tracker().cards().front()));
    // Shows that the hover reached the label before its text is replaced by hand.
    ASSERT_EQ(currentCardLabel(), "Nine of Diamonds");
    // The longest name a card can have.
    control<QLabel>(MainMod::tableWindow(), "lblCurrentCard")
        .setText(QStringLiteral("Pile (Queen of Diamonds)"));
    EXPECT_EQ(misfits(MainMod::tableWindow()), std::vector<std::string>{});

    frmAbout about(&MainMod::tableWindow());
    EXPECT_EQ(misfits(about), std::vector<std::string>{});
}

// The lowest row of the label's text, in device pixels of the window's picture: the row
// where letters without a descender stand.
int baselineRow(const QImage& window, const QLabel& label) {
    // The label's geometry is read as window coordinates, so the label must be a direct child of
    // the window. The box is rounded outward: at a ratio of 1.5, a label 20 high at y 11 covers
    // 16.5 to 46.5 and is searched from row 16 to row 46.
    const qreal ratio = window.devicePixelRatio();
    const QRectF logical(label.geometry());
    const QRect box = QRectF(logical.topLeft() * ratio, logical.size() * ratio).toAlignedRect();
    const QColor ink = label.palette().color(label.foregroundRole());
    const QColor paper = label.palette().color(label.autoFillBackground() ? label.backgroundRole()
                                                                          : QPalette::Window);
    // Smoothed letter edges are blends of the two colours, so a pixel counts as ink only when it
    // is strictly nearer to it. For black on white, a grey of 100 is 300 from ink and 465 from
    // paper and counts; a grey of 200 does not.
    auto nearerInk = [&](QColor c) {
        auto distance = [c](QColor to) {
            return std::abs(c.red() - to.red()) + std::abs(c.green() - to.green()) +
                   std::abs(c.blue() - to.blue());
        };
        return distance(ink) < distance(paper);
    };
    // Searched from the bottom up, so the first hit is the lowest row; a descender would be found
    // instead of the baseline.
    for (int y = box.bottom(); y >= box.top(); --y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (nearerInk(window.pixelColor(x, y))) return y;
    return -1;
}

TEST_F(TableWindowTest, TheCurrentCardStandsOnTheBaselineOfItsCaption) {
    setUp(CardSize::Normal, DeckType::Standard, false);
    frmSkellow& window = MainMod::tableWindow();
    auto& value = control<QLabel>(window, "lblCurrentCard");
    const auto& caption = control<QLabel>(window, "lblCurrentCardLabel");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Names whose letters all stand on the baseline.
    for (const char* name : {"None", "Two of Clubs", "Ten of Diamonds", "Ace of Hearts"}) {
        value.setText(QString::fromLatin1(name));
        const QImage shown = window.grab().toImage();
        const int captionRow = baselineRow(shown, caption);
        // Without this, two labels with no ink found would both give -1 and compare as equal.
        ASSERT_GE(captionRow, 0);
        EXPECT_EQ(baselineRow(shown, value), captionRow) << name;
    }
}

TEST_F(WindowTest, DeckDescriptionsFitTheirLabel) {
    MainMod::Main();
    frmSkellowOptions& dialog = MainMod::optionsWindow();
    auto& label = control<QLabel>(dialog, "lblDeckDescription");
    // Each option is really clicked, so the label is measured with the text the dialog itself sets
    // for that choice.
    for (auto* option : control(dialog, "fraDeckType").findChildren<QRadioButton*>()) {
        click(*option);
        EXPECT_TRUE(label.contentsRect().contains(neededRect(label))) << label.text().toStdString();
    }
}

} // namespace
