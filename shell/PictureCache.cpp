#include "shell/PictureCache.h"

#include "art/CardArt.h"
#include "cards/ImageSetOrder.h"

namespace {

QImage render(int index, QSize devicePixels) {
    constexpr qreal ratio = 1; // the size is already in device pixels
    const ImageSetOrder::Entry shown = ImageSetOrder::entry(index);
    switch (shown.kind) {
    case ImageSetOrder::Entry::Face:
        return art::renderFace(shown.rank.code, shown.suit.code, devicePixels, ratio);
    case ImageSetOrder::Entry::Joker:
        return art::renderJoker(devicePixels, ratio);
    case ImageSetOrder::Entry::Back:
        return art::renderBack(shown.style, devicePixels, ratio);
    case ImageSetOrder::Entry::None:
        break;
    }
    return {};
}

} // namespace

const QImage& PictureCache::picture(int index, QSize devicePixels) {
    const std::uint64_t key = (std::uint64_t(std::uint32_t(index)) << 48) ^
                              (std::uint64_t(std::uint32_t(devicePixels.width())) << 24) ^
                              std::uint64_t(std::uint32_t(devicePixels.height()));
    auto found = images_.find(key);
    if (found == images_.end()) found = images_.emplace(key, render(index, devicePixels)).first;
    return found->second;
}

PictureCache& PictureCache::shared() {
    static PictureCache cache;
    return cache;
}
