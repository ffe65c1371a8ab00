#include "shell/widgets/FrameCentring.h"

#include <gtest/gtest.h>

namespace {

struct Placing {
    const char* what;
    QRect frame;
    QRect available;
    QPoint expected;
};

// Centred along each side it fits; from the free area's edge along a side it does not, so that
// the title bar stays on the screen.
TEST(FrameCentringTest, AFrameIsCentredWhereItFitsAndKeepsItsTopLeftOnTheScreen) {
    const Placing cases[] = {
        {"fits", {0, 0, 575, 373}, {0, 0, 1024, 768}, {224, 197}},
        {"fits below a panel", {0, 0, 575, 373}, {0, 24, 1024, 744}, {224, 209}},
        {"fills it exactly", {0, 0, 320, 240}, {0, 0, 320, 240}, {0, 0}},
        {"too wide and too tall", {0, 0, 575, 373}, {0, 0, 320, 240}, {0, 0}},
        {"too wide only", {0, 0, 700, 200}, {0, 0, 640, 480}, {0, 140}},
        {"too tall only, beside a panel", {0, 0, 300, 600}, {48, 24, 592, 456}, {194, 24}},
        {"too large on a second screen", {0, 0, 2000, 1600}, {1920, 0, 1280, 1024}, {1920, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FrameCentring::placed(c.frame, c.available), c.expected) << c.what;
}

} // namespace
