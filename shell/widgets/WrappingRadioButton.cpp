#include "shell/widgets/WrappingRadioButton.h"

#include <QFocusEvent>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include <algorithm>

WrappingRadioButton::WrappingRadioButton(const QString& caption, QWidget* parent)
    : QRadioButton(caption, parent) {}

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
