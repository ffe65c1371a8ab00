/*
 * Keeps the list of cards, the current card and its position counting from 1 in step. Painting
 * runs from the first entry to the last, so later cards cover earlier ones, while hit tests run
 * the other way. A press sets the current card through identifyCard, and the operations on that
 * card return at once when there is none. They reach its entry at curIndex_ - 1, so code that
 * reorders the list must set curIndex_ again.
 */
#include "table/CardTracker.h"

#include "cards/Card.h"
#include "packs/CardPack.h"
#include "platform/PictureSurface.h"
#include "table/CardGeometry.h"

void CardTracker::addExistingCard(std::shared_ptr<Card> crd) {
    cards_.push_back(std::move(crd));
}

void CardTracker::addCard(std::int32_t rank, std::int32_t suit, float x, float y, CardSize size,
                          FaceDir faceDir, std::int32_t backStyle) {
    auto card = std::make_shared<Card>();
    card->setRankAndSuit(rank, suit);
    addSingleCard(std::move(card), x, y, size, faceDir, backStyle);
}

void CardTracker::addJoker(float x, float y, CardSize size, FaceDir faceDir,
                           std::int32_t backStyle) {
    auto card = std::make_shared<Card>();
    card->setAsJoker();
    addSingleCard(std::move(card), x, y, size, faceDir, backStyle);
}

void CardTracker::addSingleCard(std::shared_ptr<Card> card, float x, float y, CardSize size,
                                FaceDir faceDir, std::int32_t backStyle) {
    // The card gets the surface set at this moment; a later setPicture does not reach cards
    // already in the list.
    card->setAttributes(picture_, size, faceDir, Visibility::Single, backStyle);
    card->setPosition(x, y, Align::Near, Align::Near);
    addExistingCard(card);
    card->draw();
}

void CardTracker::addPileCard(float x, float y, CardSize size, std::shared_ptr<CardPack> pack,
                              Align xAlign, Align yAlign) {
    auto pile = std::make_shared<Card>();
    pile->setPack(std::move(pack));
    pile->setAttributes(picture_, size, FaceDir::Down, Visibility::Pile, 1);
    pile->setPosition(x, y, xAlign, yAlign);
    addExistingCard(pile);
    pile->draw();
}

std::shared_ptr<Card> CardTracker::identifyCard(float x, float y) {
    // Cleared first because setCurrent runs only on a hit: a press on bare table would otherwise
    // return the card chosen before.
    clearCurrent();
    if (const auto position = positionAt(x, y)) setCurrent(cards_[*position], *position);
    return curCard_;
}

std::shared_ptr<Card> CardTracker::cardAt(float x, float y) const {
    const auto position = positionAt(x, y);
    return position ? cards_[*position] : nullptr;
}

// With three cards the loop tests positions 2, 1 and 0; with none it ends before the body runs.
std::optional<std::size_t> CardTracker::positionAt(float x, float y) const {
    // From the top down: the first hit lies highest in the stacking order.
    for (std::size_t position = cards_.size(); position-- > 0;) {
        const Card& card = *cards_[position];
        if (card.isShown() && pointOnCard(x, y, card)) return position;
    }
    return std::nullopt;
}

std::shared_ptr<Card> CardTracker::pileCardOf(const CardPack& pack) const {
    for (const auto& card : cards_)
        if (card->visible() == Visibility::Pile && card->pack().get() == &pack) return card;
    return nullptr;
}

// Compares addresses, so another card of equal rank and suit does not match, nor does a pile whose
// top is null.
std::shared_ptr<Card> CardTracker::pileCardWithTop(const Card& card) const {
    for (const auto& pile : cards_)
        if (pile->visible() == Visibility::Pile && pile->pack() &&
            pile->pack()->seeTopCard().get() == &card)
            return pile;
    return nullptr;
}

// With five cards and curIndex_ 2, position 1 is erased, the card is appended at position 4 and
// curIndex_ becomes 5.
void CardTracker::bringCurCardToTop() {
    if (!curCard_) return;
    removeAt(static_cast<std::size_t>(curIndex_ - 1));
    curCard_->draw();
    cards_.push_back(curCard_);
    curIndex_ = static_cast<std::int16_t>(cards_.size());
}

void CardTracker::flipCurCard() {
    if (!curCard_) return;
    curCard_->flip();
    curCard_->draw();
    // Counting from 1, curIndex_ is also the zero-based position of the next card up.
    for (std::size_t position = static_cast<std::size_t>(curIndex_); position < cards_.size();
         ++position)
        cards_[position]->draw();
}

// Drops the list entry and curCard_ alike, so endCurCardMove and returnCurCardTo hand the card to
// a pack first.
void CardTracker::removeCurCard() {
    if (!curCard_) return;
    curCard_->undraw();
    removeAt(static_cast<std::size_t>(curIndex_ - 1));
    clearCurrent();
    drawAll();
}

void CardTracker::repaint() {
    if (picture_) picture_->clear();
    drawAll();
}

void CardTracker::setCurrent(std::shared_ptr<Card> crd, std::size_t position) {
    curCard_ = std::move(crd);
    curIndex_ = static_cast<std::int16_t>(position + 1);
}

void CardTracker::clearCurrent() {
    curCard_.reset();
    curIndex_ = 0;
}

// The position must lie within the list; later cards move down one, and curIndex_ is left for the
// caller to correct.
void CardTracker::removeAt(std::size_t position) {
    cards_.erase(cards_.begin() + static_cast<std::ptrdiff_t>(position));
}

void CardTracker::drawAll() {
    for (const auto& card : cards_)
        card->draw();
}
