#include "CornerIndex.h"

#include "DesignSpace.h"
#include "RankGlyphs.h"
#include "SuitShapes.h"

#include <QTransform>

namespace art {

namespace {
constexpr qreal kCentreX = 7.3;
constexpr qreal kRankTop = 4.0;
constexpr qreal kRankHeight = 10.0;
constexpr qreal kSuitHeight = 8.0;
constexpr qreal kSuitGap = 2.4;
// The spread shows ten pixels of each card but the last, under ten units of a normal card and
// past the frame's pixel on a small one: the Ten's narrowed digits start here, so that both
// show on that strip at every card size.
constexpr qreal kTenLeft = 1.8;

qreal centreOf(int rank) {
    if (rank != 10) return kCentreX;
    return kTenLeft - rankGlyph(rank).boundingRect().left() * kRankHeight;
}

} // namespace

QPainterPath cornerIndex(int rank, int suit) {
    QPainterPath one;
    one.setFillRule(Qt::WindingFill);
    const qreal centre = centreOf(rank);
    QTransform t;
    t.translate(centre, kRankTop);
    t.scale(kRankHeight, kRankHeight);
    one.addPath(t.map(rankGlyph(rank)));
    addSuit(one, suit, {centre, kRankTop + kRankHeight + kSuitGap + kSuitHeight / 2}, kSuitHeight);

    QTransform turn;
    turn.translate(kCardWidth, kCardHeight);
    turn.rotate(180);
    QPainterPath both = one;
    both.addPath(turn.map(one));
    return both;
}

} // namespace art
