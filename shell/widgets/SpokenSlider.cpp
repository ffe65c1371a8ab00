#include "shell/widgets/SpokenSlider.h"

#include "shell/widgets/Legibility.h"

#include <QAccessibleWidget>
#include <QImage>
#include <QPainter>
#include <QStyleOptionSlider>
#include <QStylePainter>

namespace {

// The slider's words as a child of its own, lying where the slider lies.
class PositionAccessible : public QAccessibleInterface {
public:
    PositionAccessible(SpokenSlider& slider, QString words)
        : slider_(slider), words_(std::move(words)) {}

    bool isValid() const override { return true; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return slider_.window()->windowHandle(); }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(&slider_);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? words_ : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        return retired_ ? QRect() : QRect(slider_.mapToGlobal(QPoint(0, 0)), slider_.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.focusable = true;
        state.focused = !retired_ && slider_.hasFocus();
        state.invisible = retired_;
        return state;
    }
    // No longer the slider's child, nor anywhere on the screen.
    void retire() { retired_ = true; }

private:
    SpokenSlider& slider_;
    QString words_;
    bool retired_ = false;
};

// The slider with its value, as Qt shows one, and the words said last as its child.
class SpokenSliderAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit SpokenSliderAccessible(SpokenSlider* slider)
        : QAccessibleWidget(slider, QAccessible::Slider) {}
    ~SpokenSliderAccessible() override {
        // By id: at the program's end Qt may have deleted them already.
        for (const QAccessible::Id id : {wordsId_, retiredId_})
            if (id) QAccessible::deleteAccessibleInterface(id);
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QVariant currentValue() const override { return slider().value(); }
    void setCurrentValue(const QVariant& value) override { slider().setValue(value.toInt()); }
    QVariant maximumValue() const override { return slider().maximum(); }
    QVariant minimumValue() const override { return slider().minimum(); }
    QVariant minimumStepSize() const override { return slider().singleStep(); }

    int childCount() const override { return words_ ? 1 : 0; }
    QAccessibleInterface* child(int index) const override { return index == 0 ? words_ : nullptr; }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && child == words_ ? 0 : -1;
    }

    // The words as a new child: a screen reader says an object it already has the focus on
    // only once. The child said before stays a while, retired, for a reader still on it, and
    // the new one is made first, so that it does not take the old one's id.
    QAccessibleInterface* renew() {
        auto* fresh = new PositionAccessible(slider(), slider().accessibleDescription());
        const QAccessible::Id id = QAccessible::registerAccessibleInterface(fresh);
        if (retiredId_) QAccessible::deleteAccessibleInterface(retiredId_);
        if (words_) words_->retire();
        retiredId_ = wordsId_;
        words_ = fresh;
        wordsId_ = id;
        return fresh;
    }

private:
    SpokenSlider& slider() const { return *static_cast<SpokenSlider*>(widget()); }

    PositionAccessible* words_ = nullptr;
    QAccessible::Id wordsId_ = 0;
    QAccessible::Id retiredId_ = 0;
};

QAccessibleInterface* spokenSliderAccessible(const QString& className, QObject* object) {
    auto* slider =
        className == QLatin1String("SpokenSlider") ? qobject_cast<SpokenSlider*>(object) : nullptr;
    return slider ? new SpokenSliderAccessible(slider) : nullptr;
}

} // namespace

SpokenSlider::SpokenSlider(Qt::Orientation orientation, QWidget* parent)
    : QSlider(orientation, parent) {
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(spokenSliderAccessible);
        return true;
    }();
    (void)factoryInstalled;
}

void SpokenSlider::describePosition(const QString& words) {
    setAccessibleDescription(words);
    if (!QAccessible::isActive() || !hasFocus()) return;
    auto* slider =
        dynamic_cast<SpokenSliderAccessible*>(QAccessible::queryAccessibleInterface(this));
    if (!slider) return;
    QAccessibleEvent focus(slider->renew(), QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}

namespace {

// The style's tick marks alone, where it puts them and as it shapes them, on nothing.
QImage tickMarks(const QSlider& slider, QStyleOptionSlider option) {
    const qreal ratio = slider.devicePixelRatioF();
    QImage marks(slider.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    marks.setDevicePixelRatio(ratio);
    marks.fill(Qt::transparent);
    option.subControls = QStyle::SC_SliderTickmarks;
    QPainter painter(&marks);
    slider.style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, &slider);
    return marks;
}

// Whether the marks stand out from the window's colour as marks must: every pixel the style
// paints whole, which is a mark's own colour, not a smoothed edge of one.
bool standsOut(const QImage& marks, const QColor& window) {
    bool any = false;
    for (int y = 0; y < marks.height(); ++y) {
        for (int x = 0; x < marks.width(); ++x) {
            const QColor mark = marks.pixelColor(x, y);
            if (mark.alpha() < 255) continue;
            if (Legibility::contrast(mark, window) < Legibility::markContrast) return false;
            any = true;
        }
    }
    return any;
}

} // namespace

void SpokenSlider::paintEvent(QPaintEvent* event) {
    if (tickPosition() == NoTicks || !Legibility::marksMustStandOut(*this)) {
        QSlider::paintEvent(event);
        return;
    }
    QStyleOptionSlider option;
    initStyleOption(&option);
    QImage marks = tickMarks(*this, option);
    if (standsOut(marks, palette().color(QPalette::Window))) {
        QSlider::paintEvent(event);
        return;
    }
    // The same marks in a colour that stands out, under the groove and handle as the style has
    // them.
    {
        QPainter tint(&marks);
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(QRect(QPoint(0, 0), size()), Legibility::plainMarkColour(palette()));
    }
    QStylePainter painter(this);
    painter.drawImage(QPointF(0, 0), marks);
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    painter.drawComplexControl(QStyle::CC_Slider, option);
}
