/*
 * Builds the picture set once, from the keys of ImageSetOrder, and searches it linearly by key.
 */
#include "cards/CardImages.h"

#include "cards/ImageSetOrder.h"

namespace CardImages {

const std::vector<std::shared_ptr<const Picture>>& pictures() {
    static const std::vector<std::shared_ptr<const Picture>> set = [] {
        std::vector<std::shared_ptr<const Picture>> all;
        all.reserve(count);
        // Indexes start at 1, so the picture with index 53 sits at position 52.
        for (int index = 1; index <= count; ++index)
            all.push_back(
                std::make_shared<const Picture>(Picture{index, ImageSetOrder::key(index)}));
        return all;
    }();
    return set;
}

std::shared_ptr<const Picture> find(std::string_view key) {
    for (const auto& picture : pictures())
        if (picture->key == key) return picture;
    // One shared empty picture serves every failed lookup, so callers never get null.
    static const auto empty = std::make_shared<const Picture>();
    return empty;
}

} // namespace CardImages
