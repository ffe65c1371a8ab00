#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>

class QWidget;

// Centres a top-level window on its screen by its frame, as the player sees it, where it
// fits. Before the first show nobody knows the frame, so the window is centred by its client
// area, which is exact where no window manager frames it. Once a window manager has framed it
// the frame is known, and the window is centred again, once, by the frame. On Wayland a window
// cannot place itself: the compositor places it, and nothing here depends on where.
class FrameCentring : public QObject {
public:
    static void centre(QWidget& window);
    // Where a frame goes on the screen's free area: in its middle, along each side the frame
    // fits; along a side it does not fit, from the area's edge, so that its top-left corner,
    // and the title bar, stay on the screen.
    static QPoint placed(QRect frame, const QRect& available);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FrameCentring(QWidget& window);

    QWidget& window_;
};
