#include "art/design/RankLetters.h"

#include "art/design/Lettering.h"

#include <QTransform>

namespace art {

namespace {

// The Ten's digits narrowed, as printed decks narrow them, so that both show on the strip the
// spread leaves of a card: a "1" without its foot, a "0" squeezed and then thickened again
// across, the two a little less tall than the other letters.
QPainterPath narrowTen() {
    constexpr qreal kHeight = 0.9;
    constexpr qreal kFlag = 0.14; // how far the 1's flag reaches out from its stem
    constexpr qreal kStem = 0.24; // as thick as the font's own stems
    constexpr qreal kGap = 0.04;
    constexpr qreal kSqueeze = 0.46;
    constexpr qreal kThicken = 0.06;
    QPainterPath ten;
    ten.setFillRule(Qt::WindingFill);
    // The 1: its flag slopes as the font's does.
    ten.addPolygon(QPolygonF({{kFlag, 0},
                              {kFlag + kStem, 0},
                              {kFlag + kStem, 1},
                              {kFlag, 1},
                              {kFlag, 0.176},
                              {0, 0.224},
                              {0, 0.048}}));
    ten.closeSubpath();
    const QPainterPath zero = capitals(QStringLiteral("0"));
    QTransform squeeze;
    squeeze.translate(kFlag + kStem + kGap - zero.boundingRect().left() * kSqueeze, 0);
    squeeze.scale(kSqueeze, 1);
    const QPainterPath narrow = squeeze.map(zero);
    ten.addPath(narrow);
    ten.addPath(narrow.translated(kThicken, 0));
    // Nine tenths as tall as the other letters, the top on y = 0 and the ink centred on x = 0.
    QTransform unit;
    unit.scale(kHeight, kHeight);
    unit.translate(-ten.boundingRect().center().x(), 0);
    QPainterPath out = unit.map(ten);
    out.setFillRule(Qt::WindingFill);
    return out;
}

} // namespace

QPainterPath rankLettersOf(int rank) {
    switch (rank) {
    case 10:
        return narrowTen();
    case 11:
        return capitals(QStringLiteral("J"));
    case 12:
        return capitals(QStringLiteral("Q"));
    case 13:
        return capitals(QStringLiteral("K"));
    case 14:
        return capitals(QStringLiteral("A"));
    default:
        return capitals(QString::number(rank));
    }
}

} // namespace art
