#pragma once

#include "cards/CardCodes.h"

#include <array>
#include <cstdint>
#include <string>

// The order of the image set, written once: the keys the cards look up and the art painted
// for each index both come from here, so a key always shows the card it names.
//   1 to 52: for each rank Ace, Two, ..., King the suits Clubs, Diamonds, Hearts, Spades
//            ("AceClubs", "AceDiamonds", ..., "KingSpades");
//   53: "Joker"; 54 to 57: "CardBack1" to "CardBack4".
namespace ImageSetOrder {

struct Named {
    const char* name; // as it stands in the key
    std::int32_t code;
};

constexpr std::array<Named, 13> ranks{{{"Ace", rank::ace},
                                       {"Two", rank::two},
                                       {"Three", rank::three},
                                       {"Four", rank::four},
                                       {"Five", rank::five},
                                       {"Six", rank::six},
                                       {"Seven", rank::seven},
                                       {"Eight", rank::eight},
                                       {"Nine", rank::nine},
                                       {"Ten", rank::ten},
                                       {"Jack", rank::jack},
                                       {"Queen", rank::queen},
                                       {"King", rank::king}}};
constexpr std::array<Named, 4> suits{{{"Clubs", suit::club},
                                      {"Diamonds", suit::diamond},
                                      {"Hearts", suit::heart},
                                      {"Spades", suit::spade}}};

constexpr int faces = int(ranks.size() * suits.size());
constexpr int joker = faces + 1;
constexpr int backs = 4;
constexpr int count = joker + backs;

// What the picture at an index shows.
struct Entry {
    enum Kind { None, Face, Joker, Back } kind = None;
    Named rank{};  // a face's
    Named suit{};  // a face's
    int style = 0; // a back's, 1 to 4
};

constexpr Entry entry(int index) {
    if (index >= 1 && index <= faces) {
        const auto place = std::size_t(index - 1);
        return {Entry::Face, ranks[place / suits.size()], suits[place % suits.size()]};
    }
    if (index == joker) return {Entry::Joker};
    if (index > joker && index <= count) return {Entry::Back, {}, {}, index - joker};
    return {};
}

inline std::string key(int index) {
    const Entry e = entry(index);
    switch (e.kind) {
    case Entry::Face:
        return std::string(e.rank.name) + e.suit.name;
    case Entry::Joker:
        return "Joker";
    case Entry::Back:
        return "CardBack" + std::to_string(e.style);
    case Entry::None:
        break;
    }
    return {};
}

} // namespace ImageSetOrder
