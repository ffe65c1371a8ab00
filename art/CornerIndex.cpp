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
} // namespace

QPainterPath cornerIndex(int rank, int suit) {
    QPainterPath one;
    one.setFillRule(Qt::WindingFill);
    QTransform t;
    t.translate(kCentreX, kRankTop);
    t.scale(kRankHeight, kRankHeight);
    one.addPath(t.map(rankGlyph(rank)));
    addSuit(one, suit, {kCentreX, kRankTop + kRankHeight + kSuitGap + kSuitHeight / 2},
            kSuitHeight);

    QTransform turn;
    turn.translate(kCardWidth, kCardHeight);
    turn.rotate(180);
    QPainterPath both = one;
    both.addPath(turn.map(one));
    return both;
}

} // namespace art
