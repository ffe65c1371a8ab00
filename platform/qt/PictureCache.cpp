#include "platform/qt/PictureCache.h"

#include "art/CardArt.h"
#include "cards/ImageSetOrder.h"

#include <algorithm>

namespace {

QImage render(int index, QSize devicePixels) {
    constexpr qreal ratio = 1; // the size is already in device pixels
    const ImageSetOrder::Entry shown = ImageSetOrder::entry(index);
    switch (shown.kind) {
    case ImageSetOrder::Entry::Face:
        return art::renderFace(shown.rank, shown.suit, devicePixels, ratio);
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

namespace {

std::uint64_t keyOf(int index, QSize devicePixels) {
    return (std::uint64_t(std::uint32_t(index)) << 48) ^
           (std::uint64_t(std::uint32_t(devicePixels.width())) << 24) ^
           std::uint64_t(std::uint32_t(devicePixels.height()));
}

} // namespace

const QImage* PictureCache::kept(std::uint64_t key) const {
    const std::lock_guard lock(mapMutex_);
    const auto found = images_.find(key);
    return found == images_.end() ? nullptr : &found->second;
}

QImage PictureCache::picture(int index, QSize devicePixels) {
    const std::uint64_t key = keyOf(index, devicePixels);
    if (const QImage* image = kept(key)) return *image;
    const std::lock_guard rendering(renderMutex_);
    // Another thread may have rendered it while this one waited.
    if (const QImage* image = kept(key)) return *image;
    QImage made = render(index, devicePixels);
    const std::lock_guard lock(mapMutex_);
    return images_.emplace(key, std::move(made)).first->second;
}

bool PictureCache::holds(int index, QSize devicePixels) const {
    return kept(keyOf(index, devicePixels)) != nullptr;
}

void PictureCache::keepOnlySizes(const std::vector<QSize>& sizes) {
    const std::lock_guard lock(mapMutex_);
    std::erase_if(images_, [&](const auto& entry) {
        return std::find(sizes.begin(), sizes.end(), entry.second.size()) == sizes.end();
    });
}

std::size_t PictureCache::count() const {
    const std::lock_guard lock(mapMutex_);
    return images_.size();
}

PictureCache& PictureCache::shared() {
    static PictureCache cache;
    return cache;
}
