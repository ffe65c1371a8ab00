#include "shell/widgets/SpokenSlider.h"

#include "shell/widgets/FrameLabel.h"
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

// The slider, and the words said last as its child.
class SpokenSliderAccessible : public QAccessibleWidget {
public:
    explicit SpokenSliderAccessible(SpokenSlider* slider)
        : QAccessibleWidget(slider, QAccessible::Slider) {}
    ~SpokenSliderAccessible() override {
        // By id: at the program's end Qt may have deleted them already.
        for (const QAccessible::Id id : {wordsId_, retiredId_})
            if (id) QAccessible::deleteAccessibleInterface(id);
    }

    // Named by its frame, whose caption a reader says as the focus comes into it: not by it.
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? slider().accessibleName() : QAccessibleWidget::text(t);
    }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override {
        return withoutFrameLabel(QAccessibleWidget::relations(match), slider());
    }

    int childCount() const override { return words_ ? 1 : 0; }
    QAccessibleInterface* child(int index) const override { return index == 0 ? words_ : nullptr; }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && child == words_ ? 0 : -1;
    }

    // The words as a new object: a screen reader says an object it already has the focus on
    // only once. The one said before stays a while, retired, for a reader still on it, and the
    // new one is made first, so that it does not take the old one's id.
    QAccessibleInterface* renew(const QString& words) {
        auto* fresh = new PositionAccessible(slider(), words);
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
    const auto describe = [this] { setAccessibleDescription(positionWords()); };
    connect(this, &QSlider::rangeChanged, this, describe);
    connect(this, &QSlider::valueChanged, this, [this, describe] {
        describe();
        sayPosition();
    });
    describe();
}

QString SpokenSlider::positionWords() const {
    return QStringLiteral("%1 of %2").arg(value() - minimum() + 1).arg(maximum() - minimum() + 1);
}

void SpokenSlider::sayPosition() {
    if (!QAccessible::isActive() || !hasFocus()) return;
    auto* slider =
        dynamic_cast<SpokenSliderAccessible*>(QAccessible::queryAccessibleInterface(this));
    if (!slider) return;
    QAccessibleEvent focus(slider->renew(positionWords()), QAccessible::Focus);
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
