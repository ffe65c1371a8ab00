/*
 * Builds a pack's cards from the makeup of its deck type and lets the top one be seen or taken.
 * The vector's back is the top, so init appends jokers first to leave them below the suits.
 * Attributes follow once every card has its identity.
 */
#include "packs/CardPack.h"

#include "cards/Card.h"
#include "packs/DeckMakeup.h"
#include "platform/MessageBox.h"
#include "table/CardTracker.h"

void CardPack::init(CardSize size, FaceDir faceDir, std::int32_t backStyle, DeckType dckType) {
    // An unknown type is reported, then built as no deck at all: cards without an identity
    // would name and draw as nothing the game knows.
    const DeckMakeup* makeup = makeupOf(dckType);
    if (!makeup) {
        showMessage("Invalid Deck Type!");
        makeup = makeupOf(DeckType::Empty);
    }
    for (int joker = 0; joker < makeup->jokers; ++joker)
        appendJoker();
    // Deck36 runs from Six (6) to Ace (14): nine ranks of four suits, 36 cards.
    for (int deck = 0; deck < makeup->decks; ++deck)
        for (std::int32_t r = makeup->lowestRank; r <= rank::ace; ++r)
            for (std::int32_t s = suit::diamond; s <= suit::spade; ++s)
                appendCard(r, s);

    // An unset or expired tracker gives a null surface. Cards held before the call get the new
    // attributes too.
    const auto tracker = tracker_.lock();
    PictureSurface* surface = tracker ? tracker->picture() : nullptr;
    for (const auto& card : cards_)
        card->setAttributes(surface, size, faceDir, Visibility::Single, backStyle);
    cardSize_ = size;
}

std::shared_ptr<Card> CardPack::seeTopCard() const {
    return cards_.empty() ? nullptr : cards_.back();
}

std::shared_ptr<Card> CardPack::takeTopCard() {
    if (cards_.empty()) return nullptr;
    auto top = std::move(cards_.back());
    // The move left a null pointer in this slot, so it must go.
    cards_.pop_back();
    return top;
}

void CardPack::appendJoker() {
    auto card = std::make_shared<Card>();
    card->setAsJoker();
    cards_.push_back(std::move(card));
}

void CardPack::appendCard(std::int32_t rank, std::int32_t suit) {
    auto card = std::make_shared<Card>();
    card->setRankAndSuit(rank, suit);
    cards_.push_back(std::move(card));
}
