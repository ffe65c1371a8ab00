#pragma once

#include "platform/PointerButton.h"
#include "shell/game/GameState.h"
#include "table/VisibleArea.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class Card;
class CardTracker;

enum class TableKey {
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    TopLeft, // 1 to 4: the corner piles
    TopRight,
    BottomLeft,
    BottomRight,
    Space,  // picks up the card under the pointer, or drops the card carried
    Escape, // puts the carried card back where it was picked up
    Turn,   // turns the card under the pointer over
};

// The one pointer over a game's table, which the mouse and the keys both move, so that keys go
// on from where the mouse left off. Keys make the calls the mouse makes: a pointer move to a
// card names it, Space presses or releases the left button there, a turn presses the right
// one. A carry is one move whichever hand began it: the hand that picked the card up moves
// it, the keys may move one the mouse drags, and either hand ends it with one judgement (a
// press or release of any button first lets a card the keys carry go where it lies), or Esc
// puts it back as it lay, asking no rules.
class TablePointer {
public:
    explicit TablePointer(MainMod::Game game) : game_(game) {}

    // How far one arrow carries a card, and one with Shift.
    static constexpr float step = 150;
    static constexpr float smallStep = 15;

    // Each returns the text for the current-card label, or nothing when it stays. `buttons`
    // are the mouse buttons held once the event has happened, a mask of PointerButton codes.
    std::optional<std::string> keyPressed(TableKey key, bool shift);
    std::optional<std::string> pointerPressed(PointerButton button, int buttons, float x, float y);
    std::optional<std::string> pointerMoved(int buttons, float x, float y);
    void pointerReleased(PointerButton button, int buttons, float x, float y);

    // Puts the pointer on the first card of a new table, without naming it.
    void goHome();

    VisibleArea::Point position() const { return at_; }

    // Which hand holds the card carried, if one is, and where the card lay when it was picked
    // up: its top-left corner and its place in the stacking order, or the pile it came off.
    enum class Hand { None, Keys, Mouse };
    struct Carry {
        Hand hand = Hand::None;
        VisibleArea::Point pickedUpAt{0, 0};
        std::size_t pickedUpPosition = 0;
        std::shared_ptr<Card> pickedUpFrom;
    };
    // Meaningful only while a card is carried.
    const Carry& carried() const { return carry_; }
    // The pile card of the corner a key from 1 to 4 goes to, if it is on the table.
    std::shared_ptr<Card> cornerOf(TableKey key) const;
    // What of the card under the pointer can be seen; nothing over open table.
    std::vector<VisibleArea::Rect> markedParts() const;

private:
    CardTracker& tracker() const { return *game_.tracker; }
    // Whether the card is the pile card of a corner.
    bool isCorner(const Card& card) const;

    // Choosing: the key's place, when no card is carried.
    std::optional<std::string> choose(TableKey key);
    std::shared_ptr<Card> stepFrom(TableKey arrow, const Card* under) const;
    std::shared_ptr<Card> home() const;
    std::shared_ptr<Card> end() const;

    std::optional<std::string> carry(TableKey key, bool shift);
    // While the keys carry a card, their pointer rests on it.
    void keepOnCarried();
    std::optional<std::string> turnCarried();
    std::optional<std::string> moveTo(VisibleArea::Point to);
    std::optional<std::string> drop(VisibleArea::Point at);
    // Where to point at the card: a spot of it that shows, else its middle, within reach.
    VisibleArea::Point pointAt(const Card& card) const;
    VisibleArea::Point withinReach(VisibleArea::Point at) const;
    // Where the pointer goes to put the carried card's corner at (x, y), keeping its grip.
    VisibleArea::Point gripFor(float x, float y) const;
    Hand holder() const;
    void notePickUp(Hand hand, const std::shared_ptr<Card>& under);
    // A drag whose button was not held before this event lost its release to a message box,
    // which opened over the card as it was judged where it lies: the card stays there.
    void noteButtonsHeld(int before);
    std::optional<std::string> putBack();

    MainMod::Game game_;
    VisibleArea::Point at_{0, 0};
    Carry carry_;
};
