// A pile card is a card of visibility Pile that stands for a whole pack: it is named after the
// pack's top card and drawn as that card over a staircase of the edges of the cards below it,
// or as a green crossed rectangle when the pack is empty. These two members of Card live with
// the packs because they read one: the cards' own folder knows a pack only by its name.

#include "cards/Card.h"
#include "packs/CardPack.h"
#include "platform/PictureSurface.h"

std::string Card::pileName() const {
    const auto top = pack_ ? pack_->seeTopCard() : nullptr;
    if (!top) return "Pile (empty)";
    return "Pile (" + top->getStr() + ")";
}

void Card::drawPile() {
    PictureSurface& surface = *picture_;
    // Painted over its whole-number corners, where a press finds it, as a single card is.
    const float left = float(x1()), upper = float(y1()), right = float(x2()), bottom = float(y2());
    const auto top = pack_ ? pack_->seeTopCard() : nullptr;
    if (!top) {
        surface.fillRect(left, upper, right, bottom, colours::green);
        surface.drawLine(left, upper, right, bottom, colours::black);
        surface.drawLine(right, upper, left, bottom, colours::black);
        return;
    }

    // The top card is drawn where the pile lies, and stays there.
    top->setPosition(X_, Y_, Align::Near, Align::Near);
    top->draw();

    // Pass k draws the right and bottom edges of the k-th card below the top, each 5 units
    // right of and below the one before, and cuts away the strips beyond them into the
    // background, so the top-right and bottom-left corners step away.
    const int n = pack_->numCards();
    const Colour background = surface.backColor();
    for (int i = n; i >= 1; --i) {
        const float inset = 5.0f * i;
        const float offset = 5.0f * (n - i);
        const float edgeX = right - inset;
        const float edgeY = bottom - inset;
        surface.drawLine(edgeX, upper, edgeX, upper + offset, background);
        surface.drawLine(edgeX, upper + offset, edgeX, edgeY, colours::darkGrey);
        surface.drawLine(edgeX, edgeY, left + offset, edgeY, colours::darkerGrey);
        surface.drawLine(left + offset, edgeY, left, edgeY, background);
    }
    const float depth = 5.0f * n;
    surface.drawLine(right, upper, right, upper + depth, background);
    surface.drawLine(left, bottom - depth, left, bottom, background);
    surface.drawLine(left, bottom, left + depth, bottom, background);
}
