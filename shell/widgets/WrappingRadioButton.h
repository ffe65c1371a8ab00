#pragma once

#include <QRadioButton>

// An option button whose caption wraps onto further lines within its width, centred
// vertically beside the indicator. The whole control takes the click, not just the text.
// Tab into its group lands on the option that is on, from where the arrows choose. The option
// that is on shows plainly whatever the style and theme: where the style's own mark of it is
// faint, a dot in one of the theme's colours is drawn over it.
class WrappingRadioButton : public QRadioButton {
    Q_OBJECT
public:
    explicit WrappingRadioButton(const QString& caption, QWidget* parent = nullptr);

    // Options laid out closer than a style's indicator is tall draw it smaller, at most this
    // many pixels square, so that it stays inside its own row.
    void setIndicatorLimit(int pixels);
    // Where the indicator goes: the style's, no larger than the limit, centred beside the
    // caption.
    QRect indicatorRect() const;
    // Where the caption goes: right of the indicator, the full height of the control.
    QRect captionRect() const;
    static constexpr int captionFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    void updateTabStops();

    int indicatorLimit_ = QWIDGETSIZE_MAX;
};
