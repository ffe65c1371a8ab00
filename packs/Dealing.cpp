/*
 * Moves a pack's cards to the table, either spread out one by one or as a single pile card. Both
 * ways go through the tracker and do nothing once it is gone.
 */
#include "packs/CardPack.h"

#include "cards/Card.h"
#include "table/CardTracker.h"

void CardPack::dealToTable(float x1, float y1, float x2) {
    const auto tracker = tracker_.lock();
    if (!tracker) return;
    constexpr float columnStep = 150;
    constexpr float rowStep = 1000;
    float x = x1;
    float y = y1;
    for (const auto& card : cards_) {
        card->setPosition(x, y, Align::Near, Align::Near);
        card->draw();
        tracker->addExistingCard(card);
        x += columnStep;
        // The card that passes the limit stays in the row it was dealt to.
        if (card->x2() > x2) {
            y += rowStep;
            x = x1;
        }
    }
    // Emptied only after the loop above, which iterates over cards_ itself.
    while (takeTopCard()) {
    }
}

// shared_from_this needs the pack to be owned by a shared_ptr already.
void CardPack::placeAsPile(float x, float y, Align xAlign, Align yAlign) {
    if (const auto tracker = tracker_.lock())
        tracker->addPileCard(x, y, cardSize_, shared_from_this(), xAlign, yAlign);
}
