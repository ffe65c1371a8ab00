#include "shell/widgets/SpaceWrappingLabel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>

SpaceWrappingLabel::SpaceWrappingLabel(QWidget* parent) : QLabel(parent) {}

QStringList SpaceWrappingLabel::lines() const {
    // Unrounded widths: a line that overshoots by a fraction of a pixel is cut at the edge.
    const QFontMetricsF metrics(font());
    const qreal width = contentsRect().width();
    QStringList lines;
    QString line;
    for (const QString& word : text().split(QLatin1Char(' '))) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        // A word wider than the label keeps a line of its own.
        if (line.isEmpty() || metrics.horizontalAdvance(longer) <= width) {
            line = longer;
        } else {
            lines.append(line);
            line = word;
        }
    }
    lines.append(line);
    return lines;
}

void SpaceWrappingLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), int(alignment()), palette(), isEnabled(),
                          lines().join(QLatin1Char('\n')), foregroundRole());
}
