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
    // A window's position is its frame's top-left corner.
    window.move(FrameCentring::placed(window.frameGeometry(), screen->availableGeometry()));
}

bool framed(const QWidget& window) {
    return window.frameGeometry() != window.geometry();
}

} // namespace

QPoint FrameCentring::placed(QRect frame, const QRect& available) {
    frame.moveCenter(available.center());
    // Wider or taller than the free area, it starts at its left or top: the title bar and the
    // window's first controls stay where the player can reach them.
    if (frame.width() > available.width()) frame.moveLeft(available.left());
    if (frame.height() > available.height()) frame.moveTop(available.top());
    return frame.topLeft();
}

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
