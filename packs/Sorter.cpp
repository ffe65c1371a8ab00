/*
 * Compares two cards by a pair of keys, the second deciding only when the first ties. Both orders
 * share one template and differ just in which of rank and suit comes first.
 */
#include "packs/Sorter.h"

#include "cards/Card.h"

#include <utility>

namespace {

std::int16_t compare(std::int32_t a, std::int32_t b) {
    return a < b ? -1 : a > b ? 1 : 0;
}

// Jokers sort above every other card and equal to each other.
template <typename Keys>
std::int16_t orderWithJokersOnTop(const Card& card1, const Card& card2, Keys keys) {
    if (!card1.joker() && !card2.joker()) {
        const auto [first1, second1] = keys(card1);
        const auto [first2, second2] = keys(card2);
        // Ten of hearts against Nine of spades gives 1 by rank first, but -1 by suit first, as
        // heart is 2 and spade 3.
        if (const auto c = compare(first1, first2); c != 0) return c;
        return compare(second1, second2);
    }
    if (card1.joker() && card2.joker()) return 0;
    return card1.joker() ? 1 : -1;
}

} // namespace

std::int16_t OrderRankSuit::fcmp(const Card& card1, const Card& card2) const {
    return orderWithJokersOnTop(card1, card2, [](const Card& c) {
        return std::pair{c.rank(), c.suit()};
    });
}

std::int16_t OrderSuitRank::fcmp(const Card& card1, const Card& card2) const {
    return orderWithJokersOnTop(card1, card2, [](const Card& c) {
        return std::pair{c.suit(), c.rank()};
    });
}
