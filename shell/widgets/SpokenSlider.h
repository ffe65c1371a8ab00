#pragma once

#include <QSlider>

// A slider whose position assistive technology hears in words ("Back design 2 of 4"): a screen
// reader says only the number when a slider moves, so the words, which are also the slider's
// description, are a child of the slider that takes the focus each time they are said.
class SpokenSlider : public QSlider {
    Q_OBJECT
public:
    explicit SpokenSlider(Qt::Orientation orientation, QWidget* parent = nullptr);

    // The words for the position now; said at once if the slider has the focus.
    void describePosition(const QString& words);

protected:
    // The style's tick marks, where they must stand out from the window and do not, drawn in a
    // colour that does.
    void paintEvent(QPaintEvent* event) override;
};
