/*
 * Draws the Joker as a stack of flat layers in the card's design units, x to the right and y down.
 * jokerFigure sets the painting order: corner words, tunic, ruffs, neck, head, cap, and last the
 * bauble with its arm, so each later part hides the edge where it meets an earlier one. The
 * helpers share no state but the Sketch they add to, so changing the order of the calls changes
 * what lies in front.
 */
#include "art/design/JokerDesign.h"

#include "art/DesignSpace.h"
#include "art/Palette.h"
#include "art/PathTools.h"
#include "art/design/Lettering.h"

#include <cmath>

namespace art {

namespace {

// Centre of the face. The cap, neck and ruffs take only its x and keep heights of their own, so a
// change of y moves the face alone; the tunic and bauble do not follow it at all.
constexpr QPointF kFace{41, 57};

// A harlequin tunic of red, yellow and black lozenges.
void tunic(Sketch& s) {
    QPainterPath body;
    body.moveTo(23, 126);
    body.cubicTo(23, 100, 25, 82, 33, 74);
    body.lineTo(49, 74);
    body.cubicTo(57, 82, 59, 100, 59, 126);
    body.closeSubpath();
    s.fill(body, ink::yellow);
    const QColor inks[3] = {ink::red, ink::black, ink::yellow};
    QPainterPath byInk[2];
    for (int row = 0; row < 6; ++row) {
        for (int col = 0; col < 6; ++col) {
            // Odd rows shift by half a lozenge: row 0 starts at x = 20, row 1 at 24.25. The grid
            // runs past the tunic on both sides and is cut to it below.
            const qreal x = 20 + col * 8.5 + (row % 2 ? 4.25 : 0);
            const qreal y = 76 + row * 9;
            // The colours move on by one from row to row: row 0 starts red, black, yellow and row
            // 1 black, yellow, red.
            const int which = (col + row) % 3;
            if (which == 2) continue; // yellow is the ground
            byInk[which].addPath(
                polygon({{x, y - 4.5}, {x + 4.25, y}, {x, y + 4.5}, {x - 4.25, y}}));
        }
    }
    for (int i = 0; i < 2; ++i)
        s.fill(cutTo(byInk[i], body), inks[i], 0);
    s.line(body, Sketch::kOutline, ink::black); // outline over the lozenges
}

// A ruff of pointed white frills round the neck.
void ruff(Sketch& s, QPointF c, qreal rx, qreal ry, int points, const QColor& colour) {
    QPainterPath r;
    // Even steps are tips at full radius, odd steps notches at 0.72 of it. With 14 points there
    // are 28 steps round, and the last vertex falls back on the first.
    for (int i = 0; i <= 2 * points; ++i) {
        const qreal a = M_PI * i / points;
        const qreal k = i % 2 ? 0.72 : 1.0;
        const QPointF pt(c.x() + rx * k * std::cos(a), c.y() + ry * k * std::sin(a));
        i == 0 ? r.moveTo(pt) : r.lineTo(pt);
    }
    r.closeSubpath();
    s.fill(r, colour);
}

// Two curves meet in a sharp tip; the closing edge from base2 to base1 is straight, and cap() lays
// its band across that end.
QPainterPath horn(QPointF base1, QPointF c1, QPointF c2, QPointF tip, QPointF c3, QPointF c4,
                  QPointF base2) {
    QPainterPath h;
    h.moveTo(base1);
    h.cubicTo(c1, c2, tip);
    h.cubicTo(c3, c4, base2);
    h.closeSubpath();
    return h;
}

void bell(Sketch& s, QPointF at) {
    s.fill(ellipse(at.x(), at.y(), 2.4, 2.4), ink::yellow);
    QPainterPath slit;
    slit.moveTo(at.x() - 1.2, at.y() + 0.6);
    slit.lineTo(at.x() + 1.2, at.y() + 0.6);
    s.line(slit, 0.5, ink::black);
}

void head(Sketch& s) {
    s.fill(ellipse(kFace.x(), kFace.y(), 8.2, 9.6), ink::skin);
    const qreal x = kFace.x();
    const qreal y = kFace.y();
    // Laughing eyes, red cheeks and a wide grin.
    QPainterPath eyes;
    eyes.moveTo(x - 4.6, y - 1.4);
    eyes.quadTo(x - 3, y - 3.4, x - 1.4, y - 1.4);
    eyes.moveTo(x + 1.4, y - 1.4);
    eyes.quadTo(x + 3, y - 3.4, x + 4.6, y - 1.4);
    s.line(eyes, 0.6, ink::black);
    s.fill(ellipse(x - 4.6, y + 2.2, 1.5, 1.1), ink::red, 0);
    s.fill(ellipse(x + 4.6, y + 2.2, 1.5, 1.1), ink::red, 0);
    QPainterPath nose;
    nose.moveTo(x, y - 1);
    nose.lineTo(x - 0.8, y + 2.2);
    nose.lineTo(x + 0.8, y + 2.4);
    s.line(nose, 0.4, ink::black);
    QPainterPath grin;
    grin.moveTo(x - 3.8, y + 4);
    // A quadratic curve passes halfway to its control point, so at the middle the mouth is open
    // from y + 4.5 to y + 6.5.
    grin.quadTo(x, y + 5, x + 3.8, y + 4);
    grin.quadTo(x, y + 9, x - 3.8, y + 4);
    grin.closeSubpath();
    s.fill(grin, ink::red, 0.4);
}

void cap(Sketch& s) {
    const qreal cx = kFace.x();
    // Three floppy points, red, yellow and black, each ending in a bell.
    const QPainterPath left = horn({cx - 8, 52}, {cx - 18, 32}, {cx - 28, 34}, {cx - 24, 53},
                                   {cx - 22, 41}, {cx - 12, 37}, {cx - 2, 44});
    // Mirrored about the face's axis, not x = 0: the tip at cx - 24 = 17 lands on cx + 24 = 65.
    const QPainterPath right = mirroredX(left.translated(-cx, 0)).translated(cx, 0);
    const QPainterPath middle = horn({cx - 5, 46}, {cx - 9, 28}, {cx - 2, 14}, {cx + 9, 12},
                                     {cx + 2, 20}, {cx + 2, 32}, {cx + 5, 46});
    // The middle point goes first so that the side ones overlap its foot, and the band goes last,
    // over the feet of all three.
    s.fill(middle, ink::yellow);
    bell(s, {cx + 9.5, 12});
    s.fill(left, ink::red);
    bell(s, {cx - 24.5, 54.5});
    s.fill(right, ink::black);
    bell(s, {cx + 24.5, 54.5});
    QPainterPath band;
    band.moveTo(cx - 9.5, 50);
    band.cubicTo(cx - 8, 42, cx + 8, 42, cx + 9.5, 50);
    band.lineTo(cx + 8, 51.5);
    band.cubicTo(cx + 6, 45.5, cx - 6, 45.5, cx - 8, 51.5);
    band.closeSubpath();
    s.fill(band, ink::red);
}

void marotte(Sketch& s) {
    // His bauble: a little jester's head on a stick.
    s.fill(polygon({{60.2, 124}, {58, 84}, {59.6, 84}, {61.8, 124}}), ink::yellow);
    s.fill(ellipse(58.8, 80, 3.6, 4), ink::skin);
    s.fill(polygon({{55, 78.5}, {58.8, 71}, {62.6, 78.5}}), ink::red);
    s.fill(ellipse(58.8, 70.5, 1.2, 1.2), ink::yellow, 0.4);
    QPainterPath smile;
    smile.moveTo(57.4, 81.4);
    smile.quadTo(58.8, 82.6, 60.2, 81.4);
    s.line(smile, 0.4, ink::black);
    // Mirrored about x = 0 before the move, which puts the eyes at 57.5 and 60.1.
    s.fill(withMirror(ellipse(-1.3, 0, 0.45, 0.45)).translated(58.8, 79.3), ink::black, 0);
    QPainterPath sleeve;
    sleeve.moveTo(52, 78);
    sleeve.cubicTo(58, 82, 61, 90, 62, 98);
    sleeve.lineTo(57, 100);
    sleeve.cubicTo(55, 93, 52, 88, 49, 86);
    sleeve.closeSubpath();
    s.fill(sleeve, ink::red);
    // Painted after the stick and the sleeve, so that the hand closes over both.
    s.fill(ellipse(59.8, 100.5, 3, 2.6), ink::skin);
}

// JOKER read downwards in the top left corner and, turned over, in the bottom right.
void corners(Sketch& s) {
    QPainterPath word;
    word.setFillRule(Qt::WindingFill);
    const QString letters = QStringLiteral("JOKER");
    constexpr qreal kHeight = 6.8;
    for (int i = 0; i < letters.size(); ++i) {
        QTransform t;
        // Each letter comes centred on x = 0 with its top at y = 0, so they stack 9 units apart: J
        // starts at y = 4.5 and R at 40.5.
        t.translate(7.3, 4.5 + i * (kHeight + 2.2));
        t.scale(kHeight, kHeight);
        word.addPath(t.map(capitals(letters.mid(i, 1))));
    }
    QTransform turn;
    // The rotation acts on a point first and the shift second, taking (x, y) to (kCardWidth - x,
    // kCardHeight - y).
    turn.translate(kCardWidth, kCardHeight);
    turn.rotate(180);
    word.addPath(turn.map(word));
    s.fill(word, ink::black, 0);
}

} // namespace

Sketch jokerFigure() {
    Sketch s;
    corners(s);
    tunic(s);
    ruff(s, {kFace.x(), 73}, 16, 5.5, 14, ink::paper);
    ruff(s, {kFace.x(), 71.5}, 10, 3.2, 10, ink::red);
    s.fill(polygon({{kFace.x() - 3.4, 62},
                    {kFace.x() + 3.4, 62},
                    {kFace.x() + 3.6, 70},
                    {kFace.x() - 3.6, 70}}),
           ink::skin);
    head(s);
    cap(s);
    marotte(s);
    // The identity keeps the design units, but placed() still flattens the layers and drops empty
    // ones.
    return s.placed(QTransform());
}

} // namespace art
