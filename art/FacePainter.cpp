#include "CardArt.h"

#include "CornerIndex.h"
#include "CourtCard.h"
#include "DesignSpace.h"
#include "Palette.h"
#include "PathTools.h"
#include "PipLayout.h"
#include "SuitShapes.h"

#include <QPainter>

#include <array>
#include <mutex>

namespace art {

namespace {

qreal acePipHeight(int suit) {
    return suit == Spade ? 50 : 42; // the Ace of Spades carries the largest pip of the deck
}

// A numbered face is a single outline: every pip plus both corner indices.
QPainterPath buildPipFace(int rank, int suit) {
    QPainterPath face = cornerIndex(rank, suit);
    face.setFillRule(Qt::WindingFill);
    const qreal height = rank == 14 ? acePipHeight(suit) : kPipHeight;
    for (const PipSpot& spot : pipSpots(rank))
        addSuit(face, suit, spot.centre, height, spot.upsideDown);
    return face;
}

// Each face is built the first time it is painted, by whichever thread paints it first: the
// options dialog shows only one.
const QPainterPath& pipFace(int rank, int suit) {
    static std::array<std::array<QPainterPath, 4>, 15> faces;
    static std::array<std::array<std::once_flag, 4>, 15> once;
    const auto r = static_cast<std::size_t>(rank);
    const auto s = static_cast<std::size_t>(suit);
    std::call_once(once[r][s], [&] { faces[r][s] = exactCopy(buildPipFace(rank, suit)); });
    return faces[r][s];
}

} // namespace

void paintFace(QPainter& p, const QRectF& target, int rank, int suit) {
    if (rank < 2 || rank > 14 || !isSuit(suit)) return;
    const DesignSpace space(p, target, ink::paper);
    if (rank >= 11 && rank <= 13)
        paintCourt(p, rank, suit);
    else
        fillKept(p, pipFace(rank, suit), suitInk(suit));
}

} // namespace art
