#pragma once

// Where the benchmark tools click in the options dialog, in its logical pixels.
namespace DialogPlaces {

// The Double deck option: its frame at (2040, 2760) twips, the option at (240, 1440) inside it
// and 255 high; the click lands on its caption, 20 pixels in.
constexpr double doubleX = (2040 + 240) / 15.0 + 20;
constexpr double doubleY = (2760 + 1440 + 127) / 15.0;

} // namespace DialogPlaces
