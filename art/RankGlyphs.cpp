#include "RankGlyphs.h"

#include "Lettering.h"

#include <array>

namespace art {

namespace {

constexpr int kFirstRank = 2;
constexpr int kLastRank = 14;

QPainterPath buildGlyph(int rank)
{
    switch (rank) {
    case 10: return capitals(QStringLiteral("10"), 0.74, 0.05); // as narrow as one letter
    case 11: return capitals(QStringLiteral("J"));
    case 12: return capitals(QStringLiteral("Q"));
    case 13: return capitals(QStringLiteral("K"));
    case 14: return capitals(QStringLiteral("A"));
    default: return capitals(QString::number(rank));
    }
}

std::array<QPainterPath, kLastRank + 1> buildAll()
{
    std::array<QPainterPath, kLastRank + 1> glyphs;
    for (int r = kFirstRank; r <= kLastRank; ++r)
        glyphs[static_cast<std::size_t>(r)] = buildGlyph(r);
    return glyphs;
}

} // namespace

const QPainterPath& rankGlyph(int rank)
{
    static const std::array<QPainterPath, kLastRank + 1> glyphs = buildAll();
    static const QPainterPath none;
    return rank >= kFirstRank && rank <= kLastRank ? glyphs[static_cast<std::size_t>(rank)] : none;
}

} // namespace art
