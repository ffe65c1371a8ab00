#pragma once

#include <QPushButton>

// A command button that shows its icon centred above its caption, as a tall button does.
class IconAboveButton : public QPushButton {
    Q_OBJECT
public:
    explicit IconAboveButton(const QString& caption, QWidget* parent = nullptr);

    // Space between the icon and the caption, in pixels.
    static constexpr int gap = 3;

protected:
    void paintEvent(QPaintEvent* event) override;
};
