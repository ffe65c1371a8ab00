#pragma once

#include <QRadioButton>

// An option button whose caption wraps onto further lines within its width, centred
// vertically beside the indicator. The whole control takes the click, not just the text.
// Tab into its group lands on the option that is on, from where the arrows choose.
class WrappingRadioButton : public QRadioButton {
    Q_OBJECT
public:
    explicit WrappingRadioButton(const QString& caption, QWidget* parent = nullptr);

    // Where the caption goes: right of the indicator, the full height of the control.
    QRect captionRect() const;
    static constexpr int captionFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    void updateTabStops();
};
