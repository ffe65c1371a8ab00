/*
 * Draws the upper half of a Jack, Queen or King as a stack of coloured shapes, painted back to
 * front, so the order of calls decides what hides what. Each figure begins with what stands behind
 * the robe, then adds the robe and whatever lies over it, and ends with the hand. Bodies use the
 * figure's own units, with the origin at the middle of the panel and y growing downwards, while
 * heads are sketched apart and moved in by intoPlace. Only the robe and trim colours come from the
 * dress. courtFigure places the half twice and cuts off what crosses its borders.
 */
#include "art/design/CourtHalf.h"

#include "art/Palette.h"
#include "art/PathTools.h"

#include <QtMath>

#include <cmath>

namespace art {

namespace {

// Heads are sketched around a face centred at (0, kFaceY) and then enlarged into place.
constexpr qreal kFaceY = -31.5;
constexpr qreal kHeadY = -37.0; // where the face finally sits
constexpr qreal kHeadScale = 1.18;
// Held things stay around this positive x because courtFigure puts the suit pip at x = -18.5, on
// the other side of the head.
constexpr qreal kHandX = 15.5; // the hand holding sword, flower or halberd
constexpr qreal kHandY = -10.0;
constexpr qreal kThin = 0.4;

// Moves a head sketched around (0, kFaceY) into the figure. QTransform applies the last call
// first: the face centre goes to the origin, is enlarged there and then moves to kHeadY. So y =
// -31.5 ends at -37, and a chin 7.9 below it at -37 + 7.9 * 1.18 = -27.7.
Sketch& intoPlace(Sketch& head, Sketch& into) {
    QTransform t;
    t.translate(0, kHeadY);
    t.scale(kHeadScale, kHeadScale);
    t.translate(0, -kFaceY);
    into.append(head.placed(t));
    // Emptied so that the same sketch can be filled again: the queen's goes in twice, and her long
    // back hair would otherwise return on top of the robe.
    head = Sketch();
    return into;
}

// The robe is a little larger than what shows: 27 to either side against the panel's 26.5, and
// down to y = 10 where the slanted cut reaches 7 at its lowest. A smaller robe would leave a bare
// strip along the edge.
QPainterPath robeShape() {
    QPainterPath p;
    p.moveTo(-6, -27.5);
    p.cubicTo(-16, -27.5, -25, -26, -27, -19);
    p.lineTo(-27, 10);
    p.lineTo(27, 10);
    p.lineTo(27, -19);
    p.cubicTo(25, -26, 16, -27.5, 6, -27.5);
    p.closeSubpath();
    return p;
}

// Small lozenges printed all over a robe, cut to the robe's outline.
QPainterPath robePattern(const QPainterPath& robe) {
    QPainterPath dots;
    for (int row = 0; row < 10; ++row) {
        for (int col = -7; col <= 7; ++col) {
            // Odd rows shift by 2.1, half a column, to stagger the lozenges. The columns run from
            // -29.4 to 31.5, past both sides of the robe, so the pattern reaches its edges before
            // it is cut.
            const qreal x = col * 4.2 + (row % 2 ? 2.1 : 0);
            const qreal y = -25 + row * 3.8;
            dots.addPath(polygon({{x, y - 1.1}, {x + 0.8, y}, {x, y + 1.1}, {x - 0.8, y}}));
        }
    }
    return cutTo(dots, robe);
}

// Paints the clothes all three figures share. What stands behind the figure must already be in the
// sketch, since the body covers it; the hand is left to the caller because it has to close over
// what is held.
void robe(Sketch& s, const Dress& d) {
    const QPainterPath body = robeShape();
    s.fill(body, d.robe);
    s.fill(robePattern(body), ink::black, 0);
    // The near arm hangs at his side in a black sleeve banded with the trim colour.
    QPainterPath arm;
    arm.moveTo(-12, -26.8);
    arm.cubicTo(-20, -27, -25.5, -24.5, -27, -19);
    arm.lineTo(-27, 8);
    arm.lineTo(-16.5, 6);
    arm.cubicTo(-15.5, -6, -14, -18, -12, -26.8);
    arm.closeSubpath();
    s.fill(arm, ink::black);
    QPainterPath bands;
    for (int i = 0; i < 4; ++i) {
        const qreal y = -17 + i * 6.5;
        bands.moveTo(-26.5, y + 1.5);
        bands.quadTo(-21, y - 1.2, -15.2 + i * 0.2, y - 0.4);
    }
    s.line(bands, 1.0, d.trim);
    // The front panel, with a zigzag running down it.
    s.fill(polygon({{-4.2, -26}, {4.2, -26}, {5.6, 10}, {-5.6, 10}}), d.trim);
    QPainterPath zig;
    zig.moveTo(0, -25);
    // Twelve steps of 2.9 take the zigzag from -25 to 9.8, just short of the front panel's end at
    // 10. Odd steps swing right and even ones left.
    for (int i = 1; i <= 12; ++i)
        zig.lineTo(i % 2 ? 2.1 : -2.1, -25 + i * 2.9);
    s.line(zig, 0.55, ink::black);
    // A striped sleeve from the far shoulder down to the hand.
    QPainterPath sleeve;
    // The lower end is tied to kHandX and kHandY, as is the cuff, but the shoulder end and the
    // stripes are fixed numbers and must be adjusted by hand if the hand moves.
    sleeve.moveTo(11, -26);
    sleeve.cubicTo(20, -27.5, 26.5, -24, 25.5, -17);
    sleeve.lineTo(kHandX + 4, kHandY + 0.5);
    sleeve.lineTo(kHandX - 3.5, kHandY - 2.5);
    sleeve.cubicTo(kHandX - 3, -18, 13, -22, 11, -26);
    sleeve.closeSubpath();
    s.fill(sleeve, d.trim);
    QPainterPath stripes;
    for (int i = 0; i < 3; ++i) {
        // The stripes end at y = -13.5, -12.4 and -11.3, each lower than the last, to follow the
        // slant of the cuff.
        stripes.moveTo(14.5 + i * 3.2, -25.8 + i * 0.6);
        stripes.cubicTo(15 + i * 3, -21, 14 + i * 2.6, -17, 13 + i * 2.6, -13.5 + i * 1.1);
    }
    s.line(stripes, 0.55, d.robe);
    // The cuff covers the cut end of the sleeve, and the fist, whose top is at y = -12, later
    // overlaps the cuff.
    s.fill(polygon({{kHandX - 3.9, kHandY - 3.8},
                    {kHandX + 4.6, kHandY - 0.8},
                    {kHandX + 4.1, kHandY + 0.8},
                    {kHandX - 3.9, kHandY - 2.0}}),
           ink::paper, 0.4);
}

// Given in the figure's units and added straight to the body, so the head's enlargement does not
// apply to it.
void neck(Sketch& s) {
    s.fill(polygon({{-3.2, -26}, {3.2, -26}, {3.3, -22}, {-3.3, -22}}), ink::skin);
}

// Goes on after the hair, which it covers in the middle, and before the features.
void face(Sketch& s, qreal rx, qreal ry) {
    s.fill(ellipse(0, kFaceY, rx, ry), ink::skin);
}

// Eyes, brows and nose, shared by all three; the mouth is each figure's own.
void features(Sketch& s, bool lashes) {
    s.fill(withMirror(ellipse(2.6, kFaceY - 1.6, 1.15, 0.6)), ink::black, 0);
    QPainterPath brows;
    brows.moveTo(-4.4, kFaceY - 3.5);
    brows.quadTo(-2.8, kFaceY - 4.5, -1.1, kFaceY - 3.7);
    s.line(withMirror(brows), 0.45, ink::black);
    if (lashes) {
        QPainterPath l;
        // The lash starts at the outer edge of the eye, 2.6 + 1.15 = 3.75 from the middle.
        l.moveTo(-3.8, kFaceY - 1.9);
        l.lineTo(-4.5, kFaceY - 2.5);
        s.line(withMirror(l), 0.35, ink::black);
    }
    QPainterPath nose;
    nose.moveTo(0.2, kFaceY - 3);
    nose.lineTo(-0.7, kFaceY + 1.4);
    nose.lineTo(0.9, kFaceY + 1.7);
    s.line(nose, kThin, ink::black);
}

// A quadratic curve reaches half as far as its control point, so the lips rise 0.45 above y and
// fall 0.65 below it, 1.1 thick in all before the head is enlarged.
void mouth(Sketch& s, qreal y, qreal halfWidth) {
    QPainterPath lips;
    lips.moveTo(-halfWidth, y);
    lips.quadTo(0, y - 0.9, halfWidth, y);
    lips.quadTo(0, y + 1.3, -halfWidth, y);
    s.fill(lips, ink::red, 0.25);
}

// A crown band with `points` spikes tipped by balls, over a red cap.
void crown(Sketch& s, qreal halfWidth, qreal bandTop, qreal height, int points) {
    QPainterPath cap;
    // The curve rises three quarters of the way to its control points. For the king's height of 6
    // that is 0.75 * 7 = 5.25, below the tips at 6 and above the notches at 2.7, so red shows
    // between the spikes.
    cap.moveTo(-halfWidth + 1, bandTop);
    cap.cubicTo(-halfWidth + 1, bandTop - height - 1, halfWidth - 1, bandTop - height - 1,
                halfWidth - 1, bandTop);
    cap.closeSubpath();
    s.fill(cap, ink::red);

    QPainterPath spikes;
    spikes.moveTo(-halfWidth, bandTop);
    // Tips and notches alternate, so 3 points take 4 steps: with halfWidth 7.6 the tips stand at
    // -7.6, 0 and 7.6 and the notches at -3.8 and 3.8. There must be at least 2 points, as a
    // single one would leave zero steps to divide by.
    const int steps = 2 * (points - 1);
    QPainterPath balls;
    for (int i = 0; i <= steps; ++i) {
        const qreal x = -halfWidth + 2 * halfWidth * i / steps;
        const bool tip = i % 2 == 0;
        const qreal y = bandTop - (tip ? height : height * 0.45);
        spikes.lineTo(x, y);
        // With its centre 0.9 above the tip and a radius of 1.05, each ball overlaps its spike by
        // 0.15 and looks attached.
        if (tip) balls.addEllipse(QPointF(x, y - 0.9), 1.05, 1.05);
    }
    spikes.lineTo(halfWidth, bandTop);
    spikes.closeSubpath();
    s.fill(spikes, ink::yellow);
    s.fill(balls, ink::yellow, 0.4);

    QPainterPath band;
    // Starts 0.2 above bandTop to cover the seam where the cap and the spikes end.
    band.addRect(QRectF(-halfWidth - 0.4, bandTop - 0.2, 2 * halfWidth + 0.8, 3.6));
    s.fill(band, ink::yellow);
    QPainterPath jewels;
    for (int i = -1; i <= 1; ++i)
        jewels.addEllipse(QPointF(i * halfWidth * 0.55, bandTop + 1.6), 1.0, 0.9);
    s.fill(jewels, ink::red, 0.3);
}

// Painted after the robe, which would hide them. The guard sits above the fist and the pommel just
// below: the pommel's top is at -10 + 4.4 - 1.6 = -7.2 and the fist ends at -7.6.
void pommelAndGuard(Sketch& s) {
    s.fill(polygon({{kHandX - 4.5, kHandY - 5.2},
                    {kHandX + 4.5, kHandY - 5.2},
                    {kHandX + 4.5, kHandY - 3.6},
                    {kHandX - 4.5, kHandY - 3.6}}),
           ink::yellow);
    s.fill(ellipse(kHandX, kHandY + 4.4, 1.6, 1.6), ink::yellow);
}

// Each figure calls this last, so that the fist lies over the sleeve and whatever it holds.
void hand(Sketch& s) {
    // A fist round the shaft: knuckles towards us, a thumb over the top.
    QPainterPath fist;
    fist.addRoundedRect(QRectF(kHandX - 3, kHandY - 2, 6, 4.4), 1.8, 1.8);
    s.fill(fist, ink::skin);
    QPainterPath knuckles;
    for (int i = 1; i <= 2; ++i) {
        // Lines at x = 14.5 and 16.5 divide the fist's width of 6 into three equal parts.
        knuckles.moveTo(kHandX - 3 + i * 2, kHandY - 0.4);
        knuckles.lineTo(kHandX - 3 + i * 2, kHandY + 2.4);
    }
    s.line(knuckles, 0.3, ink::black);
}

// Ermine: white fur spotted with black tails.
void ermineCollar(Sketch& s) {
    QPainterPath c;
    // The outer arc runs left to right and the inner one back, leaving a crescent that is 5 deep
    // in the middle, from -28.5 to -23.5.
    c.moveTo(-25.5, -18);
    c.cubicTo(-19, -26, -10, -28.5, 0, -28.5);
    c.cubicTo(10, -28.5, 19, -26, 25.5, -18);
    c.lineTo(22, -14.5);
    c.cubicTo(16, -21, 8, -23.5, 0, -23.5);
    c.cubicTo(-8, -23.5, -16, -21, -22, -14.5);
    c.closeSubpath();
    s.fill(c, ink::paper);
    QPainterPath tails;
    for (const QPointF at : {QPointF(-19, -20.5), QPointF(-12, -24.2), QPointF(-4.5, -25.8),
                             QPointF(4.5, -25.8), QPointF(12, -24.2), QPointF(19, -20.5)}) {
        tails.addPath(polygon(
            {{at.x(), at.y() - 1.2}, {at.x() + 0.7, at.y() + 0.9}, {at.x() - 0.7, at.y() + 0.9}}));
    }
    s.fill(tails, ink::black, 0);
}

// The blade goes in before the robe, which hides its lower end; the guard, pommel and fist go on
// at the very end. That way the sword passes behind his shoulder and is still held in front of
// him.
Sketch king(const Dress& d) {
    Sketch s;
    // The sword stands behind him, point up.
    s.fill(polygon({{kHandX - 1.5, kHandY - 4},
                    {kHandX - 1.5, -50},
                    {kHandX, -54},
                    {kHandX + 1.5, -50},
                    {kHandX + 1.5, kHandY - 4}}),
           ink::steel);
    QPainterPath fuller;
    fuller.moveTo(kHandX, -49);
    fuller.lineTo(kHandX, kHandY - 6);
    s.line(fuller, 0.35, ink::black);
    robe(s, d);
    ermineCollar(s);
    neck(s);

    Sketch h;
    // Reaches 8.8 to each side against the face's 6.7, so a rim of 2.1 stays visible beside the
    // cheeks.
    h.fill(ellipse(0, kFaceY - 1.2, 8.8, 9.4), ink::yellow); // hair
    QPainterPath locks;
    for (int i = 0; i < 4; ++i) {
        locks.moveTo(-7.8 + i * 0.2, kFaceY - 6 + i * 2.5);
        locks.quadTo(-9, kFaceY - 4.5 + i * 2.5, -8.3, kFaceY - 3 + i * 2.5);
    }
    h.line(withMirror(locks), 0.3, ink::black);
    face(h, 6.7, 8.2);
    features(h, false);
    // The beard covers his chin and jaw, the moustache sweeps out over it.
    QPainterPath beard;
    // The upper edge dips to 0.75 * 5.5 = 4.1 below the face centre. The mouth at 4.6 therefore
    // lies on the beard and has to be painted after it.
    beard.moveTo(-6.6, kFaceY);
    beard.cubicTo(-7.2, kFaceY + 9, -3, kFaceY + 12.5, 0, kFaceY + 13.2);
    beard.cubicTo(3, kFaceY + 12.5, 7.2, kFaceY + 9, 6.6, kFaceY);
    beard.cubicTo(4.5, kFaceY + 5.5, -4.5, kFaceY + 5.5, -6.6, kFaceY);
    beard.closeSubpath();
    h.fill(beard, ink::yellow);
    QPainterPath strands;
    for (int i = -2; i <= 2; ++i) {
        strands.moveTo(i * 2.0, kFaceY + 5.8);
        strands.quadTo(i * 2.4, kFaceY + 9, i * 1.4, kFaceY + 11.5);
    }
    h.line(strands, 0.35, ink::black);
    mouth(h, kFaceY + 4.6, 1.6);
    QPainterPath moustache;
    moustache.moveTo(0, kFaceY + 2.5);
    moustache.cubicTo(-2, kFaceY + 1.8, -4.5, kFaceY + 2.6, -5.5, kFaceY + 4.6);
    moustache.cubicTo(-3.5, kFaceY + 3.6, -1.5, kFaceY + 3.8, 0, kFaceY + 3.6);
    moustache.closeSubpath();
    h.fill(withMirror(moustache), ink::yellow, 0.35);
    crown(h, 7.6, kFaceY - 9.8, 6.0, 3);
    intoPlace(h, s);

    pommelAndGuard(s);
    hand(s);
    return s;
}

// Her head goes in as two layers with the robe between them: first the long hair, then the curls,
// face, fringe and crown.
Sketch queen(const Dress& d) {
    Sketch s;
    // Long hair falls behind her shoulders.
    Sketch h;
    QPainterPath hair;
    // The ends of the hair land at -37 + 9 * 1.18 = -26.4, below the robe's top edge at -27.5, so
    // the robe covers them and no gap opens above the shoulders.
    hair.moveTo(0, kFaceY - 10);
    hair.cubicTo(-11, kFaceY - 10, -10, kFaceY + 2, -10.5, kFaceY + 9);
    hair.lineTo(10.5, kFaceY + 9);
    hair.cubicTo(10, kFaceY + 2, 11, kFaceY - 10, 0, kFaceY - 10);
    hair.closeSubpath();
    h.fill(hair, ink::yellow);
    intoPlace(h, s);
    robe(s, d);
    // A square neckline, a necklace with a red stone.
    QPainterPath neckline;
    neckline.moveTo(-7, -27.8);
    neckline.cubicTo(-6.5, -21.5, 6.5, -21.5, 7, -27.8);
    neckline.closeSubpath();
    s.fill(neckline, ink::skin);
    QPainterPath necklace;
    for (int i = -3; i <= 3; ++i)
        necklace.addEllipse(QPointF(i * 1.4, -25.0 - 0.12 * i * i), 0.65, 0.65);
    s.fill(necklace, ink::yellow, 0.3);
    s.fill(ellipse(0, -23.4, 1.0, 1.3), ink::red, 0.3);
    neck(s);

    QPainterPath curls;
    // Added before the face, which covers their inner edges; the fringe comes after it because it
    // falls over the forehead.
    curls.addPath(withMirror(ellipse(-6.9, kFaceY + 3.5, 2.0, 3.2)));
    h.fill(curls, ink::yellow, 0.4);
    face(h, 6.2, 7.9);
    features(h, true);
    mouth(h, kFaceY + 4.2, 1.5);
    QPainterPath fringe;
    fringe.moveTo(-6.2, kFaceY - 3.5);
    fringe.cubicTo(-5, kFaceY - 9.5, 5, kFaceY - 9.5, 6.2, kFaceY - 3.5);
    fringe.cubicTo(3, kFaceY - 6.4, -3, kFaceY - 6.4, -6.2, kFaceY - 3.5);
    fringe.closeSubpath();
    h.fill(fringe, ink::yellow, 0.4);
    crown(h, 6.3, kFaceY - 9.2, 5.0, 5);
    intoPlace(h, s);

    // The rose she holds up.
    QPainterPath stem;
    // The stem starts at the middle of the fist, which is painted over it and hides the cut end.
    stem.moveTo(kHandX, kHandY);
    stem.cubicTo(kHandX + 1.5, -18, kHandX - 1.5, -24, kHandX + 0.5, -30);
    s.line(stem, 0.9, ink::black);
    QPainterPath leaf;
    leaf.moveTo(kHandX + 0.4, -19);
    leaf.cubicTo(kHandX + 3, -21.5, kHandX + 5.5, -21, kHandX + 6.2, -22.5);
    leaf.cubicTo(kHandX + 5, -18.5, kHandX + 2.5, -18, kHandX + 0.4, -19);
    leaf.closeSubpath();
    s.fill(leaf, ink::yellow, 0.35);
    const QPointF rose(kHandX + 0.5, -32.5);
    QPainterPath petals;
    for (int i = 0; i < 5; ++i) {
        // The first petal points straight up, as y grows downwards, and the others follow every 72
        // degrees; i = 0 puts its centre 2.3 above the rose's.
        const qreal a = qDegreesToRadians(-90.0 + i * 72.0);
        petals.addEllipse(rose + QPointF(2.3 * std::cos(a), 2.3 * std::sin(a)), 2.0, 2.0);
    }
    s.fill(petals, ink::red, 0.4);
    // Fills the middle, which the petals leave open: with radius 2.0 at a distance of 2.3, each
    // stops 0.3 short of the centre.
    s.fill(ellipse(rose.x(), rose.y(), 1.3, 1.3), ink::yellow, 0.3);
    hand(s);
    return s;
}

// The halberd comes first, so the robe hides the shaft from the shoulder down and the fist, added
// last, appears to grip it.
Sketch jack(const Dress& d) {
    Sketch s;
    // The halberd: a long shaft, a spear point and an axe blade.
    s.fill(
        polygon({{kHandX - 0.8, -46}, {kHandX + 0.8, -46}, {kHandX + 0.8, 4}, {kHandX - 0.8, 4}}),
        ink::yellow);
    // The tip at y = -55 just meets the top of the panel, which is 110 high and centred on the
    // origin; a longer point would be cut off.
    s.fill(polygon({{kHandX - 1.4, -47}, {kHandX, -55}, {kHandX + 1.4, -47}}), ink::steel);
    QPainterPath axe;
    axe.moveTo(kHandX + 0.8, -46);
    axe.cubicTo(kHandX + 5, -47, kHandX + 8, -45, kHandX + 8.5, -42);
    axe.cubicTo(kHandX + 9, -39, kHandX + 8, -37, kHandX + 7.5, -36);
    axe.cubicTo(kHandX + 5, -38, kHandX + 3, -39, kHandX + 0.8, -39.5);
    axe.closeSubpath();
    s.fill(axe, ink::steel);
    s.fill(polygon({{kHandX - 0.8, -45}, {kHandX - 4.2, -43.2}, {kHandX - 0.8, -41.6}}),
           ink::steel);
    robe(s, d);
    // A small pleated collar.
    QPainterPath collar;
    collar.moveTo(-9, -27);
    for (int i = 1; i <= 8; ++i)
        collar.lineTo(-9 + i * 18.0 / 8, i % 2 ? -22.8 : -26.5);
    collar.lineTo(9, -28.5);
    collar.lineTo(-9, -28.5);
    collar.closeSubpath();
    s.fill(collar, ink::paper);
    neck(s);

    Sketch h;
    // Curls to the jaw.
    QPainterPath curls;
    curls.addPath(withMirror(ellipse(-6.8, kFaceY + 3.5, 2.4, 2.6)));
    curls.addPath(withMirror(ellipse(-6.4, kFaceY + 6.9, 2.0, 2.0)));
    h.fill(ellipse(0, kFaceY - 1.5, 8.3, 8.6), ink::yellow);
    h.fill(curls, ink::yellow, 0.4);
    face(h, 6.3, 7.9);
    features(h, false);
    mouth(h, kFaceY + 4.3, 1.3);
    // The cap, worn at an angle with a feather standing up from its back.
    QPainterPath feather;
    // Painted before the cap, which hides the foot of the feather. The tip lands at -37 - 19 *
    // 1.18 = -59.4, above the panel's top at -55, so courtFigure trims it.
    feather.moveTo(-2, kFaceY - 11);
    feather.cubicTo(-4, kFaceY - 19, -10, kFaceY - 21, -14, kFaceY - 19);
    feather.cubicTo(-11, kFaceY - 17, -8.5, kFaceY - 12, -7.5, kFaceY - 8);
    feather.closeSubpath();
    h.fill(feather, d.robe);
    QPainterPath rib;
    rib.moveTo(-4.5, kFaceY - 9.5);
    rib.cubicTo(-6, kFaceY - 16, -10, kFaceY - 18.8, -13.5, kFaceY - 18.8);
    h.line(rib, 0.35, ink::black);
    QPainterPath cap;
    cap.moveTo(-8.2, kFaceY - 5.7);
    cap.cubicTo(-10, kFaceY - 13.5, 5, kFaceY - 16, 10.5, kFaceY - 10);
    cap.cubicTo(11.5, kFaceY - 8.5, 10, kFaceY - 6.5, 8.3, kFaceY - 5.7);
    cap.closeSubpath();
    h.fill(cap, d.trim);
    QPainterPath band;
    band.moveTo(-8.6, kFaceY - 5.1);
    band.quadTo(0, kFaceY - 8.7, 8.8, kFaceY - 5.1);
    band.lineTo(8.4, kFaceY - 7.1);
    band.quadTo(0, kFaceY - 10.7, -8.2, kFaceY - 7.1);
    band.closeSubpath();
    h.fill(band, ink::black, 0);
    intoPlace(h, s);
    hand(s);
    return s;
}

} // namespace

// Does not check the rank: 13 and any value other than 11 or 12 give the king. The suit plays no
// part here, as courtFigure adds the pip and the mirroring.
Sketch courtHalf(int rank, const Dress& dress) {
    switch (rank) {
    case 11:
        return jack(dress);
    case 12:
        return queen(dress);
    default:
        return king(dress);
    }
}

} // namespace art
