#include "platform/qt/DeviceGeometry.h"

#include <gtest/gtest.h>

#include <random>

namespace {

const QSize logical(601, 401);

class DeviceGeometryTest : public testing::TestWithParam<qreal> {};

// A surface's grid gives what the rule gives, for twips anywhere, far off too.
TEST_P(DeviceGeometryTest, TheGridOfASurfaceGivesTheSameRectangles) {
    const qreal ratio = GetParam();
    const DeviceGeometry::Grid grid(logical, ratio);
    std::mt19937 random(3);
    std::uniform_real_distribution<double> near(-300, 9300), far(-1e9, 1e9);
    for (int i = 0; i < 20000; ++i) {
        auto twips = [&] { return i % 10 == 0 ? far(random) : std::floor(near(random) * 2) / 2; };
        const double x1 = twips(), y1 = twips(), x2 = twips(), y2 = twips();
        ASSERT_EQ(grid.deviceRect(x1, y1, x2, y2),
                  DeviceGeometry::deviceRect(x1, y1, x2, y2, logical, ratio))
            << x1 << ", " << y1 << ", " << x2 << ", " << y2;
    }
}

// Logical pixels 10 and 11 hold twips 150 to 179; their device pixels start where logical pixel
// 10 does and end before logical pixel 12 does.
TEST_P(DeviceGeometryTest, TwipsLandOnTheDevicePixelsOfTheirLogicalPixels) {
    const qreal ratio = GetParam();
    const QRect device = DeviceGeometry::deviceRect(150, 0, 179, 14, logical, ratio);
    EXPECT_EQ(device.left(), qRound(10 * ratio));
    EXPECT_EQ(device.right(), qRound(12 * ratio) - 1);
    EXPECT_EQ(device.top(), 0);
    EXPECT_EQ(device.bottom(), qRound(ratio) - 1);
    EXPECT_EQ(DeviceGeometry::deviceRectOf(QRect(10, 0, 2, 1), ratio), device);
    // What a widget updates for them takes them in.
    const QRect shown = DeviceGeometry::logicalRectOf(device, ratio);
    EXPECT_TRUE(DeviceGeometry::deviceRectOf(shown, ratio).contains(device));
    EXPECT_TRUE(shown.contains(QRect(10, 0, 2, 1)));
}

INSTANTIATE_TEST_SUITE_P(Ratios, DeviceGeometryTest, testing::Values(1.0, 1.25, 1.5, 2.0, 3.0));

} // namespace
