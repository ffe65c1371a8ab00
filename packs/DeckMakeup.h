#pragma once

#include "cards/CardCodes.h"

#include <array>
#include <cstdint>

// What a deck of each type holds: the pack builds it, the rules start a pile with its lowest
// rank and know the game won at its last card, and the look-ahead renders its pictures.
struct DeckMakeup {
    DeckType type;
    int decks;               // runs of the four suits, each run above the one before
    std::int32_t lowestRank; // each run goes from this rank up to the Ace, Diamonds first
    int jokers;              // below the runs, at the bottom of the pack

    // Jokers included.
    constexpr std::int16_t cards() const {
        return std::int16_t(decks * (rank::ace - lowestRank + 1) * 4 + jokers);
    }
};

inline constexpr std::array<DeckMakeup, 9> deckMakeups{{
    {DeckType::Empty, 0, rank::none, 0}, // the corner piles
    {DeckType::Standard, 1, rank::two, 0},
    {DeckType::StandardWithJokers, 1, rank::two, 2},
    {DeckType::Deck36, 1, rank::six, 0},
    {DeckType::Deck32, 1, rank::seven, 0},
    {DeckType::Deck24, 1, rank::nine, 0},
    {DeckType::Double, 2, rank::two, 0},
    {DeckType::Pinochle, 2, rank::nine, 0},
    {DeckType::BigPinochle, 2, rank::seven, 0},
}};

// The makeup of a deck type; none for a code the game does not know.
constexpr const DeckMakeup* makeupOf(DeckType dckType) {
    for (const DeckMakeup& makeup : deckMakeups)
        if (makeup.type == dckType) return &makeup;
    return nullptr;
}

// A deck a game can be played with: one the game knows that holds cards.
constexpr bool playable(DeckType dckType) {
    const DeckMakeup* makeup = makeupOf(dckType);
    return makeup && makeup->cards() > 0;
}
