/*
 * Wraps each built-in pixel table in a QImage, without copying the pixels, and hands it to the
 * shared picture store under its index.
 */
#include "shell/windows/BuiltPreviews.h"

#include "platform/qt/PictureCache.h"

#include <QImage>

namespace BuiltPreviews {

void keep() {
    for (const Picture& picture : pictures)
        PictureCache::shared().keepBuilt(
            picture.index, QImage(reinterpret_cast<const uchar*>(picture.pixels), picture.width,
                                  picture.height, QImage::Format_ARGB32_Premultiplied));
}

} // namespace BuiltPreviews
