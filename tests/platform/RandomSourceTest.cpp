#include "platform/RandomSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// The shuffle scales each number by the pack's spread; numbers that never reach the top of
// [0, 1) would leave the last positions of the pack undrawn.
TEST(RandomSourceTest, NumbersFillZeroToOneWithoutReachingOne) {
    ClockRandomSource source;
    float lowest = 1;
    float highest = 0;
    for (int i = 0; i < 2000; ++i) {
        const float x = source.next();
        ASSERT_GE(x, 0.0f);
        ASSERT_LT(x, 1.0f);
        lowest = std::min(lowest, x);
        highest = std::max(highest, x);
    }
    // 2000 uniform draws all missing a twentieth of the range: about one chance in 10^44.
    EXPECT_LT(lowest, 0.05f);
    EXPECT_GT(highest, 0.95f);
}

// Every shuffle reseeds from the clock first, so each game's deck comes out in its own order:
// two sources seeded at different moments draw different numbers.
TEST(RandomSourceTest, SeedingFromTheClockGivesEachMomentItsOwnSequence) {
    auto draws = [](ClockRandomSource& source) {
        source.reseedFromClock();
        std::vector<float> numbers;
        for (int i = 0; i < 4; ++i)
            numbers.push_back(source.next());
        return numbers;
    };
    ClockRandomSource first;
    ClockRandomSource second;
    const auto earlier = draws(first);
    EXPECT_NE(draws(second), earlier);
}

} // namespace
