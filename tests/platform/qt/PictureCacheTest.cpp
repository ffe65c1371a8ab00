#include "platform/qt/PictureCache.h"
#include "art/CardArt.h"
#include "cards/Card.h"
#include "platform/Picture.h"
#include "platform/PictureSurface.h"
#include "platform/qt/DeviceGeometry.h"
#include "platform/qt/RetainedImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

// Keeps the index of every picture painted, which is all the windows pass to the cache.
class IndexSurface final : public PictureSurface {
public:
    float width() const override { return 9015; }
    float height() const override { return 6015; }
    Colour backColor() const override { return 0; }
    Colour foreColor() const override { return 0; }
    void clear() override {}
    void paintPicture(const Picture& picture, float, float, float, float) override {
        painted.push_back(picture.index);
    }
    void drawLine(float, float, float, float, Colour) override {}
    void drawFrame(float, float, float, float, Colour) override {}
    void fillRect(float, float, float, float, Colour) override {}
    void drawCircle(float, float, float, Colour) override {}

    std::vector<int> painted;
};

const QSize pictureSize(Picture::widthPixels, Picture::heightPixels);

// Draws the card and says whether the picture the cache holds for what it painted is `art`.
testing::AssertionResult showsItsOwnArt(Card& card, IndexSurface& surface, const QImage& art) {
    surface.painted.clear();
    card.draw();
    if (surface.painted.size() != 1)
        return testing::AssertionFailure() << surface.painted.size() << " pictures painted";
    const QImage& cached = PictureCache::shared().picture(surface.painted[0], pictureSize);
    if (cached.isNull())
        return testing::AssertionFailure() << "no picture at index " << surface.painted[0];
    if (cached.convertToFormat(QImage::Format_RGB32) != art.convertToFormat(QImage::Format_RGB32))
        return testing::AssertionFailure() << "index " << surface.painted[0] << " shows other art";
    return testing::AssertionSuccess();
}

// Each of the 57 pictures, reached as the game reaches it: a card builds its key, the image set
// gives the picture's index, the cache renders that index. What comes out must be the art drawn
// for that card directly, so a key and the art of its index can never part.
TEST(PictureCacheTest, EveryCardShowsItsOwnArt) {
    IndexSurface surface;
    for (std::int32_t r = rank::two; r <= rank::ace; ++r)
        for (std::int32_t s = suit::diamond; s <= suit::spade; ++s) {
            Card card;
            card.setRankAndSuit(r, s);
            card.setAttributes(&surface, CardSize::Small, FaceDir::Up, Visibility::Single, 1);
            EXPECT_TRUE(showsItsOwnArt(card, surface, art::renderFace(r, s, pictureSize, 1)))
                << card.getStr();
        }

    Card joker;
    joker.setAsJoker();
    joker.setAttributes(&surface, CardSize::Small, FaceDir::Up, Visibility::Single, 1);
    EXPECT_TRUE(showsItsOwnArt(joker, surface, art::renderJoker(pictureSize, 1))) << "Joker";

    for (std::int32_t style = 1; style <= 4; ++style) {
        Card back;
        back.setRankAndSuit(rank::ace, suit::spade);
        back.setAttributes(&surface, CardSize::Small, FaceDir::Down, Visibility::Single, style);
        EXPECT_TRUE(showsItsOwnArt(back, surface, art::renderBack(style, pictureSize, 1)))
            << "back " << style;
    }
}

TEST(PictureCacheTest, IndexOutsideTheSetIsNull) {
    for (int index : {0, 58, -1})
        EXPECT_TRUE(PictureCache::shared().picture(index, pictureSize).isNull()) << index;
}

// Rendered on several threads at once, each picture once and the same as rendered alone.
TEST(PictureCacheTest, RenderingAllAtOnceKeepsEachPictureAsItIsAlone) {
    PictureCache cache;
    std::vector<PictureCache::Key> wanted;
    for (int index = 1; index <= 57; ++index)
        wanted.push_back({index, QSize(61, 95)});
    wanted.push_back(wanted.front()); // asked for twice, rendered once
    cache.renderAll(wanted, 7);
    EXPECT_EQ(cache.count(), 57u);
    PictureCache alone;
    for (const auto& key : wanted)
        EXPECT_EQ(cache.picture(key.index, key.devicePixels),
                  alone.picture(key.index, key.devicePixels))
            << key.index;
}

// A card takes two widths and two heights of device pixels as it moves within a pixel, at a
// whole ratio, and the store keeps no other size for it however far over an edge it lies.
TEST(PictureCacheTest, ACardAnywhereIsShownAtOneOfItsFewSizes) {
    const QSize table(601, 401);
    for (const qreal ratio : {1.0, 2.0}) {
        const std::vector<QSize> sizes =
            DeviceGeometry::pictureSizes(normalCard.width, normalCard.height, ratio);
        std::vector<QSize> expected;
        for (const int w : {83, 84})
            for (const int h : {128, 129})
                expected.emplace_back(qRound(w * ratio), qRound(h * ratio));
        EXPECT_TRUE(
            std::is_permutation(sizes.begin(), sizes.end(), expected.begin(), expected.end()))
            << ratio;
        std::mt19937 random(7);
        std::uniform_real_distribution<float> x(-1500, 10500), y(-2500, 8500);
        for (int i = 0; i < 2000; ++i) {
            const QRect shown = DeviceGeometry::pictureRect(x(random), y(random), normalCard.width,
                                                            normalCard.height, table, ratio);
            if (shown.isEmpty()) continue;
            EXPECT_NE(std::find(sizes.begin(), sizes.end(), shown.size()), sizes.end())
                << shown.width() << "x" << shown.height() << " at ratio " << ratio;
        }
    }
}

// At the start of a game the store lets go of every other size.
TEST(PictureCacheTest, KeepingOnlySomeSizesLetsGoOfTheRest) {
    PictureCache cache;
    cache.picture(1, QSize(83, 128));
    cache.picture(2, QSize(83, 128));
    cache.picture(1, QSize(49, 76));
    cache.keepOnlySizes({QSize(83, 128), QSize(84, 129)});
    EXPECT_EQ(cache.count(), 2u);
    EXPECT_TRUE(cache.holds(1, QSize(83, 128)));
    EXPECT_TRUE(cache.holds(2, QSize(83, 128)));
    EXPECT_FALSE(cache.holds(1, QSize(49, 76)));
}

} // namespace
