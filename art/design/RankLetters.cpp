#include "art/design/RankLetters.h"

#include "art/design/Lettering.h"

namespace art {

QPainterPath rankLettersOf(int rank) {
    switch (rank) {
    case 10:
        return capitals(QStringLiteral("10"), 0.74, 0.05); // as narrow as one letter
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
