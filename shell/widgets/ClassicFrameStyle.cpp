#include "shell/widgets/ClassicFrameStyle.h"

#include <QPainter>
#include <QStyleOptionGroupBox>

namespace {

// In logical pixels from the frame's corner: the line runs this far down, through the
// caption; the line is left out from `gapLeft` to the caption's end, and the caption starts
// at `captionLeft`.
constexpr int lineTop = 6;
constexpr int gapLeft = 6;
constexpr int captionLeft = 10;
constexpr qreal cornerRadius = 1.5;

// The frame this style draws, or none: a checkable frame is left to the application's style.
const QStyleOptionGroupBox* classicFrame(QStyle::ComplexControl control,
                                         const QStyleOptionComplex* option) {
    const auto* frame = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    if (control != QStyle::CC_GroupBox || !frame ||
        (frame->subControls & QStyle::SC_GroupBoxCheckBox))
        return nullptr;
    return frame;
}

// The line all round, through the caption.
QRect lineRect(const QStyleOptionGroupBox& frame) {
    return frame.rect.adjusted(0, lineTop, 0, 0);
}

QRect captionRect(const QStyleOptionGroupBox& frame) {
    if (frame.text.isEmpty()) return {};
    return QRect(frame.rect.left() + captionLeft, frame.rect.top(),
                 frame.fontMetrics.horizontalAdvance(frame.text), frame.fontMetrics.height());
}

} // namespace

QRect ClassicFrameStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                        SubControl part, const QWidget* widget) const {
    const QStyleOptionGroupBox* frame = classicFrame(control, option);
    if (!frame) return QProxyStyle::subControlRect(control, option, part, widget);
    switch (part) {
    case SC_GroupBoxFrame:
        return lineRect(*frame);
    case SC_GroupBoxContents:
        // Without the font: a frame asks for its inside as soon as it is given a caption, and
        // the first question about a font waits for the fonts to be read.
        return frame->rect.adjusted(1, lineTop + 1, -1, -1);
    case SC_GroupBoxLabel:
        return captionRect(*frame);
    default:
        return QProxyStyle::subControlRect(control, option, part, widget);
    }
}

void ClassicFrameStyle::drawComplexControl(ComplexControl control,
                                           const QStyleOptionComplex* option, QPainter* painter,
                                           const QWidget* widget) const {
    const QStyleOptionGroupBox* frame = classicFrame(control, option);
    if (!frame) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const QRect caption = captionRect(*frame);
    painter->save();
    if (!caption.isEmpty()) {
        const QRect gap(QPoint(frame->rect.left() + gapLeft, caption.top()), caption.bottomRight());
        painter->setClipRegion(QRegion(frame->rect) - gap);
    }
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(frame->palette.color(QPalette::Mid), 1));
    painter->setBrush(Qt::NoBrush);
    painter->drawRoundedRect(QRectF(lineRect(*frame)).adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius,
                             cornerRadius);
    painter->restore();
    if (!caption.isEmpty())
        drawItemText(painter, caption, Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic,
                     frame->palette, frame->state & State_Enabled, frame->text,
                     QPalette::WindowText);
}
