#pragma once

class QPainter;

namespace art {

// Paints a Jack, Queen or King (rank 11..13) into a painter already set to the design space
// and covered white: the framed double-headed figure, its pips and the corner index.
void paintCourt(QPainter& p, int rank, int suit);

} // namespace art
