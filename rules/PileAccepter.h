#pragma once

#include <optional>
#include <string>

class Card;
class CardPack;

// Rules that decide whether a card may be laid on a pile. A pile without one takes every card.
class PileAccepter {
public:
    virtual ~PileAccepter() = default;
    // `pileCard` is the pile the card was dropped on, `crd` the dropped card. Shows its own
    // message to the player when it refuses; changes neither card nor the pile.
    virtual bool acceptCard(const Card& pileCard, const Card& crd) = 0;
    // Whether `acceptCard` would take the card, asking nothing of the player.
    virtual bool wouldAccept(const Card& pileCard, const Card& crd) const {
        (void)pileCard, (void)crd;
        return true;
    }
    // What the pile takes next, in a player's words ("next the Six of Clubs", "any Two", "any
    // card", "complete").
    virtual std::string wants(const CardPack& pile) const {
        (void)pile;
        return "any card";
    }
};
