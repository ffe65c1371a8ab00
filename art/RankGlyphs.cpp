#include "RankGlyphs.h"

#include "Lettering.h"

#include <array>
#include <optional>

namespace art {

namespace {

constexpr int kFirstRank = 2;
constexpr int kLastRank = 14;

QPainterPath buildGlyph(int rank) {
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

} // namespace

// Each glyph is set the first time it is asked for: the options dialog needs only the Ace's.
const QPainterPath& rankGlyph(int rank) {
    static std::array<std::optional<QPainterPath>, kLastRank + 1> glyphs;
    static const QPainterPath none;
    if (rank < kFirstRank || rank > kLastRank) return none;
    auto& glyph = glyphs[static_cast<std::size_t>(rank)];
    if (!glyph) glyph = buildGlyph(rank);
    return *glyph;
}

} // namespace art
