#pragma once

#include <QRectF>

// Where a back's pattern lies, shared by its painter and by the trellis worked out at build time.
namespace art::back {

inline constexpr qreal kMargin = 3.5;              // white border all round
inline constexpr qreal kFrameInset = 2.2;          // coloured rule inside the border
inline constexpr QRectF kField{8.5, 8.5, 64, 109}; // where the pattern runs
// The second back's trellis: its openings are squares standing on a corner, this wide.
inline constexpr qreal kTrellisCell = 10;

} // namespace art::back
