// Dragging the current card with the pointer, and dropping it on the pile it covers most
// nearly if that pile's rules take it.

#include "cards/Card.h"
#include "packs/CardPack.h"
#include "platform/PictureSurface.h"
#include "rules/PileAccepter.h"
#include "table/CardGeometry.h"
#include "table/CardTracker.h"

#include <algorithm>
#include <cmath>

void CardTracker::startCurCardMove(float mouseX, float mouseY) {
    if (!curCard_) return;
    if (curCard_->visible() != Visibility::Single) {
        // Pressing on a pile drags its top card: it is taken onto the table where the pile
        // lies. Nothing is painted until the first move.
        const auto& pack = curCard_->pack();
        if (!pack || !pack->seeTopCard()) return;
        auto taken = pack->takeTopCard();
        taken->setPosition(static_cast<float>(curCard_->x1()), static_cast<float>(curCard_->y1()),
                           Align::Near, Align::Near);
        addExistingCard(taken);
        setCurrent(std::move(taken), cards_.size() - 1);
    }
    offsetX_ = mouseX - static_cast<float>(curCard_->x1());
    offsetY_ = mouseY - static_cast<float>(curCard_->y1());
    moveInProg_ = true;
}

void CardTracker::moveCurCard(float mouseX, float mouseY) {
    if (!curCard_ || !moveInProg_) return;
    // Only a single card is ever dragged. A left press on an empty pile while a drag goes on
    // with no button down (a message box took the release) makes the pile current with the
    // move still in progress; moving it would lift the pile off the table.
    if (curCard_->visible() != Visibility::Single) return;
    // The card does not follow the pointer beyond the margin: it is dropped where it lies.
    if (beyondMargin(mouseX, mouseY)) {
        endCurCardMove();
        return;
    }
    const auto [x, y] = cornerFor(mouseX, mouseY);
    curCard_->undraw();
    removeAt(static_cast<std::size_t>(curIndex_ - 1));
    drawOutlines();
    placeOnTable(x, y);
    curCard_->draw();
    cards_.push_back(curCard_);
    curIndex_ = static_cast<std::int16_t>(cards_.size());
    moveInProg_ = false;
}

std::pair<float, float> CardTracker::tableSize() const {
    if (!picture_) return {0, 0};
    return {picture_->width(), picture_->height()};
}

bool CardTracker::beyondMargin(float mouseX, float mouseY) const {
    const auto [w, h] = tableSize();
    return mouseX < 0 || mouseX > w - dragMargin || mouseY < 0 || mouseY > h - dragMargin;
}

std::pair<float, float> CardTracker::cornerFor(float mouseX, float mouseY) const {
    float x = mouseX - offsetX_;
    float y = mouseY - offsetY_;
    // A drag restarted beyond the margin keeps its grip from out there, which could carry the
    // card wholly off the table and out of reach. Such a card stops with a quarter of its width
    // and height still on the table, where it can be seen and pressed; a card held by a point
    // of its own goes wherever the pointer takes it.
    const float spanX = float(curCard_->x2() - curCard_->x1());
    const float spanY = float(curCard_->y2() - curCard_->y1());
    // A twip either way is the rounding of the corners the grip is measured from.
    const bool farGrip =
        offsetX_ < -1 || offsetX_ > spanX + 1 || offsetY_ < -1 || offsetY_ > spanY + 1;
    if (farGrip) {
        const auto [w, h] = tableSize();
        const float quarterX = std::ceil((spanX + 1) / 4);
        const float quarterY = std::ceil((spanY + 1) / 4);
        x = std::max(quarterX - (spanX + 1), std::min(x, w - quarterX));
        y = std::max(quarterY - (spanY + 1), std::min(y, h - quarterY));
    }
    return {x, y};
}

// The other cards as outlines, yellow where the dragged card covered them.
void CardTracker::drawOutlines() {
    for (const auto& card : cards_) {
        if (cardsOverlap(*card, *curCard_))
            card->drawOutline(colours::yellow, true);
        else
            card->drawOutline(colours::blue, false);
    }
}

void CardTracker::placeOnTable(float x, float y) {
    curCard_->setPosition(x, y, Align::Near, Align::Near);
    // The grip is measured from the rounded corner, so a card lying at a half twip can round
    // its last column or row off the table; it moves back as far as keeps that on it.
    if (curCard_->x2() < 0 || curCard_->y2() < 0)
        curCard_->setPosition(x - float(std::min(curCard_->x2(), 0)),
                              y - float(std::min(curCard_->y2(), 0)), Align::Near, Align::Near);
}

void CardTracker::endCurCardMove() {
    if (!curCard_ || curCard_->visible() != Visibility::Single) {
        // A drag whose card is gone still leaves the other cards painted as outlines.
        if (moveInProg_) drawAll();
        moveInProg_ = false;
        return;
    }
    // The card lies where it was let go, on top: in the stacking order as in the picture,
    // even when the drag never moved it and it still lies among the others. The rules' message
    // then opens over the cards as they lie, not over the drag's outlines.
    drawAll();
    bringCurCardToTop();
    const auto pile = findDropPile(*curCard_);
    if (!pile) {
        moveInProg_ = false;
        return;
    }
    const auto& pack = pile->pack();
    const auto& accepter = pack->accepter();
    // The rules may show a modal message; whatever input its event loop lets through must
    // not make this drop act on a card that is no longer the current one.
    const auto dropped = curCard_;
    const bool accepted = !accepter || accepter->acceptCard(*pile, *dropped);
    if (curCard_ != dropped) {
        drawAll();
    } else if (accepted) {
        pack->addCardToTop(dropped);
        removeCurCard();
    } else {
        drawAll();
        curCard_->draw();
    }
    moveInProg_ = false;
}

void CardTracker::putDownCurCard(float x, float y, std::size_t position) {
    if (curCard_ && curCard_->visible() == Visibility::Single) {
        curCard_->undraw();
        removeAt(static_cast<std::size_t>(curIndex_ - 1));
        curCard_->setPosition(x, y, Align::Near, Align::Near);
        position = std::min(position, cards_.size());
        cards_.insert(cards_.begin() + static_cast<std::ptrdiff_t>(position), curCard_);
        curIndex_ = static_cast<std::int16_t>(position + 1);
    }
    // Every card painted in its place again, the drag's outlines gone.
    drawAll();
    moveInProg_ = false;
}

void CardTracker::returnCurCardTo(const Card& pile) {
    if (curCard_ && curCard_->visible() == Visibility::Single && pile.pack()) {
        pile.pack()->addCardToTop(curCard_);
        removeCurCard();
    } else {
        drawAll();
    }
    moveInProg_ = false;
}

std::shared_ptr<Card> CardTracker::findDropPile(const Card& crd) const {
    float best = 100000000;
    std::shared_ptr<Card> result;
    for (const auto& pile : cards_) {
        if (pile->visible() != Visibility::Pile || !pile->pack() || !cardsOverlap(crd, *pile))
            continue;
        // The area of the smallest rectangle enclosing both: the nearer the pile, the smaller.
        const double w = double(std::max(crd.x2(), pile->x2())) - std::min(crd.x1(), pile->x1());
        const double h = double(std::max(crd.y2(), pile->y2())) - std::min(crd.y1(), pile->y1());
        const auto area = static_cast<float>(w * h);
        if (area < best) {
            best = area;
            result = pile;
        }
    }
    return result;
}
