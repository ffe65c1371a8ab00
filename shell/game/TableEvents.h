#pragma once

#include "platform/PointerButton.h"

#include <optional>
#include <string>

class CardTracker;

// What the table window does with the pointer on its table surface, in twips. Each returns
// the text for the current-card label, or nothing when the label stays as it is.
namespace TableEvents {

// Left starts a drag, right turns the card over, any other only names the card; any but the
// left first drops a dragged card, as a release.
std::optional<std::string> pointerPressed(CardTracker& tracker, PointerButton button, float x,
                                          float y);
// Drags the card while a move is in progress, else names the card under the pointer.
std::optional<std::string> pointerMoved(CardTracker& tracker, float x, float y);
// Any button drops a dragged card.
void pointerReleased(CardTracker& tracker, float x, float y);

} // namespace TableEvents
