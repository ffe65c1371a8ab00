/*
 * Checks what a card paints by giving it a surface that records each operation and comparing the
 * whole record, so a missing, extra or reordered step fails the test. The fixture's helper sets a
 * card's identity, then its surface and attributes, then its position; the tests call the drawing
 * methods on it and read the record back.
 */
#include "cards/Card.h"
#include "support/RecordingSurface.h"

#include <gtest/gtest.h>

namespace {

class CardDrawingTest : public testing::Test {
protected:
    Card normalCardAt(float x, float y, FaceDir face, Visibility visibility = Visibility::Single) {
        Card c;
        c.setRankAndSuit(rank::ten, suit::spade);
        c.setAttributes(&surface, CardSize::Normal, face, visibility, 4);
        c.setPosition(x, y);
        return c;
    }
    // Cards hold on to this surface by address, so it has to outlive them. googletest builds a new
    // fixture for each test, so the record starts empty.
    RecordingSurface surface;
};

TEST_F(CardDrawingTest, DrawPaintsFaceOrBackThenFramesIt) {
    Card up = normalCardAt(100, 200, FaceDir::Up);
    up.draw();
    Card down = normalCardAt(100, 200, FaceDir::Down);
    down.draw();
    // A picture is recorded with its width and height, a frame with its far corner: 100 + 1233 - 1
    // = 1332 and 200 + 1918 - 1 = 2117.
    const std::vector<Op> expected{
        {Op::Picture, 100, 200, 1233, 1918, 0, "TenSpades"},
        {Op::Frame, 100, 200, 1332, 2117, RecordingSurface::fore},
        {Op::Picture, 100, 200, 1233, 1918, 0, "CardBack4"},
        {Op::Frame, 100, 200, 1332, 2117, RecordingSurface::fore},
    };
    EXPECT_EQ(surface.ops, expected);
}

// A card lying at a fraction of a twip is painted over its whole-number corners, the ones a
// press is tested against: painted from 1004.6 it would reach the pixel of twips 990 to 1004,
// where a press cannot find it. From 0.5 its corners round to 0 and 1918 (halves to even).
TEST_F(CardDrawingTest, ACardIsPaintedOverItsWholeNumberCorners) {
    Card c = normalCardAt(1004.6f, 0.5f, FaceDir::Up);
    c.draw();
    c.drawOutline(colours::blue, false);
    c.undraw();
    // The picture's size follows the rounded corners: 1918 - 0 + 1 = 1919, one more than the
    // card's own height, while the width stays 2237 - 1005 + 1 = 1233.
    const std::vector<Op> expected{
        {Op::Picture, 1005, 0, 1233, 1919, 0, "TenSpades"},
        {Op::Frame, 1005, 0, 2237, 1918, RecordingSurface::fore},
        {Op::Fill, 1005, 0, 2237, 1918, 16711680},
        {Op::Fill, 1005, 0, 2237, 1918, RecordingSurface::back},
    };
    EXPECT_EQ(surface.ops, expected);
}

TEST_F(CardDrawingTest, OutlineFillsAndOnlyAPartialOneFramesAndMarks) {
    Card c = normalCardAt(0, 0, FaceDir::Up);
    c.drawOutline(colours::blue, false);
    c.drawOutline(colours::yellow, true);
    // The mark sits at half the full size, 1233 / 2 = 616.5 and 1918 / 2 = 959, not at a
    // whole-number corner.
    const std::vector<Op> expected{
        {Op::Fill, 0, 0, 1232, 1917, 16711680},
        {Op::Fill, 0, 0, 1232, 1917, 65535},
        {Op::Frame, 0, 0, 1232, 1917, rgb(0, 0, 0)},
        {Op::Circle, 616.5f, 959, 100, 0, rgb(255, 0, 0)},
    };
    EXPECT_EQ(surface.ops, expected);
}

TEST_F(CardDrawingTest, UndrawFillsInTheBackgroundColour) {
    Card c = normalCardAt(15, 30, FaceDir::Up, Visibility::Pile);
    c.undraw();
    EXPECT_EQ(surface.ops,
              (std::vector<Op>{{Op::Fill, 15, 30, 1247, 1947, RecordingSurface::back}}));
}

TEST_F(CardDrawingTest, AHiddenCardIsNeitherOutlinedNorErased) {
    // The card does have a surface, so only its visibility can keep the record empty.
    Card c = normalCardAt(0, 0, FaceDir::Up, Visibility::Hidden);
    c.drawOutline(colours::yellow, true);
    c.undraw();
    EXPECT_TRUE(surface.ops.empty());
}

} // namespace
