#pragma once

#include <QPainterPath>

namespace art {

// The bars of the second back's trellis, cut to the pattern's field: they reach far past it,
// and filling them unclipped or clipped costs far more than filling the cut once.
QPainterPath trellisBars();

} // namespace art
