#include "shell/widgets/WrappingRadioButton.h"

#include "shell/widgets/Legibility.h"
#include "shell/widgets/OptionAccessible.h"

#include <QImage>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include <algorithm>

namespace {

// The indicator alone, in one state, as the style draws it on the window's colour.
QImage drawnIndicator(const QStyle& style, QStyleOptionButton option, bool on, qreal ratio) {
    option.rect.moveTopLeft(QPoint());
    option.state &= ~(QStyle::State_On | QStyle::State_Off | QStyle::State_HasFocus |
                      QStyle::State_MouseOver | QStyle::State_Sunken);
    option.state |= on ? QStyle::State_On : QStyle::State_Off;
    QImage image(option.rect.size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(option.palette.color(QPalette::Window));
    QPainter painter(&image);
    // Without the widget the style draws the state itself rather than a step of an animation.
    style.drawPrimitive(QStyle::PE_IndicatorRadioButton, &option, &painter, nullptr);
    return image;
}

// How the style shows an option chosen, and what to draw over it where that is not plain; and
// whether its circle stands out from the window's colour where that must.
struct ChosenLook {
    QString key;
    bool plain = true;
    QColor dot;
    bool circlePlain = true;
};

// Whether a circle round the middle of `image` stands out from `background` as a mark must:
// crossed by a pixel that does on each way in from the middle of an edge.
bool circleStandsOut(const QImage& image, const QColor& background) {
    const QPoint centre(image.width() / 2, image.height() / 2);
    for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
        QPoint at(step.x() > 0   ? 0
                  : step.x() < 0 ? image.width() - 1
                                 : centre.x(),
                  step.y() > 0   ? 0
                  : step.y() < 0 ? image.height() - 1
                                 : centre.y());
        bool crossed = false;
        for (; at != centre && !crossed; at += step)
            crossed =
                Legibility::contrast(image.pixelColor(at), background) >= Legibility::markContrast;
        if (!crossed) return false;
    }
    return true;
}

// A chosen indicator is plain when it differs from an unchosen one as a mark must over a disc
// half its width across (a disc filled in), or as much as the strictest rule asks of small text
// over a dot a quarter of its width across. Some styles draw their dot in a muted grey that
// fades on a dark theme, or, drawn smaller than they were made for, as a speck; the option then
// draws a dot half its indicator across, in whichever of the theme's text and base colours
// stands out more from the unchosen indicator. Found once for each style, palette and size: the
// options of a window share them.
const ChosenLook& chosenLook(const QWidget& widget, const QStyleOptionButton& indicator) {
    static ChosenLook last;
    const qreal ratio = widget.devicePixelRatioF();
    const QString key = QStringLiteral("%1 %2 %3x%4 %5")
                            .arg(widget.style()->name())
                            .arg(widget.palette().cacheKey())
                            .arg(indicator.rect.width())
                            .arg(indicator.rect.height())
                            .arg(ratio);
    if (key == last.key) return last;
    const QImage on = drawnIndicator(*widget.style(), indicator, true, ratio);
    const QImage off = drawnIndicator(*widget.style(), indicator, false, ratio);
    int asMark = 0, asText = 0;
    for (int y = 0; y < on.height(); ++y) {
        for (int x = 0; x < on.width(); ++x) {
            const double c = Legibility::contrast(on.pixelColor(x, y), off.pixelColor(x, y));
            asMark += c >= Legibility::markContrast;
            asText += c >= Legibility::choiceContrast;
        }
    }
    constexpr double pi = 3.14159265358979;
    const double pixels = on.width() * on.height();
    last.key = key;
    last.plain = asMark >= pixels * pi / 16 || asText >= pixels * pi / 64;
    const QColor unchosen = off.pixelColor(off.width() / 2, off.height() / 2);
    const QColor text = widget.palette().color(QPalette::Active, QPalette::Text);
    const QColor base = widget.palette().color(QPalette::Active, QPalette::Base);
    last.dot =
        Legibility::contrast(text, unchosen) >= Legibility::contrast(base, unchosen) ? text : base;
    last.circlePlain = !Legibility::marksMustStandOut(widget) ||
                       circleStandsOut(off, widget.palette().color(QPalette::Window));
    return last;
}

QAccessibleInterface* optionAccessible(const QString& className, QObject* object) {
    auto* option = className == QLatin1String("WrappingRadioButton")
                       ? qobject_cast<WrappingRadioButton*>(object)
                       : nullptr;
    return option ? new OptionAccessible(option) : nullptr;
}

} // namespace

WrappingRadioButton::WrappingRadioButton(const QString& caption, QWidget* parent)
    : QRadioButton(caption, parent) {
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(optionAccessible);
        return true;
    }();
    (void)factoryInstalled;
    connect(this, &QAbstractButton::toggled, this, &WrappingRadioButton::updateTabStops);
    updateTabStops();
}

void WrappingRadioButton::setIndicatorLimit(int pixels) {
    indicatorLimit_ = pixels;
    update();
}

QRect WrappingRadioButton::indicatorRect() const {
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect styles = style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, this);
    if (styles.width() <= indicatorLimit_ && styles.height() <= indicatorLimit_) return styles;
    const int side = std::min({indicatorLimit_, styles.width(), styles.height()});
    return QRect(styles.left(), (height() - side) / 2, side, side);
}

QRect WrappingRadioButton::captionRect() const {
    const int spacing = style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, this);
    return rect().adjusted(indicatorRect().right() + 1 + spacing, 0, 0, 0);
}

void WrappingRadioButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    option.text.clear();

    QStyleOptionButton indicator = option;
    indicator.rect = indicatorRect();
    painter.drawPrimitive(QStyle::PE_IndicatorRadioButton, indicator);
    const ChosenLook& look = chosenLook(*this, indicator);
    if (!look.circlePlain) {
        // Round a style's circle that does not stand out from the window, a line that does.
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Legibility::plainMarkColour(palette()), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QRectF(indicator.rect).adjusted(0.5, 0.5, -0.5, -0.5));
        painter.restore();
    }
    if (isChecked()) {
        // Over a style's own mark of the choice where that does not show plainly.
        if (!look.plain) {
            const QRectF box(indicator.rect);
            const qreal radius = box.width() / 4;
            painter.save();
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(look.dot);
            painter.drawEllipse(box.center(), radius, radius);
            painter.restore();
        }
    }

    const QRect text = captionRect();
    const int flags = captionFlags | Qt::TextShowMnemonic;
    style()->drawItemText(&painter, text, flags, palette(), isEnabled(), caption,
                          QPalette::WindowText);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect =
            fontMetrics().boundingRect(text, flags, caption).adjusted(-1, 0, 1, 0) & rect();
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

bool WrappingRadioButton::hitButton(const QPoint& pos) const {
    return rect().contains(pos);
}

// Only the option that is on is a Tab stop, so that Tab comes straight to it. Moving the focus
// on from the first option as Tab brought it there would have assistive technology told of the
// chosen option first and of the first one last, which a screen reader then says. A group with
// none on keeps them all.
void WrappingRadioButton::updateTabStops() {
    if (!autoExclusive() || !parentWidget()) return;
    const auto group = parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    const bool chosen = std::any_of(group.begin(), group.end(), [](const QRadioButton* option) {
        return option->autoExclusive() && option->isChecked();
    });
    for (auto* option : group)
        if (option->autoExclusive())
            option->setFocusPolicy(!chosen || option->isChecked() ? Qt::StrongFocus
                                                                  : Qt::ClickFocus);
}
