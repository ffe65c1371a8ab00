/*
 * Judges a drop on a corner pile and announces the win. The deck type given to setDckType fixes
 * the rank that opens an empty pile and the card count that ends the game, so it has to be set
 * before the first acceptCard. A drop is checked against the opening rank or the pile's top card;
 * a refusal ends in a message and false, while an accepted card goes on to the win check.
 */
#include "rules/PileAccepterSkellow.h"

#include "cards/Card.h"
#include "cards/CardConstants.h"
#include "packs/CardPack.h"
#include "platform/MessageBox.h"
#include "shell/game/GameState.h"

#include <optional>
#include <string>

namespace {

struct DeckRules {
    std::int32_t lowestRank;
    std::int16_t cardsInGame; // jokers included
};

// A type without a case here, such as DeckType::Empty, yields nothing: setDckType then keeps the
// previous lowest rank and acceptCard skips the win check.
std::optional<DeckRules> rulesOf(DeckType dckType) {
    switch (dckType) {
    case DeckType::Standard:
        return DeckRules{rank::two, 52};
    case DeckType::StandardWithJokers:
        return DeckRules{rank::two, 54};
    case DeckType::Deck36:
        return DeckRules{rank::six, 36};
    case DeckType::Deck32:
        return DeckRules{rank::seven, 32};
    case DeckType::Deck24:
        return DeckRules{rank::nine, 24};
    case DeckType::Double:
        return DeckRules{rank::two, 104};
    case DeckType::Pinochle:
        return DeckRules{rank::nine, 48};
    case DeckType::BigPinochle:
        return DeckRules{rank::seven, 64};
    default:
        return std::nullopt;
    }
}

// Why `crd` may not go on `top`, or nothing when it may.
std::optional<std::string> refusalOnTopOf(const Card& top, const Card& crd) {
    if (top.joker() || crd.joker()) return std::nullopt;
    // On a Six, another Six gives step 0 and a Seven step 1, so both go on to the suit check; an
    // Eight gives 2 and is refused.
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
    if (const auto rules = rulesOf(dType))
        lowestRank_ = rules->lowestRank;
    else
        showMessage("Invalid Deck Type!");
}

bool PileAccepterSkellow::acceptCard(const Card& pileCard, const Card& crd) {
    const auto& pile = pileCard.pack();
    std::optional<std::string> refusal;
    // A card that belongs to no pack is treated like an empty pile, which also ensures that
    // seeTopCard below is asked only of a pile that has cards.
    if (!pile || pile->numCards() == 0) {
        if (!crd.joker() && crd.rank() != lowestRank_)
            refusal =
                "You must play the lowest ranking card, a " + CardConstants::rankName(lowestRank_);
    } else {
        refusal = refusalOnTopOf(*pile->seeTopCard(), crd);
    }
    if (refusal) {
        showMessage(*refusal, "Invalid Move!");
        return false;
    }
    // With a Standard deck the win shows when 51 cards are already counted and this one is the
    // 52nd.
    const auto rules = rulesOf(dckType_);
    // The accepted card is not on its pile yet.
    if (rules && MainMod::numPileCards() == rules->cardsInGame - 1)
        showMessage("CONGRATULATIONS!", "YOU WIN");
    return true;
}
