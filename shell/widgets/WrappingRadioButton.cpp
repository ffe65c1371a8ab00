#include "shell/widgets/WrappingRadioButton.h"

#include <QFocusEvent>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

WrappingRadioButton::WrappingRadioButton(const QString& caption, QWidget* parent)
    : QRadioButton(caption, parent) {}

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

void WrappingRadioButton::focusInEvent(QFocusEvent* event) {
    // Qt stops Tab at the group's first option, whether or not it is the one chosen.
    const bool tabbed =
        event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    if (tabbed && !isChecked() && autoExclusive() && parentWidget()) {
        const auto group = parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
        for (auto* option : group) {
            if (option->isChecked() && option->autoExclusive()) {
                option->setFocus(event->reason());
                return;
            }
        }
    }
    QRadioButton::focusInEvent(event);
}
