#pragma once

#include "platform/PointerButton.h"
#include "platform/qt/RetainedImage.h"

#include <QAccessible>
#include <QFrame>
#include <QRegion>

#include <memory>
#include <optional>
#include <vector>

// A picture surface on screen: the widget shows a retained image and repaints only from it,
// never from the game. It reports pointer presses, moves and releases in twips, taken to the
// start of the logical pixel the kept image shows on the device pixel under the pointer, and,
// since a pressed button grabs the pointer, goes on reporting moves and the release wherever
// the pointer goes until the button is let go. A frame, when it has one, lies around the surface:
// the surface and the pointer's coordinates start at its inner corner, while the surface's
// outer size takes the frame in.
class PictureBox : public QFrame {
    Q_OBJECT
public:
    // Assistive technology sees the box in `role`: a still picture unless told otherwise.
    explicit PictureBox(QWidget* parent = nullptr, QAccessible::Role role = QAccessible::Graphic);
    ~PictureBox() override;

    QAccessible::Role accessibleRole() const { return accessibleRole_; }

    // The surface the cards paint on. It is kept at the size inside the frame and the device
    // pixel ratio; the size and the frame are set before it is first asked for.
    RetainedImage& surface();
    // The surface if it has been made, without making it.
    const RetainedImage* madeSurface() const { return surface_.get(); }
    // Surface colours from the palette roles the window chooses.
    void setSurfaceColours(QPalette::ColorRole back, QPalette::ColorRole fore);
    // While the box has the focus, a ring is shown around `area` (logical pixels) over the
    // kept image, never in it.
    void setFocusMark(const QRegion& area);
    QRegion focusMark() const { return focusMark_; }

    // A part of the picture that assistive technology goes through as a child of the box, a
    // card of the table say: its name and where it lies on the surface, in logical pixels.
    struct Place {
        QString name;
        QRect area;
    };
    // The places in the order a reader goes through them, and the one the keyboard is on, or -1.
    void setPlaces(std::vector<Place> places, int current);
    const std::vector<Place>& places() const { return places_; }
    int currentPlace() const { return currentPlace_; }
    // Tells assistive technology that the focus is on the current place as if it had just come
    // there, so that a screen reader names the place again, then says `news`: what happened
    // there. `name` and `area` (logical pixels), when given, say the place otherwise than the
    // box's places do. While the box does not have the focus, as while a message box has it,
    // news waits until the box has it back; the place is named whenever it comes back.
    void announceCurrentPlace(const QString& news, const QString& name = {},
                              const QRect& area = {});

signals:
    // `buttons` are those held once the event has happened, as a mask of their codes.
    void pointerPressed(PointerButton button, int buttons, bool shift, float x, float y);
    void pointerMoved(int buttons, bool shift, float x, float y);
    void pointerReleased(PointerButton button, int buttons, bool shift, float x, float y);
    // A key for the box: accepting the event keeps it from the window.
    void keyPressed(QKeyEvent* event);
    // The focus came to the box by Tab or Shift+Tab.
    void tabbedInto();
    // The box came to a screen of another device pixel ratio: its surface keeps what was
    // painted, scaled, until it is painted afresh at the new ratio.
    void ratioChanged();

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
    void paintSunkenEdge(QPainter& painter) const;
    QColor backColour() const;
    QColor foreColour() const;
    void paintFocusMark(QPainter& painter) const;
    QRegion focusMarkOnWidget() const;
    QRect focusMarkBounds() const;

    std::unique_ptr<RetainedImage> surface_;
    // What was painted on the surface since the last paint event, in logical pixels.
    QRect pending_;
    QRegion focusMark_;
    QPalette::ColorRole backRole_ = QPalette::Button;
    QPalette::ColorRole foreRole_ = QPalette::ButtonText;
    QAccessible::Role accessibleRole_;
    std::vector<Place> places_;
    int currentPlace_ = -1;
    std::optional<QString> waitingNews_;
    // How many times a place has been said, so that a place due to be said is not said again.
    unsigned announcements_ = 0;
};
