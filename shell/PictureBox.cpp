#include "shell/PictureBox.h"

#include "cards/CardCodes.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

int buttonCode(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return PictureBox::leftButton;
    case Qt::RightButton:
        return PictureBox::rightButton;
    case Qt::MiddleButton:
        return PictureBox::middleButton;
    default:
        return 0;
    }
}

int buttonCodes(Qt::MouseButtons buttons) {
    return (buttons & Qt::LeftButton ? PictureBox::leftButton : 0) |
           (buttons & Qt::RightButton ? PictureBox::rightButton : 0) |
           (buttons & Qt::MiddleButton ? PictureBox::middleButton : 0);
}

bool shiftHeld(const QMouseEvent* event) {
    return event->modifiers() & Qt::ShiftModifier;
}
float twipsX(const QMouseEvent* event) {
    return float(event->position().x() * twipsPerPixel);
}
float twipsY(const QMouseEvent* event) {
    return float(event->position().y() * twipsPerPixel);
}

// Qt would show a plain widget as an empty pane; a picture box says what it is.
QAccessibleInterface* pictureBoxAccessible(const QString& className, QObject* object) {
    auto* box =
        className == QLatin1String("PictureBox") ? qobject_cast<PictureBox*>(object) : nullptr;
    return box ? new QAccessibleWidget(box, box->accessibleRole()) : nullptr;
}

} // namespace

PictureBox::PictureBox(QWidget* parent, QAccessible::Role role)
    : QWidget(parent), accessibleRole_(role) {
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(pictureBoxAccessible);
        return true;
    }();
    (void)factoryInstalled;
    // Every pixel comes from the kept image: Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

PictureBox::~PictureBox() = default;

RetainedImage& PictureBox::surface() {
    if (!surface_) makeSurface();
    return *surface_;
}

void PictureBox::setSurfaceColours(QPalette::ColorRole back, QPalette::ColorRole fore) {
    backRole_ = back;
    foreRole_ = fore;
    if (surface_) surface_->setColours(backColour(), foreColour());
}

QColor PictureBox::backColour() const {
    return palette().color(backRole_);
}
QColor PictureBox::foreColour() const {
    return palette().color(foreRole_);
}

void PictureBox::makeSurface() {
    surface_ =
        std::make_unique<RetainedImage>(size(), devicePixelRatioF(), backColour(), foreColour());
    // One update of the bounding rectangle instead of one per primitive: a drag step paints
    // hundreds of them, and each update costs more than the fill it reports.
    surface_->setPaintedCallback([this](const QRect& logical) {
        if (pending_.contains(logical)) return;
        pending_ |= logical;
        update(pending_);
    });
}

void PictureBox::paintEvent(QPaintEvent* event) {
    // Everything asked for so far is in this paint.
    pending_ = QRect();
    RetainedImage& kept = surface();
    // Moving to a screen of another ratio keeps what was painted, rescaled until repainted.
    if (kept.devicePixelRatio() != devicePixelRatioF())
        kept.setDevicePixelRatio(devicePixelRatioF());
    const QImage& pixels = kept.image();
    const qreal ratio = kept.devicePixelRatio();
    QPainter painter(this);
    for (const QRect& logical : event->region()) {
        const QRectF source(logical.x() * ratio, logical.y() * ratio, logical.width() * ratio,
                            logical.height() * ratio);
        painter.drawImage(QRectF(logical), pixels, source);
    }
    if (hasFocus()) paintFocusMark(painter);
}

void PictureBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The table has a fixed size; a surface made before the layout settled starts afresh.
    if (surface_ && surface_->logicalSize() != size()) makeSurface();
}

void PictureBox::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && surface_)
        surface_->setColours(backColour(), foreColour());
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    emit pointerPressed(buttonCode(event->button()), shiftHeld(event), twipsX(event),
                        twipsY(event));
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second click of a double click is a press like any other.
    mousePressEvent(event);
}

void PictureBox::mouseMoveEvent(QMouseEvent* event) {
    emit pointerMoved(buttonCodes(event->buttons()), shiftHeld(event), twipsX(event),
                      twipsY(event));
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    emit pointerReleased(buttonCode(event->button()), shiftHeld(event), twipsX(event),
                         twipsY(event));
}

namespace {

QRegion grown(const QRegion& area, int by) {
    QRegion out;
    for (const QRect& part : area)
        out += part.adjusted(-by, -by, by, by);
    return out;
}

} // namespace

void PictureBox::setFocusMark(const QRegion& area) {
    if (area == focusMark_) return;
    if (hasFocus()) update(focusMarkBounds());
    focusMark_ = area;
    if (hasFocus()) update(focusMarkBounds());
}

QRect PictureBox::focusMarkBounds() const {
    return grown(focusMark_, 5).boundingRect();
}

void PictureBox::paintFocusMark(QPainter& painter) const {
    if (focusMark_.isEmpty()) return;
    // A band of the highlight colour with a light edge on either side, outside the card, so
    // that it shows on faces, backs and the table alike, in light and dark palettes; and a
    // tint of it over the card, which marks a narrow strip where the band is crowded.
    const QColor highlight = palette().color(QPalette::Highlight);
    QColor tint = highlight;
    tint.setAlpha(56);
    painter.setClipRegion(focusMark_);
    painter.fillRect(focusMark_.boundingRect(), tint);
    // A card at the table's edge has its ring drawn just inside that edge.
    const QRegion area = focusMark_ & rect().adjusted(5, 5, -5, -5);
    const QRegion halo = grown(area, 5) - area;
    const QRegion band = grown(area, 4) - grown(area, 1);
    painter.setClipRegion(halo);
    painter.fillRect(halo.boundingRect(), palette().color(QPalette::HighlightedText));
    painter.setClipRegion(band);
    painter.fillRect(band.boundingRect(), highlight);
    painter.setClipping(false);
}

void PictureBox::keyPressEvent(QKeyEvent* event) {
    event->ignore();
    emit keyPressed(event);
    if (!event->isAccepted()) QWidget::keyPressEvent(event);
}

void PictureBox::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update(focusMarkBounds());
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        emit tabbedInto();
}

void PictureBox::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update(focusMarkBounds());
}
