/*
 * Checks that a kept stamp is found again only under an equal key, and that a full store drops
 * what it holds when a new key comes.
 */
#include "platform/qt/CircleStamps.h"

#include <gtest/gtest.h>

namespace {

CircleStamps::Key keyAt(double fraction) {
    return {fraction, 0.25, 20.0, 2.0, qRgb(255, 0, 0), qRgb(255, 255, 0)};
}

QImage stamp(QRgb colour) {
    // RGB32 pixels read back opaque, as qRgb makes them, so pixel() compares directly with the
    // fill colour.
    QImage image(QSize(4, 4), QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

TEST(CircleStampsTest, AStampIsFoundByItsWholeKeyOnly) {
    CircleStamps stamps;
    const CircleStamps::Key key = keyAt(0.5);
    EXPECT_EQ(stamps.find(key), nullptr);
    stamps.keep(key, stamp(qRgb(1, 2, 3)));
    ASSERT_NE(stamps.find(key), nullptr);
    EXPECT_EQ(stamps.find(key)->pixel(0, 0), qRgb(1, 2, 3));
    // Each part of the key tells circles apart.
    CircleStamps::Key other = key;
    other.fractionY = 0.5;
    EXPECT_EQ(stamps.find(other), nullptr);
    // Back to the kept key, so that the next miss comes from one changed part alone.
    other = key;
    other.under = qRgb(0, 0, 255);
    EXPECT_EQ(stamps.find(other), nullptr) << "over another colour";
    other = key;
    other.penWidth = 1;
    EXPECT_EQ(stamps.find(other), nullptr) << "at another ratio";
    other = key;
    other.colour = qRgb(0, 0, 0);
    EXPECT_EQ(stamps.find(other), nullptr);
}

TEST(CircleStampsTest, KeepingPastTheBoundStartsAfresh) {
    CircleStamps stamps;
    // Dividing by 1024 is exact, so each i makes its own key; 0.99 would need i = 1013.76, so the
    // key added below is new.
    for (std::size_t i = 0; i < CircleStamps::bound; ++i)
        stamps.keep(keyAt(double(i) / 1024), stamp(qRgb(0, 0, 0)));
    EXPECT_EQ(stamps.size(), CircleStamps::bound);
    stamps.keep(keyAt(0.99), stamp(qRgb(9, 9, 9)));
    EXPECT_EQ(stamps.size(), 1u);
    EXPECT_NE(stamps.find(keyAt(0.99)), nullptr);
    EXPECT_EQ(stamps.find(keyAt(0)), nullptr);
}

} // namespace
