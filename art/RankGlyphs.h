#pragma once

#include <QPainterPath>

namespace art {

// The rank letters of the corner index ("A", "2".."10", "J", "Q", "K") as outlines whose capital
// height is one unit (the Ten's narrowed digits 0.9), with the top of the capitals on y = 0 and
// the ink centred on x = 0.
// An empty path for anything that is not a rank. Kept from the build: no font is needed.
const QPainterPath& rankGlyph(int rank);

} // namespace art
