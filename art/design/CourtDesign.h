#pragma once

#include "art/CourtDress.h"
#include "art/design/Sketch.h"

namespace art {

// A Jack, Queen or King (rank 11..13) of a suit in its dress, in design units: the framed
// double-headed figure with its pips, each half cut to its side of the slanted line. The
// corner index is not part of it.
Sketch courtFigure(int rank, int suit, const Dress& dress);

} // namespace art
