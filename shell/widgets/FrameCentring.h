#pragma once

#include <QObject>

class QWidget;

// Centres a top-level window on its screen by its frame, as the player sees it. Before the
// first show nobody knows the frame, so the window is centred by its client area, which is
// exact where no window manager frames it. Once a window manager has framed it the frame is
// known, and the window is centred again, once, by the frame. On Wayland a window cannot
// place itself: the compositor places it, and nothing here depends on where.
class FrameCentring : public QObject {
public:
    static void centre(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FrameCentring(QWidget& window);

    QWidget& window_;
};
