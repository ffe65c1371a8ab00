#include "CardArt.h"

#include "CornerIndex.h"
#include "CourtCard.h"
#include "DesignSpace.h"
#include "Palette.h"
#include "PipLayout.h"
#include "SuitShapes.h"

#include <QPainter>

#include <array>

namespace art {

namespace {

qreal acePipHeight(int suit)
{
    return suit == Spade ? 50 : 42; // the Ace of Spades carries the largest pip of the deck
}

// A numbered face is a single outline: every pip plus both corner indices.
QPainterPath buildPipFace(int rank, int suit)
{
    QPainterPath face = cornerIndex(rank, suit);
    face.setFillRule(Qt::WindingFill);
    const qreal height = rank == 14 ? acePipHeight(suit) : kPipHeight;
    for (const PipSpot& spot : pipSpots(rank))
        addSuit(face, suit, spot.centre, height, spot.upsideDown);
    return face;
}

using PipFaces = std::array<std::array<QPainterPath, 4>, 15>;

PipFaces buildAll()
{
    PipFaces all;
    for (int r = 2; r <= 14; ++r)
        for (int s = 0; s < 4; ++s)
            if (r <= 10 || r == 14)
                all[static_cast<std::size_t>(r)][static_cast<std::size_t>(s)] = buildPipFace(r, s);
    return all;
}

const QPainterPath& pipFace(int rank, int suit)
{
    static const PipFaces faces = buildAll();
    return faces[static_cast<std::size_t>(rank)][static_cast<std::size_t>(suit)];
}

} // namespace

void paintFace(QPainter& p, const QRectF& target, int rank, int suit)
{
    if (rank < 2 || rank > 14 || !isSuit(suit))
        return;
    const DesignSpace space(p, target, ink::paper);
    if (rank >= 11 && rank <= 13)
        paintCourt(p, rank, suit);
    else
        p.fillPath(pipFace(rank, suit), suitInk(suit));
}

} // namespace art
