#include "CardArt.h"

#include "BackLayout.h"
#include "DesignSpace.h"
#include "Outlines.h"
#include "Palette.h"
#include "PathTools.h"
#include "SuitShapes.h"

#include <QPainter>

#include <array>
#include <memory>
#include <mutex>
#include <vector>

namespace art {

namespace {

using namespace back;

struct BackInks {
    QColor ground;
    QColor main;
    QColor second;
};

// The symbols of one ink, each an outline of its own. They never touch, so filling them one by
// one leaves the same pixels as filling them all at once, and the rasteriser, whose work grows
// faster than the outline it is given, fills a back many times faster so.
class Symbols {
public:
    // The outline the next symbol is added to.
    QPainterPath& next() {
        QPainterPath& shape = shapes_.emplace_back();
        shape.setFillRule(Qt::WindingFill);
        return shape;
    }
    void fill(QPainter& p, const QColor& colour) const {
        for (const QPainterPath& shape : shapes_)
            fillKept(p, shape, colour);
    }

private:
    std::vector<QPainterPath> shapes_;
};

// A back: the ground colour, then everything in the main ink, then everything in the second.
struct Back {
    QColor ground;
    QColor mainInk;
    QColor secondInk;
    QPainterPath under; // second ink, beneath the main ink
    Symbols main;
    Symbols second;
    QPainterPath rules; // main ink, the frame round the pattern
};

void addLozenge(QPainterPath& into, QPointF c, qreal rx, qreal ry) {
    into.moveTo(c.x(), c.y() - ry);
    into.lineTo(c.x() + rx, c.y());
    into.lineTo(c.x(), c.y() + ry);
    into.lineTo(c.x() - rx, c.y());
    into.closeSubpath();
}

// Points of a staggered grid covering the field, one step past each edge so it is cut cleanly.
template <typename Each> void grid(qreal dx, qreal dy, Each each) {
    const QPointF mid = kField.center();
    const int cols = static_cast<int>(kField.width() / dx / 2) + 2;
    const int rows = static_cast<int>(kField.height() / dy / 2) + 2;
    for (int r = -rows; r <= rows; ++r)
        for (int c = -cols; c <= cols; ++c)
            each(QPointF(mid.x() + c * dx + ((r & 1) ? dx / 2 : 0), mid.y() + r * dy), r, c);
}

// Style 1: the four suits in turn, with little lozenges between them.
void suitsInTurn(Back& b) {
    grid(10, 9, [&](QPointF at, int r, int c) {
        addSuit(b.main.next(), ((r + c) % 4 + 4) % 4, at, 5.8, r % 2 != 0);
        addLozenge(b.second.next(), at + QPointF(5, 0), 1.5, 2.2);
    });
}

// Style 2: a trellis with a club in each opening and a knot where its bars cross.
void clubTrellis(Back& b) {
    grid(kTrellisCell, kTrellisCell / 2, [&](QPointF at, int, int) {
        addSuit(b.main.next(), Club, at, 4.8);
        addLozenge(b.second.next(), at + QPointF(kTrellisCell / 2, 0), 1.2, 1.2);
    });
    // The bars, cut to the field when the program was built (design/TrellisDesign.cpp).
    b.under = outlines::outline(outlines::trellisBars());
}

// Style 3: hearts head to tail in alternate rows, dotted in between.
void hearts(Back& b) {
    grid(8, 8, [&](QPointF at, int r, int) {
        addSuit(b.main.next(), Heart, at, 5.6, r % 2 != 0);
        b.second.next().addEllipse(at + QPointF(4, 0), 1.3, 1.3);
    });
}

// Style 4: rows of spades in one ink and diamonds in the other.
void spadesAndDiamonds(Back& b) {
    grid(9, 7.5, [&](QPointF at, int r, int) {
        if (r % 2 == 0)
            addSuit(b.main.next(), Spade, at, 5.8);
        else
            addSuit(b.second.next(), Diamond, at, 5.8);
    });
}

Back buildBack(int style) {
    static const std::array<BackInks, 4> inks{{
        {QColor(0xdc, 0xd4, 0xf2), QColor(0x24, 0x3f, 0x9a), QColor(0xf0, 0xb8, 0x1a)},
        {QColor(0xfd, 0xf6, 0xc3), QColor(0x1d, 0x74, 0x38), QColor(0x7c, 0xd6, 0xe0)},
        {QColor(0xf2, 0x93, 0x32), QColor(0x6e, 0x35, 0x12), QColor(0xfa, 0xb4, 0xc4)},
        {QColor(0xcf, 0xeb, 0xc0), QColor(0x6a, 0x6a, 0x1c), QColor(0x2c, 0x8c, 0x3c)},
    }};
    const BackInks& k = inks[static_cast<std::size_t>(style - 1)];
    Back b{k.ground, k.main, k.second, {}, {}, {}, {}};
    switch (style) {
    case 1:
        suitsInTurn(b);
        break;
    case 2:
        clubTrellis(b);
        break;
    case 3:
        hearts(b);
        break;
    default:
        spadesAndDiamonds(b);
        break;
    }
    // A double rule frames the pattern: main ink outside, second ink inside.
    QPainterPathStroker rule;
    rule.setWidth(1.1);
    rule.setJoinStyle(Qt::MiterJoin);
    QPainterPath outer;
    outer.addRect(QRectF(kMargin, kMargin, kCardWidth - 2 * kMargin, kCardHeight - 2 * kMargin)
                      .adjusted(kFrameInset, kFrameInset, -kFrameInset, -kFrameInset));
    b.rules.addPath(rule.createStroke(outer));
    QPainterPath inner;
    inner.addRect(kField.adjusted(-1.2, -1.2, 1.2, 1.2));
    rule.setWidth(0.6);
    b.rules.addPath(rule.createStroke(inner));
    return b;
}

// Each back is built the first time it is painted, by whichever thread paints it first: the
// options dialog shows only one.
const Back& backOf(int style) {
    static std::array<std::unique_ptr<const Back>, 4> built;
    static std::array<std::once_flag, 4> once;
    const auto i = static_cast<std::size_t>(style - 1);
    std::call_once(once[i], [&] { built[i] = std::make_unique<const Back>(buildBack(style)); });
    return *built[i];
}

} // namespace

void paintBack(QPainter& p, const QRectF& target, int style) {
    if (style < 1 || style > 4) return;
    const Back& b = backOf(style);
    const DesignSpace space(p, target, ink::paper);
    p.fillRect(QRectF(kMargin, kMargin, kCardWidth - 2 * kMargin, kCardHeight - 2 * kMargin),
               b.ground);
    // The pattern runs past its field and is clipped there: cheaper than cutting the paths.
    p.save();
    p.setClipRect(kField, Qt::IntersectClip);
    fillKept(p, b.under, b.secondInk);
    b.main.fill(p, b.mainInk);
    b.second.fill(p, b.secondInk);
    p.restore();
    fillKept(p, b.rules, b.mainInk);
}

} // namespace art
