#pragma once

#include "cards/CardCodes.h"
#include "rules/PileAccepter.h"

#include <cstdint>
#include <optional>
#include <string>

// The corner piles of this game: each is built up in one suit, one rank at a time, from the
// deck's lowest rank to the Ace; the same card may follow itself; a joker goes anywhere and
// anything goes on a joker. Refusals name the card to play; the last card brings the win.
class PileAccepterSkellow final : public PileAccepter {
public:
    void setDckType(DeckType dType);
    bool acceptCard(const Card& pileCard, const Card& crd) override;
    bool wouldAccept(const Card& pileCard, const Card& crd) const override;
    std::string wants(const CardPack& pile) const override;

    DeckType dckType() const { return dckType_; }
    std::int32_t lowestRank() const { return lowestRank_; }

private:
    // Why the pile refuses the card, in the words of its message, or nothing when it takes it.
    std::optional<std::string> refusal(const Card& pileCard, const Card& crd) const;

    DeckType dckType_ = DeckType::Empty;
    std::int32_t lowestRank_ = 0;
};
