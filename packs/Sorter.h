#pragma once

#include "packs/CardPack.h"

#include <concepts>
#include <cstdint>

class Card;

// Places jokers above every other card; two jokers, or two cards of the same rank and suit,
// compare equal.
class OrderRankSuit {
public:
    // -1 when card1 belongs below card2, 1 when above, 0 when neither.
    std::int16_t fcmp(const Card& card1, const Card& card2) const;
};

class OrderSuitRank {
public:
    std::int16_t fcmp(const Card& card1, const Card& card2) const;
};

template <typename Order>
concept CardOrder = requires(const Order& order, const Card& card) {
    { order.fcmp(card, card) } -> std::convertible_to<int>;
};

namespace Sorter {

// A stable insertion sort: a card moves down only past cards the order puts strictly above it.
template <CardOrder Order> void sortCards(CardPack::Cards& cards, const Order& order) {
    for (std::size_t i = 1; i < cards.size(); ++i) {
        auto card = cards[i];
        std::size_t j = i;
        while (j > 0 && order.fcmp(*card, *cards[j - 1]) == -1) {
            cards[j] = cards[j - 1];
            --j;
        }
        cards[j] = std::move(card);
    }
}

} // namespace Sorter
