// Drives a whole game through the table window's pointer, the mouse and the keys, with input
// chosen by the fuzzer, and stops at the first event after which a card is lost or doubled, a
// pile card left the table or went into a pack, a corner pile became illegal, the current card
// is not where its index says, or, with no drag in progress, the picture shows at some point of
// the table another card than a press there finds (the surface keeps a coarse record of what
// was painted last at each of a grid of points), or a message of the rules opened for an event
// that lets no card go: a move with no button down, a key that carries a card, or Esc.
//
// Input, read from the front; once it runs out, every read gives 0 and the game ends:
//   6 bytes   size, back, face, deck type, order, layout; 1 byte the shuffle's seed
//             face: bit 0 face down; bits 1-2 the device pixel ratio: 1, 1.25, 1.5 or 2
//             layout: bit 0 in one pile; bits 1-2 equal to 1: the game starts with all but
//             1 to 4 cards (bits 3-4) laid on the corner piles, by legal drags
//   events    one kind byte; a mouse event's point follows it (one mode byte and operands)
//     kind 192 and up  a table key (bits 0-3, of the thirteen), Shift with bit 4
//     kind % 8   0, 1 press (button 1, 1, 2 or 4 from bits 3-4)   2, 3, 4 move
//                5, 6 release of a held button (bits 3-4 pick it; with none held, a move)
//                7 click at one point: press and release (button from bits 4-5), twice
//                  when bit 3 is set
//     mode % 8   0, 1 a device pixel of the n-th card's visible part (next byte; then two
//                  bytes that pick the pixel)
//                2 the centre of a pile (next byte: corner 0-3, else the deck pile)
//                3 anywhere on the table (two 16-bit numbers)
//                4 anywhere at all, far off and negative too (two 16-bit device pixels)
//                5 at and around the edges and the drag margin (two bytes)
//                6 the previous point again        7 the previous point nudged (two bytes,
//                  device pixels)
// The mouse lands on whole device pixels and is reported in the twips the table reports for
// them. Buttons are tracked as the toolkit does: a release only for a button that is down. A
// message box is modal, as the toolkit's is: while it is open no input reaches the table, and
// it takes the release of every button held when it opened (the table is never told).

#include "cards/Card.h"
#include "packs/CardPack.h"
#include "platform/MessageBox.h"
#include "platform/PixelGrid.h"
#include "platform/RandomSource.h"
#include "rules/PileAccepterSkellow.h"
#include "shell/game/GameSetup.h"
#include "shell/game/GameState.h"
#include "shell/game/TablePointer.h"
#include "support/CellSurface.h"
#include "support/Player.h"
#include "support/TableInvariants.h"
#include "table/CardTracker.h"
#include "table/VisibleArea.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr float tableWidth = 9015;
constexpr float tableHeight = 6015;
constexpr std::size_t maxEvents = 3000;

class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return pos_ >= size_; }
    std::uint8_t byte() { return empty() ? 0 : data_[pos_++]; }
    std::int16_t int16() {
        const int low = byte();
        return static_cast<std::int16_t>(low | byte() << 8);
    }
    std::uint16_t uint16() { return static_cast<std::uint16_t>(int16()); }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// The shuffle re-seeds from the clock; here it starts again from the input's seed, so that
// every run of one input plays the same game.
class SeededRandom final : public RandomSource {
public:
    void reseedFromClock() override { state_ = seed; }
    float next() override {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ >> 8) * (1.0f / 16777216.0f);
    }
    std::uint32_t seed = 1;

private:
    std::uint32_t state_ = 1;
};

struct Event {
    enum Kind { Press, Move, Release, Key } kind;
    int button; // a key: its code, with 16 for Shift
    float x, y;
};

class Session;

// Answers every message box at once; the buttons held when it opened come up inside it.
class FuzzMessageBox final : public MessageBox {
public:
    void show(const std::string&, const std::string& title) override;
    Session* session = nullptr;
    bool won = false;
};

class Session {
public:
    Session(Reader& in, const TableInvariants& invariants, CellSurface& table, double ratio)
        : in_(in), invariants_(invariants), table_(table), ratio_(ratio) {
        pointer_.goHome();
    }

    void play() {
        while (!in_.empty() && trace_.size() < maxEvents)
            nextEvent();
    }

    // Reads one event from the input and hands it to the table.
    void nextEvent() {
        const std::uint8_t kind = in_.byte();
        if (kind >= 192) {
            handle({Event::Key, (kind & 15) % (int(TableKey::Turn) + 1) | (kind & 16), 0, 0});
            return;
        }
        const Player::Point at = point();
        switch (kind % 8) {
        case 0:
        case 1:
            press(std::array{1, 1, 2, 4}[(kind >> 3) & 3], at);
            break;
        case 2:
        case 3:
        case 4:
            move(at);
            break;
        case 5:
        case 6:
            releaseHeld((kind >> 3) & 3, at);
            break;
        default: {
            const int button = std::array{1, 1, 2, 4}[(kind >> 4) & 3];
            for (int click = 0; click < ((kind & 8) ? 2 : 1); ++click) {
                press(button, at);
                release(button, at);
            }
            break;
        }
        }
    }

    // The box took the releases: the table never sees them.
    void messageShown() {
        held_ = 0;
        ++messages_;
    }

    // Lays cards on the corner piles by real drags, each legal, until `left` cards remain off
    // them: from the top of the deck pile, or, spread, the next card of each suit wherever it
    // lies (jokers first). Stops early should a card not go where it was laid.
    void layAllBut(int left) {
        const int total = static_cast<int>(invariants_.deckSize());
        while (MainMod::numPileCards() < total - left) {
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

private:
    CardTracker& tracker() { return *MainMod::tableTracker; }

    // The card to lay next and where to press for it.
    std::optional<std::pair<std::shared_ptr<Card>, Player::Point>> nextToLay() {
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

    // The twips the table reports for a device pixel of its kept image.
    float twipsAt(long device) const { return PixelGrid::twipsAt(device, ratio_); }
    long deviceOf(float twips) const {
        return PixelGrid::deviceEdgeOf(PixelGrid::logicalPixelOf(twips), ratio_);
    }

    Player::Point point() {
        const std::uint8_t mode = in_.byte();
        Player::Point at = last_;
        switch (mode % 8) {
        case 0:
        case 1: {
            const auto& cards = tracker().cards();
            const std::size_t n = in_.byte();
            const std::uint8_t across = in_.byte(), down = in_.byte();
            if (cards.empty()) break;
            const Card& card = *cards[n % cards.size()];
            const auto parts = VisibleArea::of(tracker(), card);
            if (parts.empty()) {
                at = Player::centreOf(card);
                break;
            }
            // A device pixel of its largest part, edges included.
            const auto& part = *std::max_element(parts.begin(), parts.end(), [](auto a, auto b) {
                return (a.x2 - a.x1) * (a.y2 - a.y1) < (b.x2 - b.x1) * (b.y2 - b.y1);
            });
            auto within = [&](int from, int to, std::uint8_t pick) {
                const long first = deviceOf(float(from));
                const long count = std::max(1L, deviceOf(float(to) + twipsPerPixel) - first);
                return twipsAt(first + long(pick) * count / 256);
            };
            at = {within(part.x1, part.x2, across), within(part.y1, part.y2, down)};
            break;
        }
        case 2: {
            const std::uint8_t which = in_.byte() % 5;
            const std::array corners{MainMod::pileTopLeft, MainMod::pileTopRight,
                                     MainMod::pileBottomLeft, MainMod::pileBottomRight};
            std::shared_ptr<Card> pile;
            if (which < 4) {
                pile = tracker().pileCardOf(*corners[which]);
            } else {
                for (const auto& card : tracker().cards())
                    if (card->visible() == Visibility::Pile && !card->pack()->accepter())
                        pile = card;
            }
            if (pile) {
                const auto [x, y] = Player::centreOf(*pile);
                at = {twipsAt(deviceOf(x)), twipsAt(deviceOf(y))};
            }
            break;
        }
        case 3: {
            const long x = long(in_.uint16()) * deviceOf(tableWidth) / 65536;
            at = {twipsAt(x), twipsAt(long(in_.uint16()) * deviceOf(tableHeight) / 65536)};
            break;
        }
        case 4: {
            const long x = in_.int16();
            at = {twipsAt(x), twipsAt(in_.int16())};
            break;
        }
        case 5: {
            at = {edge(in_.byte(), tableWidth), edge(in_.byte(), tableHeight)};
            break;
        }
        case 6:
            break;
        default: {
            const long dx = static_cast<std::int8_t>(in_.byte());
            const long dy = static_cast<std::int8_t>(in_.byte());
            at = {twipsAt(deviceOf(last_.first) + dx), twipsAt(deviceOf(last_.second) + dy)};
            break;
        }
        }
        last_ = at;
        return at;
    }

    // Device pixels at and around an edge of the table and the drag margin inside it.
    float edge(std::uint8_t code, float extent) const {
        const long end = deviceOf(extent), margin = deviceOf(extent - CardTracker::dragMargin);
        const std::array<long, 12> pixels{-1,         0,      1,          margin - 2,
                                          margin - 1, margin, margin + 1, margin + 2,
                                          end - 1,    end,    end + 1,    end / 2};
        return twipsAt(pixels[code % pixels.size()]);
    }

    void press(int button, Player::Point at) {
        // A button that is still down must come up before it can go down again.
        if (held_ & button) release(button, at);
        held_ |= button;
        handle({Event::Press, button, at.first, at.second});
    }

    void move(Player::Point at) { handle({Event::Move, 0, at.first, at.second}); }

    void releaseHeld(int pick, Player::Point at) {
        int buttons[3];
        int count = 0;
        for (int button : {1, 2, 4})
            if (held_ & button) buttons[count++] = button;
        if (count == 0) {
            move(at);
            return;
        }
        release(buttons[pick % count], at);
    }

    void release(int button, Player::Point at) {
        if (!(held_ & button)) return;
        held_ &= ~button;
        handle({Event::Release, button, at.first, at.second});
    }

    void handle(const Event& event) {
        trace_.push_back(event);
        const std::size_t before = messages_;
        // Only a press or release, a drag's move, Space and the turn key let a card go, so
        // only they may bring the rules' message; a hover, a carrying key or Esc never do.
        const bool mayJudge =
            event.kind == Event::Press || event.kind == Event::Release ||
            (event.kind == Event::Move && held_ != 0) ||
            (event.kind == Event::Key && (TableKey(event.button & 15) == TableKey::Space ||
                                          TableKey(event.button & 15) == TableKey::Turn));
        switch (event.kind) {
        case Event::Press:
            pointer_.pointerPressed(PointerButton(event.button), held_, event.x, event.y);
            break;
        case Event::Move:
            pointer_.pointerMoved(held_, event.x, event.y);
            break;
        case Event::Release:
            pointer_.pointerReleased(PointerButton(event.button), held_, event.x, event.y);
            break;
        case Event::Key:
            pointer_.keyPressed(TableKey(event.button & 15), event.button & 16);
            break;
        }
        if (const auto fault = invariants_.check()) fail(*fault);
        if (const auto fault = table_.pictureFault(tracker())) fail(*fault);
        if (messages_ > before && !mayJudge)
            fail("a message opened for an event that lets no card go");
    }

    [[noreturn]] void fail(const std::string& fault) {
        std::fprintf(stderr, "table fault after event %zu: %s\nevents:\n", trace_.size(),
                     fault.c_str());
        std::fprintf(stderr, "  at ratio %g\n", ratio_);
        for (const auto& e : trace_) {
            if (e.kind == Event::Key) {
                std::fprintf(stderr, "  key %d%s\n", e.button & 15, e.button & 16 ? " shift" : "");
                continue;
            }
            const char* what = e.kind == Event::Press  ? "press"
                               : e.kind == Event::Move ? "move"
                                                       : "release";
            std::fprintf(stderr, "  %s %d (%.9g, %.9g)\n", what, e.button, double(e.x),
                         double(e.y));
        }
        std::abort();
    }

    Reader& in_;
    const TableInvariants& invariants_;
    CellSurface& table_;
    double ratio_;
    TablePointer pointer_{MainMod::game()};
    std::vector<Event> trace_;
    Player::Point last_{tableWidth / 2, tableHeight / 2};
    int held_ = 0;
    std::size_t messages_ = 0;
};

void FuzzMessageBox::show(const std::string&, const std::string& title) {
    if (title == "YOU WIN") won = true;
    if (session) session->messageShown();
}

// How often a run reaches the win, printed when the fuzzer ends.
std::size_t runs = 0;
std::size_t wins = 0;
void printWins() {
    std::printf("wins: %zu in %zu runs (%.1f per 1000)\n", wins, runs,
                runs ? 1000.0 * double(wins) / double(runs) : 0.0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CellSurface table{tableWidth, tableHeight};
    static FuzzMessageBox box;
    static SeededRandom random;
    static const bool counting = [] { return std::atexit(printWins) == 0; }();
    (void)counting;
    installMessageBox(&box);
    installRandomSource(&random);

    Reader in(data, size);
    const auto cardSize = CardSize(in.byte() % 3);
    const std::int32_t backStyle = 1 + in.byte() % 4;
    const std::uint8_t face = in.byte();
    const auto faceDir = face & 1 ? FaceDir::Down : FaceDir::Up;
    const double ratio = std::array{1.0, 1.25, 1.5, 2.0}[(face >> 1) & 3];
    const auto dckType = DeckType(1 + in.byte() % 8);
    auto sortOrder = SortOrder(in.byte() % 6);
    const std::uint8_t layout = in.byte();
    const bool inPile = layout & 1;
    // A quarter of the inputs start a few cards from the win, so that the last drops, the win
    // and what follows it are played too. In one pile the lowest card must lie on top.
    const bool nearWin = (layout >> 1) % 4 == 1;
    const int cardsLeft = 1 + (layout >> 3) % 4;
    if (nearWin && inPile) sortOrder = SortOrder::RankSuitDescending;
    random.seed = 1 + in.byte();

    table.clear();
    MainMod::setUpGame(table, {cardSize, backStyle, faceDir, dckType, sortOrder, inPile});
    box.won = false;
    {
        const TableInvariants invariants;
        Session session(in, invariants, table, ratio);
        box.session = &session;
        if (const auto fault = invariants.check()) {
            std::fprintf(stderr, "table fault after set-up: %s\n", fault->c_str());
            std::abort();
        }
        if (nearWin) session.layAllBut(cardsLeft);
        session.play();
        box.session = nullptr;
    }
    ++runs;
    if (box.won) ++wins;
    MainMod::resetGame();
    return 0;
}
