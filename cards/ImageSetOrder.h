#pragma once

#include "cards/CardCodes.h"
#include "cards/CardConstants.h"

#include <array>
#include <cstdint>
#include <string>

// The order of the image set, written once: the keys the cards look up and the art painted
// for each index both come from here, so a key always shows the card it names.
//   1 to 52: for each rank Ace, Two, ..., King the suits Clubs, Diamonds, Hearts, Spades
//            ("AceClubs", "AceDiamonds", ..., "KingSpades");
//   53: "Joker"; 54 to 57: "CardBack1" to "CardBack4".
namespace ImageSetOrder {

// Ranks and suits in the order the set runs through them; their names in the keys are the
// cards' own names, so a key is always the one a card of that rank and suit builds.
constexpr std::array<std::int32_t, 13> ranks{
    rank::ace,   rank::two,  rank::three, rank::four, rank::five,  rank::six, rank::seven,
    rank::eight, rank::nine, rank::ten,   rank::jack, rank::queen, rank::king};
constexpr std::array<std::int32_t, 4> suits{suit::club, suit::diamond, suit::heart, suit::spade};

constexpr int faces = int(ranks.size() * suits.size());
constexpr int joker = faces + 1;
constexpr int backs = 4;
constexpr int count = joker + backs;

// What the picture at an index shows.
struct Entry {
    enum Kind { None, Face, Joker, Back } kind = None;
    std::int32_t rank = 0; // a face's
    std::int32_t suit = 0; // a face's
    int style = 0;         // a back's, 1 to 4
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
        return CardConstants::rankName(e.rank) + CardConstants::suitName(e.suit) + "s";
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
