#pragma once

#include <QLabel>
#include <QStringList>

// A label of plain text that wraps only at spaces: "52-card" stays whole, where Qt's own word
// wrap would also break after the hyphen. The text itself, and so what assistive technology
// reads, is the label's text unchanged.
class SpaceWrappingLabel : public QLabel {
    Q_OBJECT
public:
    explicit SpaceWrappingLabel(QWidget* parent = nullptr);

    // The lines the text is shown in, each as wide as the label allows where the words fit.
    QStringList lines() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
