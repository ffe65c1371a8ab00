#pragma once

#include "art/design/Sketch.h"

namespace art {

// The Joker in design units: the jester with his bauble and JOKER read down both corners.
Sketch jokerFigure();

} // namespace art
