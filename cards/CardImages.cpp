#include "cards/CardImages.h"

#include <array>

namespace CardImages {

const std::vector<std::shared_ptr<const Picture>>& pictures() {
    static const std::vector<std::shared_ptr<const Picture>> set = [] {
        static constexpr std::array<const char*, 13> ranks{"Ace",  "Two",   "Three", "Four", "Five",
                                                           "Six",  "Seven", "Eight", "Nine", "Ten",
                                                           "Jack", "Queen", "King"};
        static constexpr std::array<const char*, 4> suits{"Clubs", "Diamonds", "Hearts", "Spades"};
        std::vector<std::shared_ptr<const Picture>> all;
        all.reserve(count);
        auto add = [&all](std::string key) {
            const int index = static_cast<int>(all.size()) + 1;
            all.push_back(std::make_shared<const Picture>(Picture{index, std::move(key)}));
        };
        for (const char* r : ranks)
            for (const char* s : suits)
                add(std::string(r) + s);
        add("Joker");
        for (int style = 1; style <= 4; ++style)
            add("CardBack" + std::to_string(style));
        return all;
    }();
    return set;
}

std::shared_ptr<const Picture> find(std::string_view key) {
    for (const auto& picture : pictures())
        if (picture->key == key) return picture;
    static const auto empty = std::make_shared<const Picture>();
    return empty;
}

} // namespace CardImages
