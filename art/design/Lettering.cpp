/*
 * Turns text into an outline measured by its ink: capitals() lays the glyphs out at a fixed pixel
 * size, then divides by the height of the font's own E.
 */
#include "art/design/Lettering.h"

#include <QFont>
#include <QTransform>

namespace art {

namespace {

constexpr int kFontPixels = 100;

QFont letteringFont() {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setStyleHint(QFont::SansSerif, QFont::PreferOutline);
    f.setWeight(QFont::Bold);
    f.setPixelSize(kFontPixels);
    f.setKerning(false);
    return f;
}

qreal capHeightOf(const QFont& font) {
    QPainterPath e;
    e.addText(0, 0, font, QStringLiteral("E"));
    // Up is negative from the baseline at 0, hence the sign. The fallback of 73 keeps the later
    // division by this height valid when E has no outline.
    return e.isEmpty() ? kFontPixels * 0.73 : -e.boundingRect().top();
}

} // namespace

QPainterPath capitals(const QString& text, qreal squeeze, qreal gap) {
    const QFont font = letteringFont();
    const qreal cap = capHeightOf(font);
    // Letters are laid side by side by their ink, so spacing does not depend on the font's
    // side bearings.
    QPainterPath line;
    line.setFillRule(Qt::WindingFill);
    qreal x = 0;
    for (const QChar c : text) {
        QPainterPath g;
        g.addText(0, 0, font, QString(c));
        const QRectF ink = g.boundingRect();
        QTransform t;
        t.translate(x, 0);
        t.scale(squeeze, 1);
        t.translate(-ink.left(), 0);
        line.addPath(t.map(g));
        x += ink.width() * squeeze + gap * cap;
    }
    const QRectF ink = line.boundingRect();
    QTransform unit;
    unit.scale(1.0 / cap, 1.0 / cap);
    // Acts before the scale: the baseline moves from 0 to cap, which becomes 1, and the capitals'
    // tops land on 0.
    unit.translate(-ink.center().x(), cap);
    QPainterPath out = unit.map(line);
    out.setFillRule(Qt::WindingFill);
    return out;
}

} // namespace art
