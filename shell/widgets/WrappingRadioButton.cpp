#include "shell/widgets/WrappingRadioButton.h"

#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include <algorithm>

WrappingRadioButton::WrappingRadioButton(const QString& caption, QWidget* parent)
    : QRadioButton(caption, parent) {
    connect(this, &QAbstractButton::toggled, this, &WrappingRadioButton::updateTabStops);
    updateTabStops();
}

QRect WrappingRadioButton::captionRect() const {
    const int indent = style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, this) +
                       style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, this);
    return rect().adjusted(indent, 0, 0, 0);
}

void WrappingRadioButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    option.text.clear();

    QStyleOptionButton indicator = option;
    indicator.rect = style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, this);
    painter.drawPrimitive(QStyle::PE_IndicatorRadioButton, indicator);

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
