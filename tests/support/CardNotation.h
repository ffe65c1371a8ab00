/*
 * Lets tests write cards as short strings and turn cards back into the same strings for
 * comparison. Both directions index the same rank and suit orders, so a change to one string must
 * be made in the other.
 */
#pragma once

#include "cards/Card.h"
#include "cards/CardCodes.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Cards written the short way: "AS" Ace of Spades, "TH" Ten of Hearts, "2D", "JK" a joker.
inline std::shared_ptr<Card> card(std::string_view notation) {
    auto c = std::make_shared<Card>();
    if (notation == "JK") {
        c->setAsJoker();
        return c;
    }
    const std::string ranks = "23456789TJQKA";
    const std::string suits = "DCHS";
    // "TH" finds T at 8 and H at 2, giving rank::two + 8 and suit 2; both characters must be in
    // the lists.
    c->setRankAndSuit(std::int32_t(ranks.find(notation[0])) + rank::two,
                      std::int32_t(suits.find(notation[1])));
    return c;
}

inline std::string notationOf(const Card& c) {
    if (c.joker()) return "JK";
    const std::string ranks = "23456789TJQKA";
    const std::string suits = "DCHS";
    std::string out;
    // Rank 10 reads index 8, 'T'; a rank or suit out of range becomes '?' instead of indexing past
    // the string.
    out += (c.rank() >= 2 && c.rank() <= 14) ? ranks[std::size_t(c.rank() - 2)] : '?';
    out += (c.suit() >= 0 && c.suit() <= 3) ? suits[std::size_t(c.suit())] : '?';
    return out;
}

template <typename Cards> std::vector<std::string> notationsOf(const Cards& cards) {
    std::vector<std::string> out;
    for (const auto& c : cards)
        out.push_back(notationOf(*c));
    return out;
}
