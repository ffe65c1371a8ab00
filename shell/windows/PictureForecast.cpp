#include "shell/windows/PictureForecast.h"

#include "packs/CardPack.h"
#include "packs/DeckMakeup.h"
#include "platform/Picture.h"
#include "platform/qt/RetainedImage.h"
#include "shell/game/GameSetup.h"
#include "table/CardTracker.h"

#include <algorithm>
#include <thread>

namespace PictureForecast {

namespace {

template <typename T> void note(std::vector<T>& list, const T& item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

} // namespace

float NotingSurface::width() const {
    return float(logicalSize_.width() * twipsPerPixel);
}
float NotingSurface::height() const {
    return float(logicalSize_.height() * twipsPerPixel);
}

void NotingSurface::paintPicture(const Picture& picture, float x, float y, float width,
                                 float height) {
    const QRect target = RetainedImage::pictureRect(x, y, width, height, logicalSize_, ratio_);
    if (!target.isEmpty()) note(pictures, {picture.index, target.size()});
}

std::vector<PictureCache::Key> picturesOfGame(QSize tableSize, qreal ratio,
                                              const GameChoices& choices) {
    // Shuffling would draw on the game's random numbers, so the trials keep the natural order.
    const auto trial = [&](SortOrder order, bool pile) {
        NotingSurface table(tableSize, ratio);
        std::shared_ptr<CardTracker> tracker;
        std::shared_ptr<CardPack> topLeft, topRight, bottomLeft, bottomRight;
        GameChoices tried = choices;
        tried.sortOrder = order;
        tried.inPile = pile;
        MainMod::setUpGame({tracker, topLeft, topRight, bottomLeft, bottomRight}, table, tried);
        return std::move(table.pictures);
    };
    if (choices.sortOrder != SortOrder::Shuffled) return trial(choices.sortOrder, choices.inPile);

    // Every card of the deck as spread, each at every size of the layout.
    const std::vector<PictureCache::Key> spread = trial(SortOrder::Natural, false);
    std::vector<int> indices;
    for (const PictureCache::Key& key : spread)
        note(indices, key.index);
    std::vector<QSize> sizes;
    for (const PictureCache::Key& key : choices.inPile ? trial(SortOrder::Natural, true) : spread)
        note(sizes, key.devicePixels);
    std::vector<PictureCache::Key> anywhere;
    for (const QSize& pixels : sizes)
        for (const int index : indices)
            anywhere.push_back({index, pixels});
    return anywhere;
}

void prepareTable(const RetainedImage& table, const GameChoices& choices) {
    // Only for a game the options dialog can choose: the trial set-up would report any other
    // code, which the game's own set-up is to report, once.
    const CardDimensions* card = dimensionsOf(choices.size);
    if (!card || choices.backStyle < 1 || choices.backStyle > 4 || !playable(choices.dckType) ||
        code(choices.sortOrder) < 0 || code(choices.sortOrder) > 5)
        return;
    const qreal ratio = table.devicePixelRatio();
    PictureCache& cache = PictureCache::shared();
    cache.keepOnlySizes(RetainedImage::pictureSizes(card->width, card->height, ratio));
    // The window thread renders too; a few more threads are enough for a deck.
    const int helpers = std::clamp(int(std::thread::hardware_concurrency()) - 1, 0, 7);
    cache.renderAll(picturesOfGame(table.logicalSize(), ratio, choices), helpers);
}

} // namespace PictureForecast
