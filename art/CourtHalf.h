#pragma once

#include "Sketch.h"

namespace art {

// How one suit dresses its court: the robe and trim colours, swapped between suits so the
// twelve courts do not look alike.
struct Dress {
    QColor robe;
    QColor trim;
};

// The upper half of a Jack (11), Queen (12) or King (13): head up, centred on the middle of
// the picture panel at the origin, the panel running 26.5 units either side and 55 up.
// Shapes run a little past the middle; the caller cuts them off.
Sketch courtHalf(int rank, const Dress& dress);

} // namespace art
