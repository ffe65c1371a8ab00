#include "shell/game/TablePointer.h"

#include "cards/Card.h"
#include "packs/CardPack.h"
#include "platform/MessageBox.h"
#include "shell/game/TableEvents.h"
#include "table/CardGeometry.h"
#include "table/CardTracker.h"
#include "table/ReadingOrder.h"

#include <algorithm>

using VisibleArea::Point;

bool TablePointer::isCorner(const Card& card) const {
    const auto corners = game_.corners();
    // The card's pack is tested first because a corner's holder may be empty: two null pointers
    // compare equal, and a card without a pack would pass for a corner.
    return card.pack() && std::any_of(corners.begin(), corners.end(),
                                      [&](const auto* corner) { return *corner == card.pack(); });
}

std::shared_ptr<Card> TablePointer::cornerOf(TableKey key) const {
    // Takes the four corner keys alone. The key's distance from TopLeft is the index into
    // corners(), so BottomLeft gives 2; TableKey must list the corners in the order corners()
    // returns them.
    const auto& pack = *game_.corners()[std::size_t(int(key) - int(TableKey::TopLeft))];
    return pack ? tracker().pileCardOf(*pack) : nullptr;
}

std::optional<std::string> TablePointer::keyPressed(TableKey key, bool shift) {
    if (!game_.tracker) return std::nullopt;
    if (tracker().moveInProg()) return carry(key, shift);
    switch (key) {
    case TableKey::Space: {
        const auto under = tracker().cardAt(at_.x, at_.y);
        auto label = TableEvents::pointerPressed(tracker(), PointerButton::Left, at_.x, at_.y);
        notePickUp(Hand::Keys, under);
        keepOnCarried();
        return label;
    }
    case TableKey::Turn:
        return TableEvents::pointerPressed(tracker(), PointerButton::Right, at_.x, at_.y);
    case TableKey::Escape:
        return std::nullopt;
    default:
        return choose(key);
    }
}

std::optional<std::string> TablePointer::choose(TableKey key) {
    const auto under = tracker().cardAt(at_.x, at_.y);
    std::shared_ptr<Card> to;
    switch (key) {
    case TableKey::Left:
    case TableKey::Right:
    case TableKey::Up:
    case TableKey::Down:
        to = stepFrom(key, under.get());
        break;
    case TableKey::Home:
        to = home();
        break;
    case TableKey::End:
        to = end();
        break;
    case TableKey::TopLeft:
    case TableKey::TopRight:
    case TableKey::BottomLeft:
    case TableKey::BottomRight:
        to = cornerOf(key);
        break;
    default:
        break;
    }
    if (!to || to == under) {
        // The pointer stays. On a new table nothing has been named yet, nor made the current
        // card: the first key names the place the pointer starts on, as later keys name theirs.
        if (tracker().curCard() || !under) return std::nullopt;
        return TableEvents::pointerMoved(tracker(), at_.x, at_.y);
    }
    return moveTo(pointAt(*to));
}

std::shared_ptr<Card> TablePointer::stepFrom(TableKey arrow, const Card* under) const {
    const auto order = ReadingOrder::of(tracker());
    const auto from = ReadingOrder::find(order, under);
    std::optional<std::size_t> to;
    if (!from) {
        // Off every card the first key only lands on the nearest one.
        to = ReadingOrder::nearest(order, at_);
    } else if (arrow == TableKey::Left) {
        // The order does not wrap round: Left at place 0 leaves `to` empty, and so does Right at
        // place 4 of 5. The null returned for it makes choose do nothing.
        if (*from > 0) to = *from - 1;
    } else if (arrow == TableKey::Right) {
        if (*from + 1 < order.size()) to = *from + 1;
    } else if (arrow == TableKey::Up) {
        to = ReadingOrder::lineAbove(order, *from, at_.x);
    } else {
        to = ReadingOrder::lineBelow(order, *from, at_.x);
    }
    return to ? order[*to].card : nullptr;
}

// Home: the deck's pile in the middle, else the first card that is no corner pile.
std::shared_ptr<Card> TablePointer::home() const {
    for (const auto& card : tracker().cards())
        if (card->visible() == Visibility::Pile && !isCorner(*card)) return card;
    const auto order = ReadingOrder::of(tracker());
    for (const auto& place : order)
        if (!isCorner(*place.card)) return place.card;
    // With corner piles alone in the order the first of them serves, so null means that the order
    // is empty.
    return order.empty() ? nullptr : order.front().card;
}

std::shared_ptr<Card> TablePointer::end() const {
    const auto order = ReadingOrder::of(tracker());
    for (auto place = order.rbegin(); place != order.rend(); ++place)
        if (!isCorner(*place->card)) return place->card;
    return order.empty() ? nullptr : order.back().card;
}

std::optional<std::string> TablePointer::carry(TableKey key, bool shift) {
    const float by = shift ? smallStep : step;
    std::optional<std::string> label;
    switch (key) {
    case TableKey::Left:
        label = moveTo(withinReach({at_.x - by, at_.y}));
        break;
    case TableKey::Right:
        label = moveTo(withinReach({at_.x + by, at_.y}));
        break;
    case TableKey::Up:
        label = moveTo(withinReach({at_.x, at_.y - by}));
        break;
    case TableKey::Down:
        label = moveTo(withinReach({at_.x, at_.y + by}));
        break;
    case TableKey::TopLeft:
    case TableKey::TopRight:
    case TableKey::BottomLeft:
    case TableKey::BottomRight:
        if (const auto pile = cornerOf(key))
            label = moveTo(withinReach(gripFor(float(pile->x1()), float(pile->y1()))));
        break;
    case TableKey::Space:
        return drop(at_);
    case TableKey::Escape:
        return putBack();
    case TableKey::Turn:
        return turnCarried();
    default:
        return std::nullopt;
    }
    keepOnCarried();
    return label;
}

// A card's corners are whole twips, its pixels 15 twips wide: carried to a corner that lies
// otherwise within its pixel than where it was picked up, a grip at its very edge would leave
// the pointer in the pixel beside it. The pointer comes onto the card, which stays, and grips
// it there.
void TablePointer::keepOnCarried() {
    const auto& carried = tracker().curCard();
    if (holder() != Hand::Keys || !carried || pointOnCard(at_.x, at_.y, *carried)) return;
    const Point on = withinReach({std::clamp(at_.x, float(carried->x1()), float(carried->x2())),
                                  std::clamp(at_.y, float(carried->y1()), float(carried->y2()))});
    if (!pointOnCard(on.x, on.y, *carried)) return;
    at_ = on;
    tracker().startCurCardMove(at_.x, at_.y);
}

// The card carried is let go where it lies, then turned over: the card itself, wherever the
// pointer is, which a mouse's grip from beyond the table's edge leaves off it. A card laid on a
// pile stays as it is, for a pile is not turned; so does one out of every press's reach.
std::optional<std::string> TablePointer::turnCarried() {
    const auto carried = tracker().curCard();
    auto label = drop(at_);
    const auto& lying = tracker().cards();
    if (!carried || std::find(lying.begin(), lying.end(), carried) == lying.end()) return label;
    if (tracker().cardAt(at_.x, at_.y) != carried) at_ = pointAt(*carried);
    if (tracker().cardAt(at_.x, at_.y) != carried) return label;
    return TableEvents::pointerPressed(tracker(), PointerButton::Right, at_.x, at_.y);
}

std::optional<std::string> TablePointer::moveTo(Point to) {
    at_ = to;
    return TableEvents::pointerMoved(tracker(), at_.x, at_.y);
}

std::optional<std::string> TablePointer::drop(Point at) {
    // Copied before the release, because the card that was in hand is still needed afterwards to
    // find the pile it landed on.
    const auto carried = tracker().curCard();
    at_ = at;
    TableEvents::pointerReleased(tracker(), at.x, at.y);
    // A card laid on a pile leaves the pointer over what lay beside it, or over nothing:
    // it follows the card onto the pile.
    if (carried && !tracker().cardAt(at.x, at.y))
        if (const auto pile = tracker().pileCardWithTop(*carried)) at_ = pointAt(*pile);
    // Naming what now lies under the pointer, as the hand's next move would.
    return TableEvents::pointerMoved(tracker(), at_.x, at_.y);
}

Point TablePointer::pointAt(const Card& card) const {
    if (const auto spot = VisibleArea::spotOf(tracker(), card)) return *spot;
    return withinReach({float(card.x1() + card.x2()) / 2, float(card.y1() + card.y2()) / 2});
}

Point TablePointer::withinReach(Point at) const {
    const auto reach = VisibleArea::reach(tracker());
    // std::clamp requires its lower bound not to exceed the upper one, so an inverted reach is
    // narrowed to its first edge: x1 = 100 and x2 = 40 give 100 for every x.
    return {std::clamp(at.x, float(reach.x1), float(std::max(reach.x1, reach.x2))),
            std::clamp(at.y, float(reach.y1), float(std::max(reach.y1, reach.y2)))};
}

Point TablePointer::gripFor(float x, float y) const {
    const auto& carried = tracker().curCard();
    if (!carried) return at_;
    // Adds the pointer's offset within the card to the wanted corner. A card with its left edge at
    // 200, held at 230, reaches x = 1000 when the pointer is at 1030.
    return {x + (at_.x - float(carried->x1())), y + (at_.y - float(carried->y1()))};
}

TablePointer::Hand TablePointer::holder() const {
    return tracker().moveInProg() ? carry_.hand : Hand::None;
}

void TablePointer::notePickUp(Hand hand, const std::shared_ptr<Card>& under) {
    const auto& carried = tracker().curCard();
    if (!tracker().moveInProg() || !carried) return;
    carry_.hand = hand;
    carry_.pickedUpAt = {float(carried->x1()), float(carried->y1())};
    carry_.pickedUpPosition = std::size_t(tracker().curIndex() - 1);
    // A card taken off a pile is the one a press on the pile found it under.
    carry_.pickedUpFrom = under && under->visible() == Visibility::Pile ? under : nullptr;
}

void TablePointer::noteButtonsHeld(int before) {
    // `before` is the mask from before the event: a press takes its own button out of the current
    // mask and a release adds it back. A new left press during a mouse drag thus shows Left as not
    // held, which gives the lost release away. A carry by the keys needs no button and is passed
    // over.
    if (holder() != Hand::Mouse || (before & int(PointerButton::Left))) return;
    const auto& carried = *tracker().curCard();
    // The card keeps its present corner and goes past the last place in the stacking order, not
    // back to the remembered one.
    tracker().putDownCurCard(float(carried.x1()), float(carried.y1()), tracker().cards().size());
}

// Back where it lay when it was picked up, on top of the pile it came off or in its place in
// the stacking order, and judged by no rules: nothing happened to it.
std::optional<std::string> TablePointer::putBack() {
    if (carry_.pickedUpFrom) {
        tracker().returnCurCardTo(*carry_.pickedUpFrom);
        at_ = pointAt(*carry_.pickedUpFrom);
    } else {
        const auto at = carry_.pickedUpAt;
        at_ = gripFor(at.x, at.y);
        tracker().putDownCurCard(at.x, at.y, carry_.pickedUpPosition);
    }
    carry_.pickedUpFrom.reset();
    return TableEvents::pointerMoved(tracker(), at_.x, at_.y);
}

std::optional<std::string> TablePointer::pointerPressed(PointerButton button, int buttons, float x,
                                                        float y) {
    if (!game_.tracker) return std::nullopt;
    noteButtonsHeld(buttons & ~int(button));
    // A press lets a card the keys carry go where it lies, before it does what a press does.
    // Should that bring a message, its box took the press and its release: the left button
    // picks nothing up, which would follow the mouse with no button down. The press only
    // names what it finds.
    if (holder() == Hand::Keys) {
        const std::size_t shown = messagesShown();
        drop(at_);
        if (button == PointerButton::Left && messagesShown() != shown) {
            at_ = {x, y};
            return TableEvents::pointerMoved(tracker(), x, y);
        }
    }
    at_ = {x, y};
    const bool wasMoving = tracker().moveInProg();
    const auto under = tracker().cardAt(x, y);
    auto label = TableEvents::pointerPressed(tracker(), button, x, y);
    if (!wasMoving) notePickUp(Hand::Mouse, under);
    return label;
}

std::optional<std::string> TablePointer::pointerMoved(int buttons, float x, float y) {
    if (!game_.tracker) return std::nullopt;
    noteButtonsHeld(buttons);
    // The mouse does not move a card the keys carry: the keys' pointer is elsewhere.
    if (holder() == Hand::Keys) return std::nullopt;
    at_ = {x, y};
    return TableEvents::pointerMoved(tracker(), x, y);
}

void TablePointer::pointerReleased(PointerButton button, int buttons, float x, float y) {
    if (!game_.tracker) return;
    // The button just let go is missing from `buttons`. Without adding it back, an ordinary left
    // release would look like a lost one, and the card would be put down before its drop is
    // judged.
    noteButtonsHeld(buttons | int(button));
    if (holder() == Hand::Keys) {
        // Dropped at the keys' pointer; the mouse's x and y play no part.
        drop(at_);
        return;
    }
    at_ = {x, y};
    TableEvents::pointerReleased(tracker(), x, y);
}

void TablePointer::goHome() {
    if (!game_.tracker) return;
    if (const auto card = home()) at_ = pointAt(*card);
}

std::vector<VisibleArea::Rect> TablePointer::markedParts() const {
    if (!game_.tracker) return {};
    const auto under = tracker().cardAt(at_.x, at_.y);
    return under ? VisibleArea::of(tracker(), *under) : std::vector<VisibleArea::Rect>{};
}
