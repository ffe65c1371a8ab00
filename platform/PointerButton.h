#pragma once

#include <cstdint>

// The button a picture surface reports a press or a release of. A move reports the buttons
// held as a mask of these codes. Any other button comes as None.
enum class PointerButton : std::int32_t { None = 0, Left = 1, Right = 2, Middle = 4 };
