// Tries every sequence of table events up to a depth, from a few starting positions, and looks
// after each event for what must not happen (support/TableDriver.h says what it looks at).
// The events are those a player can give the table: its keys (the arrows with and without
// Shift, 1 to 4, Home, End, Space, Esc, F), a press or release of each mouse button where the
// mouse is, and moves of the mouse to the points that matter: the device pixels at each card's
// corners and just inside and outside its edges, the middle of each pile, the table's edges,
// its drag margin, and beyond. A state of the table reached before, by as few events or fewer,
// is not explored again: two states are the same when the cards, the piles, the picture, the
// tracker, the keyboard pointer, the mouse and its buttons all are.
//
//     table_explorer [--depth N] [START...]
//
// The starts, each at device pixel ratio 1 and 1.5 (named like spread24@1.5): a 24-card deck
// spread (spread24), the same in one pile (pile24), the spread with all but one or two cards
// on the corner piles (nearwin1, nearwin2), and two standard decks spread (double). Prints for
// each start the states found at each depth, the time, and the shortest sequence that shows
// each kind of fault found. Exits 1 when it found any, 2 on a bad argument.

#include "cards/Card.h"
#include "packs/CardPack.h"
#include "shell/game/GameSetup.h"
#include "shell/game/GameState.h"
#include "shell/game/TablePointer.h"
#include "support/CellSurface.h"
#include "support/Player.h"
#include "support/TableDriver.h"
#include "support/TableInvariants.h"
#include "table/CardTracker.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr float tableWidth = 9015;
constexpr float tableHeight = 6015;

struct Start {
    std::string name;
    DeckType deck;
    bool inPile;
    int cardsLeft; // 0: as dealt; else all but these laid on the corner piles
    double ratio;
};

std::vector<Start> starts() {
    std::vector<Start> all;
    for (const double ratio : {1.0, 1.5}) {
        const std::string at = ratio == 1.0 ? "@1" : "@1.5";
        all.push_back({"spread24" + at, DeckType::Deck24, false, 0, ratio});
        all.push_back({"pile24" + at, DeckType::Deck24, true, 0, ratio});
        all.push_back({"nearwin1" + at, DeckType::Deck24, false, 1, ratio});
        all.push_back({"nearwin2" + at, DeckType::Deck24, false, 2, ratio});
        all.push_back({"double" + at, DeckType::Double, false, 0, ratio});
    }
    return all;
}

// 128 bits of a state: two digests of the same numbers, mixed differently.
struct Key {
    std::uint64_t a, b;
    bool operator==(const Key&) const = default;
};

// The states seen, in an open table of keys: half a million states take 16 MiB.
class KeySet {
public:
    // Whether the key is new; it is kept.
    bool insert(const Key& key) {
        if (2 * (count_ + 1) > slots_.size()) grow();
        if (place(slots_, key)) {
            ++count_;
            return true;
        }
        return false;
    }
    std::size_t size() const { return count_; }

private:
    // The key with both halves zero marks an empty slot; a state whose digest is that is
    // taken for another one.
    static bool place(std::vector<Key>& slots, Key key) {
        if (key == Key{0, 0}) key.b = 1;
        const std::size_t mask = slots.size() - 1;
        for (std::size_t at = std::size_t(key.a) & mask;; at = (at + 1) & mask) {
            if (slots[at] == key) return false;
            if (slots[at] == Key{0, 0}) {
                slots[at] = key;
                return true;
            }
        }
    }
    void grow() {
        std::vector<Key> bigger(std::max<std::size_t>(1024, slots_.size() * 2), Key{0, 0});
        for (const Key& key : slots_)
            if (!(key == Key{0, 0})) place(bigger, key);
        slots_.swap(bigger);
    }

    std::vector<Key> slots_;
    std::size_t count_ = 0;
};

class Digest {
public:
    void add(std::uint64_t v) {
        a_ = (a_ ^ v) * 0x100000001b3u;
        a_ ^= a_ >> 29;
        b_ += v * 0x9e3779b97f4a7c15u;
        b_ = (b_ << 23 | b_ >> 41) * 0xff51afd7ed558ccdu;
    }
    void add(float f) {
        std::uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        add(std::uint64_t(bits));
    }
    void add(int v) { add(std::uint64_t(std::uint32_t(v))); }
    Key key() const { return {a_, b_}; }

private:
    std::uint64_t a_ = 0xcbf29ce484222325u;
    std::uint64_t b_ = 0x84222325cbf29ce4u;
};

// One game under exploration: everything an event can change, kept and put back.
class Game {
public:
    Game(const Start& start, CellSurface& table)
        : table_(table), driver_(std::make_unique<TableDriver>(invariants_, table, start.ratio)) {
        if (start.cardsLeft > 0) driver_->layAllBut(start.cardsLeft);
        startEvents_ = driver_->trace().size();
        for (const auto& card : MainMod::tableTracker->cards()) {
            note(card);
            if (card->visible() == Visibility::Pile) {
                packs_.push_back(card->pack());
                for (const auto& inPack : card->pack()->cards())
                    note(inPack);
            }
        }
    }

    TableDriver& driver() { return *driver_; }
    std::size_t startEvents() const { return startEvents_; }
    Player::Point mouse() const { return mouse_; }

    struct Saved {
        std::vector<Card> cards;
        std::vector<CardPack> packs;
        CardTracker tracker;
        CellSurface::Shown picture;
        TableDriver::Saved driver;
        Player::Point mouse;
    };

    Saved save() {
        Saved saved{{}, {}, *MainMod::tableTracker, table_.shown(), driver_->save(), mouse_};
        saved.cards.reserve(cards_.size());
        for (const auto& card : cards_)
            saved.cards.push_back(*card);
        for (const auto& pack : packs_)
            saved.packs.push_back(*pack);
        return saved;
    }

    void restore(const Saved& saved) {
        for (std::size_t k = 0; k < cards_.size(); ++k)
            *cards_[k] = saved.cards[k];
        for (std::size_t k = 0; k < packs_.size(); ++k)
            *packs_[k] = saved.packs[k];
        *MainMod::tableTracker = saved.tracker;
        table_.show(saved.picture);
        driver_->restore(saved.driver);
        mouse_ = saved.mouse;
    }

    void apply(const TableDriver::Event& event) {
        if (event.kind == TableDriver::Event::Move) mouse_ = {event.x, event.y};
        driver_->replay(event);
    }

    // Every event a player can give the table now.
    std::vector<TableDriver::Event> alphabet() const {
        using Event = TableDriver::Event;
        std::vector<Event> events;
        for (int key = 0; key <= int(TableKey::Turn); ++key) {
            events.push_back({Event::Key, key, 0, 0});
            if (TableKey(key) <= TableKey::Down) events.push_back({Event::Key, key | 16, 0, 0});
        }
        for (const int button : {1, 2, 4}) {
            const auto kind = driver_->held() & button ? Event::Release : Event::Press;
            events.push_back({kind, button, mouse_.first, mouse_.second});
        }
        std::vector<Player::Point> points;
        for (const auto& card : MainMod::tableTracker->cards())
            pointsOf(*card, points);
        tablePoints(points);
        std::sort(points.begin(), points.end());
        points.erase(std::unique(points.begin(), points.end()), points.end());
        for (const auto& [x, y] : points)
            events.push_back({Event::Move, 0, x, y});
        return events;
    }

    Key key() {
        const auto& tracker = *MainMod::tableTracker;
        Digest d;
        for (const auto& card : cards_) {
            d.add(card->x1());
            d.add(card->y1());
            d.add(card->x2());
            d.add(card->y2());
            d.add(int(card->faceDir()));
            d.add(int(card->visible()));
        }
        d.add(int(tracker.cards().size()));
        for (const auto& card : tracker.cards())
            d.add(index(card.get()));
        for (const auto& pack : packs_) {
            d.add(int(pack->cards().size()));
            for (const auto& card : pack->cards())
                d.add(index(card.get()));
        }
        d.add(int(tracker.curIndex()));
        d.add(int(tracker.moveInProg()));
        const auto& pointer = driver_->pointer();
        d.add(pointer.position().x);
        d.add(pointer.position().y);
        if (tracker.moveInProg()) {
            d.add(tracker.grip().first);
            d.add(tracker.grip().second);
            const auto& carry = pointer.carried();
            d.add(int(carry.hand));
            d.add(carry.pickedUpAt.x);
            d.add(carry.pickedUpAt.y);
            d.add(int(carry.pickedUpPosition));
            d.add(index(carry.pickedUpFrom.get()));
            d.add(int(driver_->keysCarry()));
        }
        d.add(driver_->held());
        d.add(mouse_.first);
        d.add(mouse_.second);
        // With no drag the picture has been found to be the cards', which the numbers above
        // say; during one it need not be.
        if (tracker.moveInProg()) d.add(table_.digest());
        return d.key();
    }

private:
    void note(const std::shared_ptr<Card>& card) {
        indices_[card.get()] = int(cards_.size());
        cards_.push_back(card);
    }
    int index(const Card* card) const {
        if (!card) return -1;
        const auto found = indices_.find(card);
        return found == indices_.end() ? -2 : found->second;
    }

    float at(long device) const { return driver_->twipsAt(device); }
    long device(float twips) const { return driver_->deviceOf(twips); }

    // The device pixels at the card's corners and just inside and outside its edges, and the
    // middle of a pile.
    void pointsOf(const Card& card, std::vector<Player::Point>& points) const {
        if (!card.isShown()) return;
        const long left = device(float(card.x1()));
        const long right = device(float(card.x2()) + twipsPerPixel) - 1;
        const long top = device(float(card.y1()));
        const long bottom = device(float(card.y2()) + twipsPerPixel) - 1;
        for (const long x : {left - 1, left, right, right + 1})
            for (const long y : {top - 1, top, bottom, bottom + 1})
                points.push_back({at(x), at(y)});
        if (card.visible() == Visibility::Pile) {
            const auto [x, y] = Player::centreOf(card);
            points.push_back({at(device(x)), at(device(y))});
        }
    }

    // The table's edges, its drag margin and beyond, across its middle, and its far corners.
    void tablePoints(std::vector<Player::Point>& points) const {
        auto lines = [this](float extent) {
            const long end = device(extent);
            const long margin = device(extent - CardTracker::dragMargin);
            return std::array<long, 9>{-3000,      -1,      0,   margin - 1, margin,
                                       margin + 1, end - 1, end, end + 3000};
        };
        const long midX = device(tableWidth / 2), midY = device(tableHeight / 2);
        const auto across = lines(tableWidth), down = lines(tableHeight);
        for (const long x : across)
            points.push_back({at(x), at(midY)});
        for (const long y : down)
            points.push_back({at(midX), at(y)});
        for (const long x : {across[1], across[4], across[7]})
            for (const long y : {down[1], down[4], down[7]})
                points.push_back({at(x), at(y)});
    }

    CellSurface& table_;
    // The census of the game as set up, taken before the driver plays it.
    const TableInvariants invariants_;
    std::unique_ptr<TableDriver> driver_;
    std::size_t startEvents_ = 0;
    // At a device pixel in the middle of the table.
    Player::Point mouse_{driver_->twipsAt(driver_->deviceOf(tableWidth / 2)),
                         driver_->twipsAt(driver_->deviceOf(tableHeight / 2))};
    std::vector<std::shared_ptr<Card>> cards_;
    std::vector<std::shared_ptr<CardPack>> packs_;
    std::unordered_map<const Card*, int> indices_;
};

struct Found {
    std::string fault;
    std::vector<TableDriver::Event> events;
};

// Breadth first, so that the first sequence found for a fault is a shortest one. Each level
// keeps, for each new state, the state before it on the level above and the event between.
bool explore(const Start& start, int depth) {
    const auto began = std::chrono::steady_clock::now();
    CellSurface table{tableWidth, tableHeight};
    MainMod::setUpGame(
        table, {CardSize::Normal, 1, FaceDir::Up, start.deck, SortOrder::Natural, start.inPile});
    bool ok = true;
    {
        Game game(start, table);
        if (game.driver().fault()) {
            std::printf("%s: fault while setting up: %s\n", start.name.c_str(),
                        game.driver().fault()->c_str());
            MainMod::resetGame();
            return false;
        }
        const Game::Saved origin = game.save();

        struct Step {
            std::uint32_t parent;
            TableDriver::Event event;
        };
        std::vector<std::vector<Step>> levels(1, std::vector<Step>(1));
        KeySet seen;
        seen.insert(game.key());
        std::map<std::string, Found> faults;
        std::size_t tried = 0;
        int reached = 0;

        auto pathTo = [&](std::size_t level, std::uint32_t at) {
            std::vector<TableDriver::Event> path(level);
            for (std::size_t l = level; l > 0; --l) {
                path[l - 1] = levels[l][at].event;
                at = levels[l][at].parent;
            }
            return path;
        };

        std::printf("%s: depth 0, 1 state\n", start.name.c_str());
        for (int level = 1; level <= depth; ++level) {
            std::vector<Step> next;
            const std::size_t before = seen.size();
            const auto& above = levels.back();
            auto lastSaid = std::chrono::steady_clock::now();
            for (std::uint32_t k = 0; k < above.size(); ++k) {
                // A long level says how far it has gone, once a minute.
                if (k % 256 == 0 &&
                    std::chrono::steady_clock::now() - lastSaid > std::chrono::minutes(1)) {
                    lastSaid = std::chrono::steady_clock::now();
                    std::printf(
                        "%s: depth %d, %.0f%% of the states above explored, %zu states, %.0f s\n",
                        start.name.c_str(), level, 100.0 * k / double(above.size()), seen.size(),
                        std::chrono::duration<double>(lastSaid - began).count());
                    std::fflush(stdout);
                }
                game.restore(origin);
                for (const auto& event : pathTo(levels.size() - 1, k))
                    game.apply(event);
                const Game::Saved parent = game.save();
                const auto events = game.alphabet();
                for (const auto& event : events) {
                    game.restore(parent);
                    game.apply(event);
                    ++tried;
                    if (const auto& fault = game.driver().fault()) {
                        const std::string& kind = game.driver().faultKind();
                        if (!faults.count(kind)) {
                            auto path = pathTo(levels.size() - 1, k);
                            path.push_back(event);
                            faults[kind] = {*fault, path};
                        }
                        continue;
                    }
                    // The last level's states are only counted: none is explored further.
                    if (seen.insert(game.key()) && level < depth) next.push_back({k, event});
                }
            }
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
            std::printf("%s: depth %d, %zu states in all, %zu new, %zu events tried, %.1f s\n",
                        start.name.c_str(), level, seen.size(), seen.size() - before, tried,
                        seconds);
            std::fflush(stdout);
            reached = level;
            if (next.empty()) break;
            levels.push_back(std::move(next));
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        std::printf("%s: depth %d reached, %zu states, %zu events tried, %.1f s, %zu kinds of "
                    "fault\n",
                    start.name.c_str(), reached, seen.size(), tried, seconds, faults.size());
        for (const auto& [kind, found] : faults) {
            ok = false;
            std::printf("%s: FAULT %s\n", start.name.c_str(), found.fault.c_str());
            std::printf("  at ratio %g, from the start:\n", start.ratio);
            for (const auto& event : found.events)
                std::printf("  %s\n", TableDriver::describe(event).c_str());
        }
    }
    MainMod::resetGame();
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    int depth = 3;
    std::vector<Start> chosen;
    const auto all = starts();
    for (int k = 1; k < argc; ++k) {
        const std::string arg = argv[k];
        if (arg == "--depth" && k + 1 < argc) {
            depth = std::atoi(argv[++k]);
            continue;
        }
        const auto found = std::find_if(all.begin(), all.end(), [&](const Start& s) {
            return s.name == arg || s.name.substr(0, s.name.find('@')) == arg;
        });
        if (found == all.end()) {
            std::fprintf(stderr, "table_explorer: unknown start or option: %s\n", arg.c_str());
            std::fprintf(stderr, "usage: table_explorer [--depth N] [START...]; the starts:");
            for (const auto& s : all)
                std::fprintf(stderr, " %s", s.name.c_str());
            std::fprintf(stderr, "\n");
            return 2;
        }
        for (const auto& s : all)
            if (s.name == arg || s.name.substr(0, s.name.find('@')) == arg) chosen.push_back(s);
    }
    if (chosen.empty()) chosen = all;
    bool ok = true;
    for (const auto& start : chosen)
        ok = explore(start, depth) && ok;
    return ok ? 0 : 1;
}
