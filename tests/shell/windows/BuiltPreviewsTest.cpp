// The previews drawn when the program was built are the pictures the art draws now, and they are
// the ones the options dialog draws on a screen of each ratio they were built for.

#include "shell/windows/BuiltPreviews.h"
#include "platform/qt/PictureCache.h"
#include "shell/windows/frmSkellowOptions.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

QImage builtImage(const BuiltPreviews::Picture& p) {
    return QImage(reinterpret_cast<const uchar*>(p.pixels), p.width, p.height,
                  QImage::Format_ARGB32_Premultiplied);
}

TEST(BuiltPreviewsTest, AreThePicturesTheArtDrawsNow) {
    ASSERT_FALSE(BuiltPreviews::pictures.empty());
    PictureCache drawn;
    for (const BuiltPreviews::Picture& p : BuiltPreviews::pictures)
        EXPECT_TRUE(builtImage(p) == drawn.picture(p.index, QSize(p.width, p.height)))
            << "picture " << p.index << " at " << p.width << "x" << p.height;
}

TEST(BuiltPreviewsTest, AreTheDialogsPreviewsAtTheCommonRatios) {
    for (const qreal ratio : {1.0, 1.25, 1.5, 2.0})
        for (const PictureCache::Key& key : frmSkellowOptions::previewPictures(ratio))
            EXPECT_TRUE(std::any_of(BuiltPreviews::pictures.begin(), BuiltPreviews::pictures.end(),
                                    [&](const BuiltPreviews::Picture& p) {
                                        return p.index == key.index &&
                                               QSize(p.width, p.height) == key.devicePixels;
                                    }))
                << "picture " << key.index << " at ratio " << ratio;
}

TEST(BuiltPreviewsTest, AreKeptInThePictureStore) {
    BuiltPreviews::keep();
    for (const BuiltPreviews::Picture& p : BuiltPreviews::pictures)
        EXPECT_TRUE(PictureCache::shared().holds(p.index, QSize(p.width, p.height)));
}

} // namespace
