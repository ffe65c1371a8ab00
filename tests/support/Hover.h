#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QPoint>
#include <QWidget>

// The pointer moved over a widget with no button held, delivered as the platform would
// report it. The test library's mouseMove warps the real cursor for that instead, which
// Wayland does not allow; with a button held it sends the move itself and needs no help.
inline void hover(QWidget* widget, QPoint at) {
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}
