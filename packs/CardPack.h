#pragma once

#include "cards/CardCodes.h"

#include <cstdint>
#include <memory>
#include <vector>

class Card;
class CardTracker;
class PileAccepter;

// An ordered pile of cards: the first is the bottom, the last the top.
class CardPack : public std::enable_shared_from_this<CardPack> {
public:
    using Cards = std::vector<std::shared_ptr<Card>>;

    // The table's tracker, through which the cards reach the table. Not owned: the tracker
    // holds the pile cards that hold their packs, so owning it back would close a cycle.
    void setTracker(const std::shared_ptr<CardTracker>& crdTracker) { tracker_ = crdTracker; }
    const std::shared_ptr<PileAccepter>& accepter() const { return accepter_; }
    void setAccepter(std::shared_ptr<PileAccepter> accepter) { accepter_ = std::move(accepter); }

    // Builds the deck on top of what the pack holds and gives every card its attributes.
    void init(CardSize size, FaceDir faceDir, std::int32_t backStyle, DeckType dckType);
    void reverse();
    void sort(SortOrder sortOrder);
    // Lays every card out in overlapping rows from (x1, y1), a row ending with the first card
    // whose right edge passes x2, and hands them to the tracker. The pack is left empty.
    void dealToTable(float x1, float y1, float x2);
    // Shows the whole pack on the table as one pile card.
    void placeAsPile(float x, float y, Align xAlign = Align::Near, Align yAlign = Align::Near);

    std::shared_ptr<Card> seeTopCard() const;
    std::shared_ptr<Card> takeTopCard();
    std::int16_t numCards() const { return static_cast<std::int16_t>(cards_.size()); }
    // Only puts the card on top: its own pack, position and drawing are untouched.
    void addCardToTop(std::shared_ptr<Card> crd) { cards_.push_back(std::move(crd)); }

    // Bottom to top, for whoever needs to look without taking.
    const Cards& cards() const { return cards_; }
    CardSize cardSize() const { return cardSize_; }

private:
    void appendJoker();
    void appendCard(std::int32_t rank, std::int32_t suit);
    void shuffle();

    Cards cards_;
    std::weak_ptr<CardTracker> tracker_;
    std::shared_ptr<PileAccepter> accepter_;
    CardSize cardSize_ = CardSize::Small;
};
