/*
 * Moves a window to the middle of its screen at once, then leaves an event filter that does so
 * again when the window is visible and its frame differs from its client area. The filter object
 * is a child of the window and retires after that second centring, so later moves are left alone.
 */
#include "shell/widgets/FrameCentring.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

bool placedByCompositor() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void centreFrame(QWidget& window) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    // A window's position is its frame's top-left corner.
    window.move(frame.topLeft());
}

bool framed(const QWidget& window) {
    return window.frameGeometry() != window.geometry();
}

} // namespace

void FrameCentring::centre(QWidget& window) {
    if (placedByCompositor()) return;
    centreFrame(window);
    new FrameCentring(window);
}

FrameCentring::FrameCentring(QWidget& window) : QObject(&window), window_(window) {
    window.installEventFilter(this);
}

bool FrameCentring::eventFilter(QObject* watched, QEvent* event) {
    // A window manager frames the window after it is mapped, then moves or activates it.
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowActivate:
        if (watched == &window_ && window_.isVisible() && framed(window_)) {
            // Removed before centreFrame, whose move would otherwise send a Move event back
            // through this filter.
            window_.removeEventFilter(this);
            centreFrame(window_);
            // Deferred, because this object's own method is still running.
            deleteLater();
        }
        break;
    default:
        break;
    }
    return false;
}
