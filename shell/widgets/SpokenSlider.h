#pragma once

#include <QSlider>

// A slider whose position assistive technology hears in words, "2 of 4", as its description
// and at each move. A screen reader says a slider's name, role and value when the focus comes
// to it and the bare number at each move, but nothing of a slider that offers no value: this
// one says its name, role and position in words when the focus comes to it, and only the words
// at each move. Those are then a child of the slider that takes the focus each time they are
// said: a screen reader says an object it already has the focus on only once.
class SpokenSlider : public QSlider {
    Q_OBJECT
public:
    explicit SpokenSlider(Qt::Orientation orientation, QWidget* parent = nullptr);

    // "2 of 4", counted from the minimum.
    QString positionWords() const;

protected:
    // The style's tick marks, where they must stand out from the window and do not, drawn in a
    // colour that does.
    void paintEvent(QPaintEvent* event) override;

private:
    void sayPosition();
};
