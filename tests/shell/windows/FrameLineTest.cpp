// The options dialog's frames under each style: a line all round in the palette's mid colour,
// left out where the caption is set into its top.
#include "support/WindowTest.h"

#include <QGroupBox>
#include <QStyleOptionGroupBox>

#include <string>

namespace {

// How many of the pixels from `from` up to `to` (device pixels, on one row or one column) are
// of the colour.
double shareOf(const QImage& image, QPoint from, QPoint to, QColor colour) {
    const QPoint step((to.x() > from.x()) - (to.x() < from.x()),
                      (to.y() > from.y()) - (to.y() < from.y()));
    int alike = 0, all = 0;
    for (QPoint at = from; at != to; at += step, ++all)
        alike += image.pixelColor(at) == colour;
    return all ? double(alike) / all : 0;
}

TEST_F(WindowTest, EachFrameHasItsLineAllRoundButUnderItsCaption) {
    MainMod::Main();
    for (auto* frame : MainMod::optionsWindow().findChildren<QGroupBox*>()) {
        const std::string name = frame->objectName().toStdString();
        // Colours that no caption's edge can blend into.
        QPalette palette = frame->palette();
        const QColor line(0, 0, 255);
        palette.setColor(QPalette::Mid, line);
        palette.setColor(QPalette::WindowText, QColor(255, 0, 0));
        frame->setPalette(palette);
        const QImage image = frame->grab().toImage();
        const qreal ratio = image.devicePixelRatio();
        const auto device = [ratio](qreal x, qreal y) {
            return QPoint(int(x * ratio), int(y * ratio));
        };

        QStyleOptionGroupBox option;
        option.initFrom(frame);
        option.text = frame->title();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect caption = frame->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                             QStyle::SC_GroupBoxLabel, frame);
        const QRect outline = frame->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                             QStyle::SC_GroupBoxFrame, frame);
        ASSERT_FALSE(caption.isEmpty()) << name;
        const qreal top = outline.top() + 0.5, bottom = outline.bottom() + 0.5;
        const qreal left = outline.left() + 0.5, right = outline.right() + 0.5;

        EXPECT_EQ(shareOf(image, device(left + 3, top), device(caption.left() - 4, top), line), 1)
            << name << ": the top line before the caption";
        EXPECT_EQ(shareOf(image, device(caption.right() + 3, top), device(right - 3, top), line), 1)
            << name << ": the top line after the caption";
        EXPECT_EQ(shareOf(image, device(caption.left(), top), device(caption.right(), top), line),
                  0)
            << name << ": under the caption";
        for (const auto& [from, to] :
             {std::pair{device(left, top + 3), device(left, bottom - 3)},
              std::pair{device(right, top + 3), device(right, bottom - 3)},
              std::pair{device(left + 3, bottom), device(right - 3, bottom)}})
            EXPECT_EQ(shareOf(image, from, to, line), 1)
                << name << ": a side from " << from.x() << "," << from.y();
    }
}

} // namespace
