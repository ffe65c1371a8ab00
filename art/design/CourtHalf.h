#pragma once

#include "art/CourtDress.h"
#include "art/design/Sketch.h"

namespace art {

// The upper half of a Jack (11), Queen (12) or King (13): head up, centred on the middle of
// the picture panel at the origin, the panel running 26.5 units either side and 55 up.
// Shapes run a little past the middle; the caller cuts them off.
Sketch courtHalf(int rank, const Dress& dress);

} // namespace art
