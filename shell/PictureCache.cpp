/*
 * Renders card pictures on first request and hands out the kept copy afterwards. Index and device
 * size are packed into one key; picture() looks it up, renders on a miss and stores the result.
 * One mutex guards the map and another serialises rendering, so lookups of finished pictures need
 * not wait for a slow render.
 */
#include "shell/PictureCache.h"

#include "art/CardArt.h"
#include "cards/CardCodes.h"
#include "cards/CardImages.h"

#include <array>

namespace {

QImage render(int index, QSize devicePixels) {
    // The image set runs Ace, Two, ..., King, each in the suits Clubs, Diamonds, Hearts, Spades.
    static constexpr std::array<std::int32_t, 4> suitsInSetOrder{suit::club, suit::diamond,
                                                                 suit::heart, suit::spade};
    constexpr qreal ratio = 1; // the size is already in device pixels
    if (index >= 1 && index <= 52) {
        // Index 1 is the Ace of Clubs, 5 gives place 1 and so the Two of Clubs, and 52 gives place
        // 12, the King, with suit 3, Spades. The Ace is split off because the set puts it before
        // the Two.
        const int rankPlace = (index - 1) / 4;
        const std::int32_t rank = rankPlace == 0 ? rank::ace : rank::two + rankPlace - 1;
        return art::renderFace(rank, suitsInSetOrder[static_cast<std::size_t>((index - 1) % 4)],
                               devicePixels, ratio);
    }
    if (index == 53) return art::renderJoker(devicePixels, ratio);
    // Backs are numbered from 1, so index 54 asks for back 1.
    if (index >= 54 && index <= CardImages::count)
        return art::renderBack(index - 53, devicePixels, ratio);
    return {};
}

} // namespace

namespace {

// The parts stay apart while width and height are below 2^24 and the index below 2^16; beyond
// that, different pictures could share a key.
std::uint64_t keyOf(int index, QSize devicePixels) {
    return (std::uint64_t(std::uint32_t(index)) << 48) ^
           (std::uint64_t(std::uint32_t(devicePixels.width())) << 24) ^
           std::uint64_t(std::uint32_t(devicePixels.height()));
}

} // namespace

// The pointer outlives the lock because an unordered_map does not move its elements when it grows;
// erasing entries would break that.
const QImage* PictureCache::kept(std::uint64_t key) const {
    const std::lock_guard lock(mapMutex_);
    const auto found = images_.find(key);
    return found == images_.end() ? nullptr : &found->second;
}

const QImage& PictureCache::picture(int index, QSize devicePixels) {
    const std::uint64_t key = keyOf(index, devicePixels);
    if (const QImage* image = kept(key)) return *image;
    const std::lock_guard rendering(renderMutex_);
    // Another thread may have rendered it while this one waited.
    if (const QImage* image = kept(key)) return *image;
    // Rendered without holding mapMutex_, which is taken just for the insertion. A null image for
    // an unknown index is stored too.
    QImage made = render(index, devicePixels);
    const std::lock_guard lock(mapMutex_);
    return images_.emplace(key, std::move(made)).first->second;
}

bool PictureCache::holds(int index, QSize devicePixels) const {
    return kept(keyOf(index, devicePixels)) != nullptr;
}

PictureCache& PictureCache::shared() {
    static PictureCache cache;
    return cache;
}
