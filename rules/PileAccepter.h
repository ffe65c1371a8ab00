#pragma once

class Card;

// Rules that decide whether a card may be laid on a pile. A pile without one takes every card.
class PileAccepter {
public:
    virtual ~PileAccepter() = default;
    // `pileCard` is the pile the card was dropped on, `crd` the dropped card. Shows its own
    // message to the player when it refuses; changes neither card nor the pile.
    virtual bool acceptCard(const Card& pileCard, const Card& crd) = 0;
};
