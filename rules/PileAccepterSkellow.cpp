/*
 * Judges whether a card may be laid on a pile and words the refusal. The quiet test and the real
 * drop both go through one private check, so they cannot disagree; only the drop shows messages,
 * and it leaves moving the card to its caller. The deck type must be set first: the opening card
 * and the win count depend on it.
 */
#include "rules/PileAccepterSkellow.h"

#include "cards/Card.h"
#include "cards/CardConstants.h"
#include "packs/CardPack.h"
#include "packs/DeckMakeup.h"
#include "platform/MessageBox.h"
#include "shell/game/GameState.h"

#include <optional>
#include <string>

namespace {

// Why `crd` may not go on `top`, or nothing when it may.
std::optional<std::string> refusalOnTopOf(const Card& top, const Card& crd) {
    // Jokers leave before any comparison, so their own rank and suit never count.
    if (top.joker() || crd.joker()) return std::nullopt;
    // On a seven, another seven gives 0 and an eight gives 1; a six gives -1 and is refused.
    const std::int32_t step = crd.rank() - top.rank();
    if (step != 0 && step != 1)
        return "You must play either a " + top.getStr() + " or a " +
               CardConstants::rankName(top.rank() + 1) + " of " + top.getSuitStr() + "s or a Joker";
    if (crd.suit() != top.suit()) return "You must follow suit with a " + top.getSuitStr();
    return std::nullopt;
}

} // namespace

void PileAccepterSkellow::setDckType(DeckType dType) {
    dckType_ = dType;
    if (playable(dType))
        lowestRank_ = makeupOf(dType)->lowestRank;
    else
        showMessage("Invalid Deck Type!");
}

std::optional<std::string> PileAccepterSkellow::refusal(const Card& pileCard,
                                                        const Card& crd) const {
    const auto& pile = pileCard.pack();
    // `pileCard` only leads to its pack: the comparison is with the pack's top card, read only
    // once the pack is known to hold one.
    if (pile && pile->numCards() > 0) return refusalOnTopOf(*pile->seeTopCard(), crd);
    if (!crd.joker() && crd.rank() != lowestRank_)
        return "You must play the lowest ranking card, a " + CardConstants::rankName(lowestRank_);
    return std::nullopt;
}

bool PileAccepterSkellow::wouldAccept(const Card& pileCard, const Card& crd) const {
    return !refusal(pileCard, crd);
}

bool PileAccepterSkellow::acceptCard(const Card& pileCard, const Card& crd) {
    if (const auto refused = refusal(pileCard, crd)) {
        showMessage(*refused, "Invalid Move!");
        return false;
    }
    // The accepted card is not on its pile yet.
    if (playable(dckType_) && MainMod::numPileCards() == makeupOf(dckType_)->cards() - 1)
        showMessage("CONGRATULATIONS!", "YOU WIN");
    return true;
}

std::string PileAccepterSkellow::wants(const CardPack& pile) const {
    const auto top = pile.seeTopCard();
    if (!top) return "any " + CardConstants::rankName(lowestRank_);
    if (top->joker()) return "any card";
    // Stops at the ace, so that the line below never names a rank above it.
    if (top->rank() >= rank::ace) return "complete";
    return "next the " + CardConstants::rankName(top->rank() + 1) + " of " + top->getSuitStr() +
           "s";
}
