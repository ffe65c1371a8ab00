/*
 * Supplies random numbers from a clock-seeded engine, unless another source is installed in its
 * place.
 */
#include "platform/RandomSource.h"

#include <chrono>

ClockRandomSource::ClockRandomSource() {
    reseedFromClock();
}

void ClockRandomSource::reseedFromClock() {
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    // Folds the upper half of the tick count into the lower, since the seed keeps just 32 bits.
    engine_.seed(static_cast<std::uint32_t>(ticks ^ (ticks >> 32)));
}

float ClockRandomSource::next() {
    // 24 random bits fill a float's mantissa exactly, so the result is never 1.
    return static_cast<float>(engine_() >> 8) * 0x1p-24f;
}

namespace {
ClockRandomSource clockSource;
// An installed source must stay alive until it is replaced.
RandomSource* current = &clockSource;
} // namespace

RandomSource& randomSource() {
    return *current;
}

void installRandomSource(RandomSource* source) {
    current = source ? source : &clockSource;
}
