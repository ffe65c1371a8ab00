/*
 * Looks up finished pictures in one map guarded by one mutex, and draws a missing one with that
 * mutex released, so lookups and other renders go on meanwhile. A second set names the keys being
 * drawn; whoever asks for one of those sleeps until it is stored. Batch rendering goes through the
 * same single-picture path, so it can overlap with other callers.
 */
#include "platform/qt/PictureCache.h"

#include "art/CardArt.h"
#include "cards/ImageSetOrder.h"

#include <algorithm>
#include <atomic>
#include <thread>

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

// Index, width and height get separate bit fields, so keys stay distinct while both sides are
// below 2^24 and the index is below 2^16.
std::uint64_t keyOf(int index, QSize devicePixels) {
    return (std::uint64_t(std::uint32_t(index)) << 48) ^
           (std::uint64_t(std::uint32_t(devicePixels.width())) << 24) ^
           std::uint64_t(std::uint32_t(devicePixels.height()));
}

} // namespace

QImage PictureCache::picture(int index, QSize devicePixels) {
    const std::uint64_t key = keyOf(index, devicePixels);
    std::unique_lock lock(mutex_);
    for (;;) {
        const auto found = images_.find(key);
        if (found != images_.end()) return found->second;
        if (!rendering_.contains(key)) break;
        // Any finished picture wakes every waiter, so the loop looks its own key up again.
        rendered_.wait(lock);
    }
    rendering_.insert(key);
    lock.unlock();
    QImage made = render(index, devicePixels);
    lock.lock();
    rendering_.erase(key);
    // If `keepBuilt` stored this key during the render, its image stays. A null image is kept too,
    // and then counts as held.
    images_.emplace(key, made);
    rendered_.notify_all();
    return made;
}

bool PictureCache::holds(int index, QSize devicePixels) const {
    const std::lock_guard lock(mutex_);
    return images_.contains(keyOf(index, devicePixels));
}

void PictureCache::renderAll(const std::vector<Key>& pictures, int helpers) {
    std::vector<Key> missing;
    for (const Key& key : pictures)
        if (!holds(key.index, key.devicePixels)) missing.push_back(key);
    std::atomic<std::size_t> next = 0;
    const auto work = [&] {
        for (std::size_t i = next++; i < missing.size(); i = next++)
            picture(missing[i].index, missing[i].devicePixels);
    };
    std::vector<std::thread> threads;
    // This thread works too: 3 missing pictures with 8 helpers start 2 threads, and one missing
    // picture starts none.
    const auto others = std::min<std::size_t>(std::size_t(std::max(helpers, 0)),
                                              missing.size() > 1 ? missing.size() - 1 : 0);
    for (std::size_t t = 0; t < others; ++t)
        threads.emplace_back(work);
    work();
    for (std::thread& thread : threads)
        thread.join();
}

void PictureCache::keepOnlySizes(const std::vector<QSize>& sizes) {
    const std::lock_guard lock(mutex_);
    // Compares the image's own size, not the size asked for.
    std::erase_if(images_, [&](const auto& entry) {
        return std::find(sizes.begin(), sizes.end(), entry.second.size()) == sizes.end();
    });
}

void PictureCache::keepBuilt(int index, const QImage& image) {
    const std::lock_guard lock(mutex_);
    images_.emplace(keyOf(index, image.size()), image);
}

std::size_t PictureCache::count() const {
    const std::lock_guard lock(mutex_);
    return images_.size();
}

PictureCache& PictureCache::shared() {
    static PictureCache cache;
    return cache;
}
