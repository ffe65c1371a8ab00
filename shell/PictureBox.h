#pragma once

#include "shell/RetainedImage.h"

#include <QAccessible>
#include <QRegion>
#include <QWidget>

#include <memory>

// A picture surface on screen: the widget shows a retained image and repaints only from it,
// never from the game. It reports pointer presses, moves and releases in twips, and, since a
// pressed button grabs the pointer, goes on reporting moves and the release wherever the
// pointer goes until the button is let go.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    // Button codes: 1 left, 2 right, 4 middle; 0 for any other button.
    static constexpr int leftButton = 1;
    static constexpr int rightButton = 2;
    static constexpr int middleButton = 4;

    // Assistive technology sees the box in `role`: a still picture unless told otherwise.
    explicit PictureBox(QWidget* parent = nullptr, QAccessible::Role role = QAccessible::Graphic);
    ~PictureBox() override;

    QAccessible::Role accessibleRole() const { return accessibleRole_; }

    // The surface the cards paint on. It is kept at the widget's size and device pixel ratio.
    RetainedImage& surface();
    // Surface colours from the palette roles the window chooses.
    void setSurfaceColours(QPalette::ColorRole back, QPalette::ColorRole fore);
    // While the box has the focus, a ring is shown around `area` (logical pixels) over the
    // kept image, never in it.
    void setFocusMark(const QRegion& area);
    QRegion focusMark() const { return focusMark_; }

signals:
    void pointerPressed(int button, bool shift, float x, float y);
    void pointerMoved(int buttons, bool shift, float x, float y);
    void pointerReleased(int button, bool shift, float x, float y);
    // A key for the box: accepting the event keeps it from the window.
    void keyPressed(QKeyEvent* event);
    // The focus came to the box by Tab or Shift+Tab.
    void tabbedInto();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void makeSurface();
    QColor backColour() const;
    QColor foreColour() const;
    void paintFocusMark(QPainter& painter) const;
    QRect focusMarkBounds() const;

    std::unique_ptr<RetainedImage> surface_;
    // What was painted on the surface since the last paint event, in logical pixels.
    QRect pending_;
    QRegion focusMark_;
    QPalette::ColorRole backRole_ = QPalette::Button;
    QPalette::ColorRole foreRole_ = QPalette::ButtonText;
    QAccessible::Role accessibleRole_;
};
