/*
 * Turns rank and suit codes into English words through fixed tables; a code outside its table's
 * range gives a "No ..." text.
 */
#include "cards/CardConstants.h"

#include <array>

namespace CardConstants {

std::string rankName(std::int32_t rank) {
    static constexpr std::array<const char*, 13> names{"Two",   "Three", "Four", "Five", "Six",
                                                       "Seven", "Eight", "Nine", "Ten",  "Jack",
                                                       "Queen", "King",  "Ace"};
    if (rank < 2 || rank > 14) return "No Rank";
    // Codes start at Two, so King, code 13, reads index 11.
    return names[static_cast<std::size_t>(rank - 2)];
}

std::string suitName(std::int32_t suit) {
    static constexpr std::array<const char*, 4> names{"Diamond", "Club", "Heart", "Spade"};
    if (suit < 0 || suit > 3) return "No Suit";
    return names[static_cast<std::size_t>(suit)];
}

} // namespace CardConstants
