#include "shell/widgets/PictureBox.h"

#include "cards/CardCodes.h"
#include "platform/PixelGrid.h"
#include "platform/PointerButton.h"
#include "shell/widgets/Legibility.h"
#include "shell/widgets/PictureBoxAccessible.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

PointerButton buttonCode(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return PointerButton::Left;
    case Qt::RightButton:
        return PointerButton::Right;
    case Qt::MiddleButton:
        return PointerButton::Middle;
    default:
        return PointerButton::None;
    }
}

int buttonCodes(Qt::MouseButtons buttons) {
    int codes = 0;
    for (const auto button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
        if (buttons & button) codes |= int(buttonCode(button));
    return codes;
}

bool shiftHeld(const QMouseEvent* event) {
    return event->modifiers() & Qt::ShiftModifier;
}
// Where the pointer is in the widget, to a fraction of a logical pixel, given where the widget
// lies in its window. The window hands a widget its mouse positions rounded to whole logical
// pixels and keeps the fractions in the position within the window; an event sent to the
// widget itself carries its position alone.
QPointF exactPosition(const QMouseEvent* event, QPointF inWindowAt) {
    const QPointF inWindow = event->scenePosition() - inWindowAt;
    const QPointF delta = inWindow - event->position();
    return std::abs(delta.x()) <= 0.5 && std::abs(delta.y()) <= 0.5 ? inWindow : event->position();
}

// Along one axis, in the window's logical pixels: the pointer and the inner corner.
float twipsOn(qreal pointer, qreal corner, qreal ratio) {
    // A hair's allowance: a position on a device pixel's edge, divided by the ratio on its way
    // here, may come back a hair short of it.
    const auto device = long(std::floor(pointer * ratio + 1e-6));
    return PixelGrid::twipsAt(device - std::lround(corner * ratio), ratio);
}

// From the surface's inner top-left corner, inside any frame: where the logical pixel starts
// that the kept image shows on the device pixel under the pointer, so that a press finds the
// card painted there at any ratio. The window shows the kept image pixel for pixel from the
// device pixel nearest to the inner corner.
struct Twips {
    float x, y;
};
Twips twipsOf(const QMouseEvent* event, const QWidget& box) {
    const QPointF inWindowAt = box.mapTo(box.window(), QPointF(0, 0));
    const QPointF pointer = exactPosition(event, inWindowAt) + inWindowAt;
    const QPointF corner = QPointF(box.contentsRect().topLeft()) + inWindowAt;
    const qreal ratio = box.devicePixelRatioF();
    return {twipsOn(pointer.x(), corner.x(), ratio), twipsOn(pointer.y(), corner.y(), ratio)};
}

// Qt would show a plain widget as an empty pane; a picture box says what it is and what lies
// in it.
QAccessibleInterface* pictureBoxAccessible(const QString& className, QObject* object) {
    auto* box =
        className == QLatin1String("PictureBox") ? qobject_cast<PictureBox*>(object) : nullptr;
    return box ? new PictureBoxAccessible(box) : nullptr;
}

} // namespace

PictureBox::PictureBox(QWidget* parent, QAccessible::Role role)
    : QFrame(parent), accessibleRole_(role) {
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
    // Card faces are white to their edges: a light text colour, as a dark theme gives, would
    // leave their frames unseen, and the surface's own colour draws them instead.
    return Legibility::readable(palette().color(foreRole_), Qt::white, backColour(),
                                Legibility::markContrast);
}

void PictureBox::makeSurface() {
    surface_ = std::make_unique<RetainedImage>(contentsRect().size(), devicePixelRatioF(),
                                               backColour(), foreColour(), frameWidth());
    // What the cards paint is held back until the event that painted it is over, then done at
    // once, each pixel by the last paint that covers it.
    surface_->setHoldingCallback([this] {
        QMetaObject::invokeMethod(
            this, [this] { surface_->flush(); }, Qt::QueuedConnection);
    });
    // One update of the bounding rectangle instead of one per primitive: a drag step paints
    // hundreds of them, and each update costs more than the fill it reports.
    surface_->setPaintedCallback([this](const QRect& logical) {
        if (pending_.contains(logical)) return;
        pending_ |= logical;
        update(pending_.translated(contentsRect().topLeft()));
    });
}

void PictureBox::paintEvent(QPaintEvent* event) {
    // Everything asked for so far is in this paint.
    pending_ = QRect();
    RetainedImage& kept = surface();
    // Moving to a screen of another ratio keeps what was painted, rescaled until repainted,
    // which the surface's painter is told to do at once.
    if (kept.devicePixelRatio() != devicePixelRatioF()) {
        kept.setDevicePixelRatio(devicePixelRatioF());
        emit ratioChanged();
        // And the whole window once more: on Wayland the window's next paint after a change
        // of scale goes into a fresh buffer that holds only what that paint draws, so a paint
        // of the box alone would leave the rest of the window black.
        window()->update();
    }
    const QImage& pixels = kept.image();
    const qreal ratio = kept.devicePixelRatio();
    const QRect inside = contentsRect();
    QPainter painter(this);
    for (const QRect& area : event->region()) {
        const QRect logical = area.intersected(inside).translated(-inside.topLeft());
        if (logical.isEmpty()) continue;
        const QRectF source(logical.x() * ratio, logical.y() * ratio, logical.width() * ratio,
                            logical.height() * ratio);
        painter.drawImage(QRectF(logical.translated(inside.topLeft())), pixels, source);
    }
    if (frameShape() == QFrame::WinPanel && frameShadow() == QFrame::Sunken)
        paintSunkenEdge(painter);
    else if (frameStyle() != QFrame::NoFrame)
        drawFrame(&painter);
    if (hasFocus()) paintFocusMark(painter);
}

// Two rings of whole logical pixels, dark above and left, light below and right. The style
// draws the same edge in lines that fall between device pixels at a ratio of 2, leaving some
// of them unpainted.
void PictureBox::paintSunkenEdge(QPainter& painter) const {
    auto ring = [&](int inset, QPalette::ColorRole above, QPalette::ColorRole below) {
        const QRect edge = rect().adjusted(inset, inset, -inset, -inset);
        const QColor upper = palette().color(above), lower = palette().color(below);
        painter.fillRect(QRect(edge.left(), edge.top(), edge.width(), 1), upper);
        painter.fillRect(QRect(edge.left(), edge.top(), 1, edge.height()), upper);
        painter.fillRect(QRect(edge.left(), edge.bottom(), edge.width(), 1), lower);
        painter.fillRect(QRect(edge.right(), edge.top(), 1, edge.height()), lower);
    };
    ring(0, QPalette::Dark, QPalette::Light);
    ring(1, QPalette::Shadow, QPalette::Midlight);
}

void PictureBox::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    // The table has a fixed size; a surface made before the layout settled starts afresh.
    if (surface_ && surface_->logicalSize() != contentsRect().size()) makeSurface();
}

void PictureBox::changeEvent(QEvent* event) {
    QFrame::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && surface_)
        surface_->setColours(backColour(), foreColour());
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    const Twips at = twipsOf(event, *this);
    emit pointerPressed(buttonCode(event->button()), buttonCodes(event->buttons()),
                        shiftHeld(event), at.x, at.y);
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second click of a double click is a press like any other.
    mousePressEvent(event);
}

void PictureBox::mouseMoveEvent(QMouseEvent* event) {
    const Twips at = twipsOf(event, *this);
    emit pointerMoved(buttonCodes(event->buttons()), shiftHeld(event), at.x, at.y);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    const Twips at = twipsOf(event, *this);
    emit pointerReleased(buttonCode(event->button()), buttonCodes(event->buttons()),
                         shiftHeld(event), at.x, at.y);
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

// The mark is kept in the surface's pixels; the surface lies inside the frame.
QRegion PictureBox::focusMarkOnWidget() const {
    return focusMark_.translated(contentsRect().topLeft());
}

QRect PictureBox::focusMarkBounds() const {
    return grown(focusMarkOnWidget(), 5).boundingRect();
}

void PictureBox::paintFocusMark(QPainter& painter) const {
    const QRegion mark = focusMarkOnWidget() & contentsRect();
    if (mark.isEmpty()) return;
    // A band of the highlight colour with a light edge on either side, outside the card, so
    // that it shows on faces, backs and the table alike, in light and dark palettes; and a
    // tint of it over the card, which marks a narrow strip where the band is crowded. The band
    // lies on white faces and on the table: a shade of the highlight that stands out from both.
    const QColor highlight =
        Legibility::markColour(palette().color(QPalette::Highlight), {Qt::white, backColour()});
    QColor tint = highlight;
    tint.setAlpha(56);
    painter.setClipRegion(mark);
    painter.fillRect(mark.boundingRect(), tint);
    // A card at the table's edge has its ring drawn just inside that edge.
    const QRegion area = mark & contentsRect().adjusted(5, 5, -5, -5);
    const QRegion halo = grown(area, 5) - area;
    const QRegion band = grown(area, 4) - grown(area, 1);
    painter.setClipRegion(halo);
    painter.fillRect(halo.boundingRect(), palette().color(QPalette::HighlightedText));
    painter.setClipRegion(band);
    painter.fillRect(band.boundingRect(), highlight);
    painter.setClipping(false);
}

void PictureBox::setPlaces(std::vector<Place> places, int current) {
    places_ = std::move(places);
    currentPlace_ = current >= 0 && std::size_t(current) < places_.size() ? current : -1;
}

void PictureBox::announceCurrentPlace(const QString& news, const QString& name, const QRect& area) {
    waitingNews_.reset();
    if (!QAccessible::isActive() || currentPlace_ < 0) return;
    if (!hasFocus()) {
        // Only what happened waits: the place itself is named when the focus comes back.
        if (!news.isEmpty()) waitingNews_ = news;
        return;
    }
    auto* box = dynamic_cast<PictureBoxAccessible*>(QAccessible::queryAccessibleInterface(this));
    if (QAccessibleInterface* place = box ? box->renewFocus(news, name, area) : nullptr) {
        ++announcements_;
        QAccessibleEvent focus(place, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

void PictureBox::keyPressEvent(QKeyEvent* event) {
    event->ignore();
    emit keyPressed(event);
    if (!event->isAccepted()) QWidget::keyPressEvent(event);
}

void PictureBox::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // Back at the box, the reader hears where the pointer rests and what happened meanwhile,
    // once Qt has told it that the box has the focus, which it does after this handler (a
    // place focused before would be passed over), unless something is said there first. The
    // first time, the box is left to introduce itself.
    if (QAccessible::isActive() && currentPlace_ >= 0 && (announcements_ > 0 || waitingNews_)) {
        QMetaObject::invokeMethod(
            this,
            [this, news = waitingNews_.value_or(QString()), told = announcements_] {
                if (announcements_ == told) announceCurrentPlace(news);
            },
            Qt::QueuedConnection);
    }
    waitingNews_.reset();
    update(focusMarkBounds());
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        emit tabbedInto();
}

void PictureBox::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update(focusMarkBounds());
}
