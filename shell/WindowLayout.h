#pragma once

#include "cards/CardCodes.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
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

// Without a window manager nobody else places a window, so it is put in the middle of its
// screen before it is first shown.
inline void centreOnScreen(QWidget& window) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}

} // namespace WindowLayout
