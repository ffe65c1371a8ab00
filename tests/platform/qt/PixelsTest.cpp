/*
 * Checks pixel helpers that write a rectangle only where it differs and report whether anything
 * changed. Each test runs once per rectangle in the list at the end, writes it twice, and expects
 * true and then false, with the pixels outside it left alone.
 */
#include "platform/qt/Pixels.h"

#include <gtest/gtest.h>

namespace {

QImage filled(QSize size, QRgb colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Every pixel outside `inside` is still `colour`.
bool untouchedOutside(const QImage& image, const QRect& inside, QRgb colour) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!inside.contains(x, y) && image.pixel(x, y) != colour) return false;
    return true;
}

const QRgb green = qRgb(0, 128, 0), red = qRgb(255, 0, 0);

// Narrow ones take another way than wide ones.
class PixelsTest : public testing::TestWithParam<QRect> {};

TEST_P(PixelsTest, AFillWritesItsRectangleAndSaysWhetherAnyPixelChanged) {
    const QRect r = GetParam();
    QImage image = filled(QSize(64, 40), green);
    EXPECT_TRUE(Pixels::fillWhereChanged(image, r, red));
    EXPECT_TRUE(Pixels::holds(image, r, red));
    EXPECT_TRUE(untouchedOutside(image, r, green));
    EXPECT_FALSE(Pixels::fillWhereChanged(image, r, red)) << "the second time";
    // One pixel off, in the last row.
    image.setPixel(r.bottomRight(), green);
    // The listed rectangles hold at least three pixels, so one green pixel leaves a mixture, which
    // is neither all red nor uniform.
    EXPECT_FALSE(Pixels::holds(image, r, red));
    QRgb colour = 0;
    EXPECT_FALSE(Pixels::uniform(image, r, colour));
    EXPECT_TRUE(Pixels::fillWhereChanged(image, r, red));
    EXPECT_TRUE(Pixels::uniform(image, r, colour));
    EXPECT_EQ(colour, red);
    Pixels::fill(image, r, green);
    // An empty QRect contains no point, so this checks the whole image.
    EXPECT_TRUE(untouchedOutside(image, QRect(), green));
}

TEST_P(PixelsTest, APictureIsCopiedFromItsSourceAndSaysWhetherAnyPixelChanged) {
    const QRect r = GetParam();
    QImage picture(QSize(80, 50), QImage::Format_RGB32);
    // The factors give each pixel its own colour without passing 255: the largest are 79 * 3 = 237
    // and 49 * 5 = 245. A copy taken one column off therefore cannot match.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 3, y * 5, 7));
    QImage image = filled(QSize(64, 40), green);
    // The shift makes source and target positions differ. The lowest rectangle still fits the 80
    // by 50 picture, ending at column 68 and row 42.
    const QRect source = r.translated(5, 3);
    EXPECT_TRUE(Pixels::copyWhereChanged(image, r.topLeft(), picture, source));
    EXPECT_TRUE(Pixels::shows(image, r.topLeft(), picture, source));
    EXPECT_EQ(image.pixel(r.bottomRight()), picture.pixel(source.bottomRight()));
    EXPECT_TRUE(untouchedOutside(image, r, green));
    EXPECT_FALSE(Pixels::copyWhereChanged(image, r.topLeft(), picture, source));
    EXPECT_FALSE(Pixels::shows(image, r.topLeft(), picture, source.translated(1, 0)));
}

INSTANTIATE_TEST_SUITE_P(Rectangles, PixelsTest,
                         testing::Values(QRect(3, 4, 1, 20), QRect(10, 2, 3, 1), QRect(7, 5, 4, 9),
                                         QRect(1, 1, 57, 30), QRect(0, 39, 64, 1)));

} // namespace
