#pragma once

#include "SuitShapes.h"

#include <QColor>

namespace art {

// How one suit dresses its court: the robe and trim colours, swapped between suits so the
// twelve courts do not look alike.
struct Dress {
    QColor robe;
    QColor trim;
};

Dress dressFor(int suit);

} // namespace art
