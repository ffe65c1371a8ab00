#pragma once

#include "cards/CardCodes.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class Card;
class CardPack;
class PictureSurface;

// The cards lying on the table surface in stacking order (the first is the bottom, painted
// first; the last is the top, found first) and the one current card its operations act on.
// It paints nothing itself: every card paints itself, and the tracker repaints by drawing
// cards in list order.
class CardTracker {
public:
    using Cards = std::vector<std::shared_ptr<Card>>;

    // Not owned: the surface belongs to its window and outlives the game.
    void setPicture(PictureSurface* pict) { picture_ = pict; }
    PictureSurface* picture() const { return picture_; }
    bool moveInProg() const { return moveInProg_; }

    // Puts the card on top of the stacking order; draws nothing.
    void addExistingCard(std::shared_ptr<Card> crd);
    void addCard(std::int32_t rank, std::int32_t suit, float x, float y, CardSize size,
                 FaceDir faceDir, std::int32_t backStyle);
    void addJoker(float x, float y, CardSize size, FaceDir faceDir, std::int32_t backStyle);
    // A pile card that stands for the whole pack, drawn from its top card.
    void addPileCard(float x, float y, CardSize size, std::shared_ptr<CardPack> pack,
                     Align xAlign = Align::Near, Align yAlign = Align::Near);

    // The topmost shown card under the point, which becomes the current card (or none).
    std::shared_ptr<Card> identifyCard(float x, float y);
    // The card a press at the point finds, without making it the current card.
    std::shared_ptr<Card> cardAt(float x, float y) const;
    // The pile card on the table that stands for the pack, if any.
    std::shared_ptr<Card> pileCardOf(const CardPack& pack) const;
    // The pile card on the table whose pack has the card on top, if any.
    std::shared_ptr<Card> pileCardWithTop(const Card& card) const;
    // The pile a card lying where it lies now would be dropped on, if any.
    std::shared_ptr<Card> findDropPile(const Card& crd) const;
    void bringCurCardToTop();
    // Turns the current card over and paints the cards lying above it over it again.
    void flipCurCard();
    // Takes the current card off the table and repaints the table.
    void removeCurCard();
    // Paints the table afresh: the surface cleared, then every card, bottom first.
    void repaint();

    // Dragging, as TableEvents drives it for the pointer: a left press identifyCard then
    // startCurCardMove; each move moveCurCard then startCurCardMove; a release (or another
    // button's press first) moveCurCard then endCurCardMove.
    void startCurCardMove(float mouseX, float mouseY);
    void moveCurCard(float mouseX, float mouseY);
    void endCurCardMove();
    // Ends the move without asking any rules: the current card is laid with its corner at
    // (x, y), at `position` in the stacking order (0 the bottom; past the end the top), and the
    // table is repainted.
    void putDownCurCard(float x, float y, std::size_t position);
    // Ends the move without asking any rules: the current card goes back on top of the pile's
    // pack and leaves the table, which is repainted.
    void returnCurCardTo(const Card& pile);

    // Read-only views for the windows and tests.
    const Cards& cards() const { return cards_; }
    const std::shared_ptr<Card>& curCard() const { return curCard_; }
    std::int16_t curIndex() const { return curIndex_; }
    // Where the pointer holds the card being dragged, from its top-left corner.
    std::pair<float, float> grip() const { return {offsetX_, offsetY_}; }

    // The margin inside the right and bottom edges beyond which a dragged card stops.
    static constexpr int dragMargin = 71;

private:
    // Gives a card that has its identity the rest of a single card, lays it on top, draws it.
    void addSingleCard(std::shared_ptr<Card> card, float x, float y, CardSize size, FaceDir faceDir,
                       std::int32_t backStyle);
    // The steps of a drag's move: whether the pointer has gone beyond the margin, where the
    // dragged card's corner goes, the others drawn as outlines, the card put down.
    std::pair<float, float> tableSize() const;
    bool beyondMargin(float mouseX, float mouseY) const;
    std::pair<float, float> cornerFor(float mouseX, float mouseY) const;
    void drawOutlines();
    void placeOnTable(float x, float y);
    // Where in the stacking order the card a press at the point finds lies.
    std::optional<std::size_t> positionAt(float x, float y) const;
    void setCurrent(std::shared_ptr<Card> crd, std::size_t position);
    void clearCurrent();
    void removeAt(std::size_t position);
    void drawAll();

    Cards cards_;
    PictureSurface* picture_ = nullptr;
    std::int16_t curIndex_ = 0; // position of curCard_ counting from 1; 0 when there is none
    std::shared_ptr<Card> curCard_;
    float offsetX_ = 0;
    float offsetY_ = 0;
    bool moveInProg_ = false;
};
