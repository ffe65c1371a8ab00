#pragma once

#include "cards/Card.h"
#include "packs/CardPack.h"
#include "platform/MessageBox.h"
#include "platform/PixelGrid.h"
#include "rules/PileAccepterSkellow.h"
#include "shell/game/GameState.h"
#include "shell/game/TablePointer.h"
#include "support/CellSurface.h"
#include "support/Player.h"
#include "support/TableInvariants.h"
#include "table/CardGeometry.h"
#include "table/CardTracker.h"

#include <cstddef>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Plays the game kept in MainMod through the table's pointer, as the table window does, and
// looks after every event for the first thing that must not happen. Buttons are tracked as the
// toolkit tracks them: a release only for a button that is down. A message box is modal, as
// the toolkit's is: while it is open no input reaches the table, and it takes the release of
// every button held when it opened (the table is never told). The mouse lands on whole device
// pixels and is reported in the twips the table reports for them.
//
// After each event: every card once, on the table or on a pile; every pile card on the table
// and in no pack; every corner pile legal; the current card where its index says; with no drag
// in progress, the picture at each point of the table's grid is the card a press there finds;
// and what the player was promised:
//   - a message of the rules opens only for an event that lets a card go: a press or release,
//     a drag's move, Space and the turn key; never a hover, a carrying key or Esc;
//   - a refused card stays where it was dropped, on the table;
//   - a press whose letting go brought a message picks up no card: the box took that press;
//   - the turn key turns over the card it acts on: the one carried, let go where it lies, or
//     the single card under the pointer;
//   - while the keys carry a card, the keyboard pointer rests on it.
class TableDriver final : public MessageBox {
public:
    using Point = Player::Point;

    struct Event {
        enum Kind { Press, Move, Release, Key } kind;
        int button; // a key: its code, with 16 for Shift
        float x, y;
        bool operator==(const Event&) const = default;
    };

    // What the driver remembers between events, to be put back by `restore`.
    struct Saved {
        TablePointer pointer;
        int held;
        bool keysCarry;
        std::size_t messages;
        bool won;
        std::vector<Event> trace;
    };

    // For the game just set up on `table`; the invariants took its census.
    TableDriver(const TableInvariants& invariants, CellSurface& table, double ratio)
        : invariants_(invariants), table_(table), ratio_(ratio) {
        pointer_->goHome();
        installMessageBox(this);
    }
    ~TableDriver() override { installMessageBox(nullptr); }
    TableDriver(const TableDriver&) = delete;
    TableDriver& operator=(const TableDriver&) = delete;

    // The first thing that went wrong, if anything did, and which of the things looked at it
    // was; once set, it stays.
    const std::optional<std::string>& fault() const { return fault_; }
    const std::string& faultKind() const { return faultKind_; }
    bool won() const { return won_; }
    int held() const { return held_; }
    double ratio() const { return ratio_; }
    const TablePointer& pointer() const { return *pointer_; }
    bool keysCarry() const { return keysCarry_; }
    const std::vector<Event>& trace() const { return trace_; }

    Saved save() const { return {*pointer_, held_, keysCarry_, messages_, won_, trace_}; }
    void restore(const Saved& saved) {
        pointer_.emplace(saved.pointer);
        held_ = saved.held;
        keysCarry_ = saved.keysCarry;
        messages_ = saved.messages;
        won_ = saved.won;
        trace_ = saved.trace;
        fault_.reset();
        faultKind_.clear();
    }

    // The input, one event each; a press of a button still down releases it first.
    void press(int button, Point at) {
        if (held_ & button) release(button, at);
        held_ |= button;
        handle({Event::Press, button, at.first, at.second});
    }
    void move(Point at) { handle({Event::Move, 0, at.first, at.second}); }
    void release(int button, Point at) {
        if (!(held_ & button)) return;
        held_ &= ~button;
        handle({Event::Release, button, at.first, at.second});
    }
    void key(TableKey key, bool shift = false) {
        handle({Event::Key, int(key) | (shift ? 16 : 0), 0, 0});
    }
    void replay(const Event& event) {
        switch (event.kind) {
        case Event::Press:
            press(event.button, {event.x, event.y});
            break;
        case Event::Move:
            move({event.x, event.y});
            break;
        case Event::Release:
            release(event.button, {event.x, event.y});
            break;
        case Event::Key:
            key(TableKey(event.button & 15), event.button & 16);
            break;
        }
    }

    // The twips the table reports for a device pixel of its kept image, and the first device
    // pixel of the logical pixel holding a twip.
    float twipsAt(long device) const { return PixelGrid::twipsAt(device, ratio_); }
    long deviceOf(float twips) const {
        return PixelGrid::deviceEdgeOf(PixelGrid::logicalPixelOf(twips), ratio_);
    }

    // Lays cards on the corner piles by real drags, each legal, until `left` cards remain off
    // them: from the top of the deck pile, or, spread, the next card of each suit wherever it
    // lies (jokers first). Stops early should a card not go where it was laid.
    void layAllBut(int left) {
        const int total = static_cast<int>(invariants_.deckSize());
        while (MainMod::numPileCards() < total - left && !fault_) {
            const auto next = nextToLay();
            if (!next) return;
            const auto& [card, from] = *next;
            const auto pile = tracker().pileCardOf(*Player::cornerForSuit(card->suit()));
            const auto to = Player::centreOf(*pile);
            const int before = MainMod::numPileCards();
            press(1, from);
            move(to);
            release(1, to);
            if (MainMod::numPileCards() != before + 1 || pile->pack()->seeTopCard() != card) return;
        }
    }

    // The events so far, one a line, as a test would write them.
    void printTrace(std::FILE* out) const {
        std::fprintf(out, "  at ratio %g\n", ratio_);
        for (const auto& e : trace_)
            std::fprintf(out, "  %s\n", describe(e).c_str());
    }
    static std::string describe(const Event& e) {
        char text[96];
        if (e.kind == Event::Key) {
            std::snprintf(text, sizeof text, "key %s%s", keyName(TableKey(e.button & 15)),
                          e.button & 16 ? " shift" : "");
        } else {
            const char* what = e.kind == Event::Press  ? "press"
                               : e.kind == Event::Move ? "move"
                                                       : "release";
            std::snprintf(text, sizeof text, "%s %d (%.9g, %.9g)", what, e.button, double(e.x),
                          double(e.y));
        }
        return text;
    }
    static const char* keyName(TableKey key) {
        static const char* const names[] = {"Left", "Right", "Up", "Down",  "Home", "End", "1",
                                            "2",    "3",     "4",  "Space", "Esc",  "F"};
        return names[int(key)];
    }

    void show(const std::string&, const std::string& title) override {
        if (title == "YOU WIN") won_ = true;
        // The card judged lies where it was dropped as the message opens over it.
        if (title == "Invalid Move!" && tracker().curCard()) {
            const Card& card = *tracker().curCard();
            refused_ = Refusal{tracker().curCard(), card.x1(), card.y1()};
        }
        // The box took the releases: the table never sees them.
        held_ = 0;
        ++messages_;
    }

private:
    struct Refusal {
        std::shared_ptr<Card> card;
        std::int32_t x1, y1;
    };

    CardTracker& tracker() { return *MainMod::tableTracker; }

    bool onTable(const Card& card) {
        for (const auto& lying : tracker().cards())
            if (lying.get() == &card) return true;
        return false;
    }

    void handle(const Event& event) {
        if (fault_) return;
        trace_.push_back(event);
        const std::size_t before = messages_;
        const bool isKey = event.kind == Event::Key;
        const TableKey key = TableKey(event.button & 15);
        // Only a press or release, a drag's move, Space and the turn key let a card go, so
        // only they may bring the rules' message; a hover, a carrying key or Esc never do.
        const bool mayJudge = event.kind == Event::Press || event.kind == Event::Release ||
                              (event.kind == Event::Move && held_ != 0) ||
                              (isKey && (key == TableKey::Space || key == TableKey::Turn));
        const bool movingBefore = tracker().moveInProg();
        // The card a turn acts on, and the face it shows before.
        std::shared_ptr<Card> turned;
        if (isKey && key == TableKey::Turn) {
            const auto at = pointer_->position();
            turned = movingBefore ? tracker().curCard() : tracker().cardAt(at.x, at.y);
            if (turned && turned->visible() != Visibility::Single) turned.reset();
        }
        const FaceDir faceBefore = turned ? turned->faceDir() : FaceDir::Up;
        refused_.reset();

        switch (event.kind) {
        case Event::Press:
            pointer_->pointerPressed(PointerButton(event.button), held_, event.x, event.y);
            break;
        case Event::Move:
            pointer_->pointerMoved(held_, event.x, event.y);
            break;
        case Event::Release:
            pointer_->pointerReleased(PointerButton(event.button), held_, event.x, event.y);
            break;
        case Event::Key:
            pointer_->keyPressed(key, event.button & 16);
            break;
        }
        const bool moving = tracker().moveInProg();
        if (!moving || event.kind == Event::Press)
            keysCarry_ = false;
        else if (isKey && key == TableKey::Space && !movingBefore)
            keysCarry_ = true;

        if (auto found = invariants_.check()) return fail("the table's invariants", *found);
        if (auto found = table_.pictureFault(tracker())) return fail("the picture", *found);
        if (messages_ > before && !mayJudge)
            return fail("a message opened for an event that lets no card go");
        if (refused_ && !onTable(*refused_->card))
            return fail("a refused card left the table", refused_->card->getStr());
        if (refused_ &&
            (refused_->card->x1() != refused_->x1 || refused_->card->y1() != refused_->y1))
            return fail("a refused card did not stay where it was dropped",
                        refused_->card->getStr() + " dropped at " + std::to_string(refused_->x1) +
                            "," + std::to_string(refused_->y1));
        if (event.kind == Event::Press && messages_ > before && moving)
            return fail("a press whose letting go brought a message picked up a card",
                        tracker().curCard()->getStr());
        if (turned && onTable(*turned) && turned->faceDir() == faceBefore)
            return fail("the turn key did not turn its card over", turned->getStr());
        if (keysCarry_ && moving && tracker().curCard()) {
            const auto at = pointer_->position();
            const Card& carried = *tracker().curCard();
            if (!pointOnCard(at.x, at.y, carried))
                return fail("the keyboard pointer is off the card the keys carry",
                            "at " + std::to_string(at.x) + "," + std::to_string(at.y) + ", " +
                                carried.getStr() + " at " + std::to_string(carried.x1()) + "," +
                                std::to_string(carried.y1()));
        }
    }

    void fail(const char* kind, const std::string& detail = {}) {
        faultKind_ = kind;
        fault_ = "after event " + std::to_string(trace_.size()) + ": " + kind +
                 (detail.empty() ? "" : ": " + detail);
    }

    // The card to lay next and where to press for it.
    std::optional<std::pair<std::shared_ptr<Card>, Point>> nextToLay() {
        for (const auto& card : tracker().cards()) {
            if (card->visible() == Visibility::Pile && !card->pack()->accepter()) {
                const auto top = card->pack()->seeTopCard();
                if (!top) return std::nullopt;
                return std::pair{top, Player::centreOf(*card)};
            }
        }
        std::shared_ptr<Card> best;
        for (const auto& card : tracker().cards()) {
            if (card->visible() != Visibility::Single || !fits(*card)) continue;
            if (card->joker()) {
                best = card;
                break;
            }
            if (!best || card->rank() < best->rank()) best = card;
        }
        if (!best) return std::nullopt;
        const auto at = Player::visiblePointOf(tracker(), *best);
        if (!at) return std::nullopt;
        return std::pair{best, *at};
    }

    // Whether the card may go on its suit's corner pile now.
    static bool fits(const Card& card) {
        if (card.joker()) return true;
        const auto& pile = *Player::cornerForSuit(card.suit());
        const auto top = pile.seeTopCard();
        if (!top) {
            const auto rules = std::dynamic_pointer_cast<PileAccepterSkellow>(pile.accepter());
            return rules && card.rank() == rules->lowestRank();
        }
        return top->joker() || (top->suit() == card.suit() &&
                                (card.rank() == top->rank() || card.rank() == top->rank() + 1));
    }

    const TableInvariants& invariants_;
    CellSurface& table_;
    double ratio_;
    std::optional<TablePointer> pointer_{MainMod::game()};
    int held_ = 0;
    // Whether the keys picked up the card carried, so that their pointer goes with it.
    bool keysCarry_ = false;
    std::size_t messages_ = 0;
    bool won_ = false;
    std::optional<Refusal> refused_;
    std::vector<Event> trace_;
    std::optional<std::string> fault_;
    std::string faultKind_;
};
