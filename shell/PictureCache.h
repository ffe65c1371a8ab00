#pragma once

#include <QImage>
#include <QSize>

#include <cstdint>
#include <unordered_map>

// Card pictures rendered once per device size and kept: painting a card then only copies
// pixels. Pictures are drawn as vectors at the exact size they are shown, so they stay sharp
// at any device pixel ratio.
class PictureCache {
public:
    // The picture with the given image-set index (1 to 57) at `devicePixels`; a null image for
    // any other index.
    const QImage& picture(int index, QSize devicePixels);

    static PictureCache& shared();

private:
    std::unordered_map<std::uint64_t, QImage> images_;
};
