#include "shell/game/TablePointer.h"

#include "cards/Card.h"
#include "packs/CardPack.h"
#include "shell/game/GameState.h"
#include "shell/game/TableEvents.h"
#include "table/CardTracker.h"
#include "table/ReadingOrder.h"

#include <algorithm>
#include <array>
#include <memory>

namespace {

using VisibleArea::Point;

const std::array<std::shared_ptr<CardPack>*, 4> corners{
    &MainMod::pileTopLeft, &MainMod::pileTopRight, &MainMod::pileBottomLeft,
    &MainMod::pileBottomRight};

bool isCorner(const Card& card) {
    return card.pack() && std::any_of(corners.begin(), corners.end(),
                                      [&](const auto* corner) { return *corner == card.pack(); });
}

std::shared_ptr<Card> pileCardOf(const CardTracker& tracker, const CardPack* pack) {
    for (const auto& card : tracker.cards())
        if (card->visible() == Visibility::Pile && pack && card->pack().get() == pack) return card;
    return nullptr;
}

std::shared_ptr<Card> cornerOf(const CardTracker& tracker, TableKey key) {
    const auto which = std::size_t(int(key) - int(TableKey::TopLeft));
    return pileCardOf(tracker, corners[which]->get());
}

// Home: the deck's pile in the middle, else the first card that is no corner pile.
std::shared_ptr<Card> homeOf(const CardTracker& tracker,
                             const std::vector<ReadingOrder::Place>& order) {
    for (const auto& card : tracker.cards())
        if (card->visible() == Visibility::Pile && !isCorner(*card)) return card;
    for (const auto& place : order)
        if (!isCorner(*place.card)) return place.card;
    return order.empty() ? nullptr : order.front().card;
}

std::shared_ptr<Card> endOf(const std::vector<ReadingOrder::Place>& order) {
    for (auto place = order.rbegin(); place != order.rend(); ++place)
        if (!isCorner(*place->card)) return place->card;
    return order.empty() ? nullptr : order.back().card;
}

} // namespace

std::optional<std::string> TablePointer::keyPressed(TableKey key, bool shift) {
    CardTracker* tracker = MainMod::tableTracker.get();
    if (!tracker) return std::nullopt;
    if (tracker->moveInProg()) return carry(key, shift);
    switch (key) {
    case TableKey::Space: {
        auto label = TableEvents::pointerPressed(*tracker, 1, at_.x, at_.y);
        notePickUp(false);
        return label;
    }
    case TableKey::Turn:
        return TableEvents::pointerPressed(*tracker, 2, at_.x, at_.y);
    case TableKey::Escape:
        return std::nullopt;
    default:
        return choose(key);
    }
}

std::optional<std::string> TablePointer::choose(TableKey key) {
    const CardTracker& tracker = *MainMod::tableTracker;
    const auto order = ReadingOrder::of(tracker);
    const auto under = VisibleArea::cardAt(tracker, at_.x, at_.y);
    const auto from = ReadingOrder::find(order, under.get());
    std::shared_ptr<Card> to;
    auto placed = [&](std::optional<std::size_t> i) { return i ? order[*i].card : nullptr; };
    switch (key) {
    case TableKey::Left:
    case TableKey::Right:
    case TableKey::Up:
    case TableKey::Down:
        // Off every card the first key only lands on the nearest one.
        if (!from) {
            to = placed(ReadingOrder::nearest(order, at_));
        } else if (key == TableKey::Left) {
            to = placed(*from > 0 ? std::optional(*from - 1) : std::nullopt);
        } else if (key == TableKey::Right) {
            to = placed(*from + 1 < order.size() ? std::optional(*from + 1) : std::nullopt);
        } else if (key == TableKey::Up) {
            to = placed(ReadingOrder::lineAbove(order, *from, at_.x));
        } else {
            to = placed(ReadingOrder::lineBelow(order, *from, at_.x));
        }
        break;
    case TableKey::Home:
        to = homeOf(tracker, order);
        break;
    case TableKey::End:
        to = endOf(order);
        break;
    case TableKey::TopLeft:
    case TableKey::TopRight:
    case TableKey::BottomLeft:
    case TableKey::BottomRight:
        to = cornerOf(tracker, key);
        break;
    default:
        break;
    }
    if (!to || to == under) return std::nullopt;
    return moveTo(pointAt(*to));
}

std::optional<std::string> TablePointer::carry(TableKey key, bool shift) {
    CardTracker& tracker = *MainMod::tableTracker;
    const float by = shift ? smallStep : step;
    switch (key) {
    case TableKey::Left:
        return moveTo(withinReach({at_.x - by, at_.y}));
    case TableKey::Right:
        return moveTo(withinReach({at_.x + by, at_.y}));
    case TableKey::Up:
        return moveTo(withinReach({at_.x, at_.y - by}));
    case TableKey::Down:
        return moveTo(withinReach({at_.x, at_.y + by}));
    case TableKey::TopLeft:
    case TableKey::TopRight:
    case TableKey::BottomLeft:
    case TableKey::BottomRight:
        if (const auto pile = cornerOf(tracker, key))
            return moveTo(withinReach(gripFor(float(pile->x1()), float(pile->y1()))));
        return std::nullopt;
    case TableKey::Space:
        return drop(at_);
    case TableKey::Escape: {
        const Point back = withinReach(gripFor(pickedUpAt_.x, pickedUpAt_.y));
        moveTo(back);
        return drop(back);
    }
    case TableKey::Turn:
        return TableEvents::pointerPressed(tracker, 2, at_.x, at_.y);
    default:
        return std::nullopt;
    }
}

std::optional<std::string> TablePointer::moveTo(Point to) {
    at_ = to;
    return TableEvents::pointerMoved(*MainMod::tableTracker, at_.x, at_.y);
}

std::optional<std::string> TablePointer::drop(Point at) {
    CardTracker& tracker = *MainMod::tableTracker;
    const auto carried = tracker.curCard();
    at_ = at;
    TableEvents::pointerReleased(tracker, at.x, at.y);
    // A card laid on a pile leaves the pointer over what lay beside it, or over nothing:
    // it follows the card onto the pile.
    if (carried && !VisibleArea::cardAt(tracker, at.x, at.y)) {
        for (const auto& card : tracker.cards())
            if (card->visible() == Visibility::Pile && card->pack() &&
                card->pack()->seeTopCard() == carried)
                at_ = pointAt(*card);
    }
    // Naming what now lies under the pointer, as the hand's next move would.
    return TableEvents::pointerMoved(tracker, at_.x, at_.y);
}

Point TablePointer::pointAt(const Card& card) const {
    const CardTracker& tracker = *MainMod::tableTracker;
    if (const auto spot = VisibleArea::spotOf(tracker, card)) return *spot;
    return withinReach({float(card.x1() + card.x2()) / 2, float(card.y1() + card.y2()) / 2});
}

Point TablePointer::withinReach(Point at) const {
    const auto reach = VisibleArea::reach(*MainMod::tableTracker);
    return {std::clamp(at.x, float(reach.x1), float(std::max(reach.x1, reach.x2))),
            std::clamp(at.y, float(reach.y1), float(std::max(reach.y1, reach.y2)))};
}

Point TablePointer::gripFor(float x, float y) const {
    const auto& carried = MainMod::tableTracker->curCard();
    if (!carried) return at_;
    return {x + (at_.x - float(carried->x1())), y + (at_.y - float(carried->y1()))};
}

void TablePointer::notePickUp(bool wasMoving) {
    const auto& tracker = *MainMod::tableTracker;
    if (!wasMoving && tracker.moveInProg() && tracker.curCard())
        pickedUpAt_ = {float(tracker.curCard()->x1()), float(tracker.curCard()->y1())};
}

std::optional<std::string> TablePointer::pointerPressed(int button, float x, float y) {
    if (!MainMod::tableTracker) return std::nullopt;
    at_ = {x, y};
    const bool wasMoving = MainMod::tableTracker->moveInProg();
    auto label = TableEvents::pointerPressed(*MainMod::tableTracker, button, x, y);
    notePickUp(wasMoving);
    return label;
}

std::optional<std::string> TablePointer::pointerMoved(float x, float y) {
    if (!MainMod::tableTracker) return std::nullopt;
    at_ = {x, y};
    return TableEvents::pointerMoved(*MainMod::tableTracker, x, y);
}

void TablePointer::pointerReleased(float x, float y) {
    if (!MainMod::tableTracker) return;
    at_ = {x, y};
    TableEvents::pointerReleased(*MainMod::tableTracker, x, y);
}

void TablePointer::goHome() {
    if (!MainMod::tableTracker) return;
    const CardTracker& tracker = *MainMod::tableTracker;
    if (const auto home = homeOf(tracker, ReadingOrder::of(tracker))) at_ = pointAt(*home);
}

std::vector<VisibleArea::Rect> TablePointer::markedParts() const {
    if (!MainMod::tableTracker) return {};
    const CardTracker& tracker = *MainMod::tableTracker;
    const auto under = VisibleArea::cardAt(tracker, at_.x, at_.y);
    return under ? VisibleArea::of(tracker, *under) : std::vector<VisibleArea::Rect>{};
}
