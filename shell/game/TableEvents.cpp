#include "shell/game/TableEvents.h"

#include "cards/Card.h"
#include "table/CardTracker.h"

namespace TableEvents {

namespace {

std::string identify(CardTracker& tracker, float x, float y) {
    const auto card = tracker.identifyCard(x, y);
    return card ? card->getStr() : "None";
}

} // namespace

std::optional<std::string> pointerPressed(CardTracker& tracker, PointerButton button, float x,
                                          float y) {
    // Only the left button drags. Another button pressed during a drag lets the card go as a
    // release there would, so that the press cannot hand the drag on to the card it finds.
    if (button != PointerButton::Left) pointerReleased(tracker, x, y);
    std::string label = identify(tracker, x, y);
    if (button == PointerButton::Left)
        tracker.startCurCardMove(x, y);
    else if (button == PointerButton::Right)
        tracker.flipCurCard();
    return label;
}

std::optional<std::string> pointerMoved(CardTracker& tracker, float x, float y) {
    if (tracker.moveInProg()) {
        tracker.moveCurCard(x, y);
        tracker.startCurCardMove(x, y);
        return std::nullopt;
    }
    return identify(tracker, x, y);
}

void pointerReleased(CardTracker& tracker, float x, float y) {
    if (!tracker.moveInProg()) return;
    tracker.moveCurCard(x, y);
    tracker.endCurCardMove();
}

} // namespace TableEvents
