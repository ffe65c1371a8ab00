#pragma once

#include <QPainterPath>

namespace art {

// The letters of a rank's corner index ("A", "2".."10", "J", "Q", "K"), set in the lettering's
// font: capitals one unit tall (the Ten's narrowed digits 0.9), their top on y = 0 and the ink
// centred on x = 0.
QPainterPath rankLettersOf(int rank);

} // namespace art
