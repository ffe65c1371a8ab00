#pragma once

#include <QObject>
#include <QSize>

class QWidget;

// Keeps a top-level window's size in logical pixels when it moves to a screen of another
// device pixel ratio, as a Wayland compositor keeps it. On X, Qt keeps the window's size in
// device pixels instead: moved onto a screen of twice the ratio, a window would show only its
// top-left quarter, drawn twice as large; moved back, it would be twice as large as laid out.
class LogicalSizeKeeper : public QObject {
public:
    static void keep(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit LogicalSizeKeeper(QWidget& window);

    QWidget& window_;
    // The window's size and ratio at its last resize.
    QSize size_;
    qreal ratio_;
};
