#include "RankGlyphs.h"

#include "Outlines.h"

#include <array>

namespace art {

namespace {

constexpr int kFirstRank = 2;
constexpr int kLastRank = 14;

std::array<QPainterPath, kLastRank + 1> allGlyphs() {
    std::array<QPainterPath, kLastRank + 1> glyphs;
    for (int rank = kFirstRank; rank <= kLastRank; ++rank) {
        QPainterPath& glyph = glyphs[std::size_t(rank)];
        glyph = outlines::outline(outlines::rankLetters(rank));
        // Measured now, so that any thread may measure them later without writing to them.
        glyph.boundingRect();
        glyph.controlPointRect();
    }
    return glyphs;
}

} // namespace

const QPainterPath& rankGlyph(int rank) {
    static const std::array<QPainterPath, kLastRank + 1> glyphs = allGlyphs();
    static const QPainterPath none;
    if (rank < kFirstRank || rank > kLastRank) return none;
    return glyphs[static_cast<std::size_t>(rank)];
}

} // namespace art
