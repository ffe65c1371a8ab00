#pragma once

#include "cards/CardCodes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

// Where the table's twips meet the screen's pixels, stated once for the surface that paints
// and for what a press finds. A twip lies in logical pixel floor(twips / 15); whatever is
// painted covers every logical pixel its twips reach, and at a device pixel ratio logical
// pixel L covers the device pixels from round(L × ratio) up to the next one's.
namespace PixelGrid {

// The logical pixel holding the twip, a whole number.
inline double logicalPixelOf(double twips) {
    return std::floor(twips / twipsPerPixel);
}

// The first and the last twip of the logical pixel holding the twip, kept within the range of
// a card's corners.
inline std::int32_t pixelStartOf(double twips) {
    const double start = logicalPixelOf(twips) * twipsPerPixel;
    return std::int32_t(std::clamp(start, double(INT32_MIN), double(INT32_MAX)));
}
inline std::int32_t pixelEndOf(double twips) {
    const double end = logicalPixelOf(twips) * twipsPerPixel + twipsPerPixel - 1;
    return std::int32_t(std::clamp(end, double(INT32_MIN), double(INT32_MAX)));
}

// The first device pixel of a logical pixel.
inline long deviceEdgeOf(double logicalPixel, double ratio) {
    return std::lround(logicalPixel * ratio);
}

// The logical pixel a device pixel shows: the one whose device pixels hold it.
inline long logicalPixelAt(long devicePixel, double ratio) {
    auto pixel = long(std::floor((double(devicePixel) + 0.5) / ratio));
    while (deviceEdgeOf(double(pixel), ratio) > devicePixel)
        --pixel;
    while (deviceEdgeOf(double(pixel + 1), ratio) <= devicePixel)
        ++pixel;
    return pixel;
}

// The twip a press on a device pixel is taken at: the first of the logical pixel it shows, so
// that the press finds whatever is painted there.
inline float twipsAt(long devicePixel, double ratio) {
    return float(logicalPixelAt(devicePixel, ratio) * twipsPerPixel);
}

} // namespace PixelGrid
