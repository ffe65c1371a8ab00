#pragma once

#include "cards/CardCodes.h"
#include "shell/widgets/FrameCentring.h"
#include "shell/widgets/LogicalSizeKeeper.h"

#include <QFont>
#include <QFontDatabase>
#include <QRect>
#include <QSize>
#include <QWidget>

// The windows are laid out in twips, as the cards are; on screen a twip is 1/15 of a logical
// pixel. Controls keep these places whatever the window's size.
namespace WindowLayout {

constexpr int pixels(int twips) {
    return (twips + twipsPerPixel / 2) / twipsPerPixel;
}

inline QRect twipsRect(int left, int top, int width, int height) {
    return QRect(pixels(left), pixels(top), pixels(width), pixels(height));
}

inline void place(QWidget& control, int left, int top, int width, int height) {
    control.setGeometry(twipsRect(left, top, width, height));
}

// The desktop's own sans-serif at the small size the windows were laid out for.
inline QFont windowFont(bool bold = false, qreal points = 8.25) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// The client area as laid out, which is also the least the frame can be shrunk to: any
// smaller and controls would be cut off. The frame stays resizable, and keeps its size on a
// screen of another ratio.
inline void setClientSize(QWidget& window, int width, int height) {
    const QSize laidOut(pixels(width), pixels(height));
    window.resize(laidOut);
    window.setMinimumSize(laidOut);
    LogicalSizeKeeper::keep(window);
}

// In the middle of the screen, by the frame once a window manager has framed the window.
inline void centreOnScreen(QWidget& window) {
    FrameCentring::centre(window);
}

} // namespace WindowLayout
