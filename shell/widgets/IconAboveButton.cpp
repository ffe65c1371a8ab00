/*
 * Paints a push button with its icon above its caption: the style draws the button empty, then
 * both are placed as one centred block in the contents area.
 */
#include "shell/widgets/IconAboveButton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

IconAboveButton::IconAboveButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent) {}

void IconAboveButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    const QIcon picture = option.icon;
    // The style draws the bevel, the default frame and the focus; the contents are ours.
    option.text.clear();
    option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButton, option);

    QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    // Contents shift by the style's own offsets while the button is down or checked, so they move
    // with the bevel.
    if (isDown() || isChecked())
        contents.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                           style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));

    const QSize iconArea = picture.isNull() ? QSize() : iconSize();
    const int textHeight = fontMetrics().height();
    const int block = iconArea.height() + (iconArea.isEmpty() ? 0 : gap) + textHeight;
    // Half the spare height goes above the block: 100 of contents and a block of 60 leave 20. A
    // block taller than the contents sticks out equally at both ends.
    const int top = contents.top() + (contents.height() - block) / 2;
    if (!iconArea.isEmpty()) {
        const QPixmap pixmap = picture.pixmap(iconArea, devicePixelRatioF(),
                                              isEnabled() ? QIcon::Normal : QIcon::Disabled);
        const int left = contents.left() + (contents.width() - iconArea.width()) / 2;
        // The target is the whole icon area in logical pixels, so a pixmap of another size is
        // scaled to fill it.
        painter.drawPixmap(QRect(QPoint(left, top), iconArea), pixmap);
    }
    const QRect text(contents.left(), top + block - textHeight, contents.width(), textHeight);
    style()->drawItemText(&painter, text, Qt::AlignHCenter | Qt::AlignTop | Qt::TextShowMnemonic,
                          palette(), isEnabled(), caption, QPalette::ButtonText);
}
