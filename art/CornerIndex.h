#pragma once

#include <QPainterPath>

namespace art {

// The rank and a small suit symbol under it, at the top left and again, turned over, at the
// bottom right of a face. A fresh path in design units; callers keep their own copy.
QPainterPath cornerIndex(int rank, int suit);

} // namespace art
