// Drives a whole game through the table window's pointer, the mouse and the keys, with input
// chosen by the fuzzer, and stops at the first event after which something that must hold does
// not: support/TableDriver.h says what it looks at, and how the mouse's buttons and the
// message boxes behave.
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

#include "cards/Card.h"
#include "packs/CardPack.h"
#include "platform/RandomSource.h"
#include "shell/game/GameSetup.h"
#include "shell/game/GameState.h"
#include "shell/game/TablePointer.h"
#include "support/CellSurface.h"
#include "support/Player.h"
#include "support/TableDriver.h"
#include "support/TableInvariants.h"
#include "table/CardTracker.h"
#include "table/VisibleArea.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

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

// The input read as events for the driver.
class Session {
public:
    Session(Reader& in, TableDriver& driver) : in_(in), driver_(driver) {}

    void play() {
        while (!in_.empty() && driver_.trace().size() < maxEvents) {
            nextEvent();
            failOnFault();
        }
    }

    void failOnFault() const {
        if (!driver_.fault()) return;
        std::fprintf(stderr, "table fault %s\nevents:\n", driver_.fault()->c_str());
        driver_.printTrace(stderr);
        std::abort();
    }

private:
    CardTracker& tracker() { return *MainMod::tableTracker; }

    // Reads one event from the input and hands it to the table.
    void nextEvent() {
        const std::uint8_t kind = in_.byte();
        if (kind >= 192) {
            const int code = (kind & 15) % (int(TableKey::Turn) + 1);
            driver_.key(TableKey(code), kind & 16);
            return;
        }
        const Player::Point at = point();
        switch (kind % 8) {
        case 0:
        case 1:
            driver_.press(std::array{1, 1, 2, 4}[(kind >> 3) & 3], at);
            break;
        case 2:
        case 3:
        case 4:
            driver_.move(at);
            break;
        case 5:
        case 6:
            releaseHeld((kind >> 3) & 3, at);
            break;
        default: {
            const int button = std::array{1, 1, 2, 4}[(kind >> 4) & 3];
            for (int click = 0; click < ((kind & 8) ? 2 : 1); ++click) {
                driver_.press(button, at);
                driver_.release(button, at);
            }
            break;
        }
        }
    }

    void releaseHeld(int pick, Player::Point at) {
        int buttons[3];
        int count = 0;
        for (int button : {1, 2, 4})
            if (driver_.held() & button) buttons[count++] = button;
        if (count == 0) {
            driver_.move(at);
            return;
        }
        driver_.release(buttons[pick % count], at);
    }

    float twipsAt(long device) const { return driver_.twipsAt(device); }
    long deviceOf(float twips) const { return driver_.deviceOf(twips); }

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

    Reader& in_;
    TableDriver& driver_;
    Player::Point last_{tableWidth / 2, tableHeight / 2};
};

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
    static SeededRandom random;
    static const bool counting = [] { return std::atexit(printWins) == 0; }();
    (void)counting;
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
    {
        const TableInvariants invariants;
        if (const auto fault = invariants.check()) {
            std::fprintf(stderr, "table fault after set-up: %s\n", fault->c_str());
            std::abort();
        }
        TableDriver driver(invariants, table, ratio);
        Session session(in, driver);
        if (nearWin) driver.layAllBut(cardsLeft);
        session.failOnFault();
        session.play();
        ++runs;
        if (driver.won()) ++wins;
    }
    MainMod::resetGame();
    return 0;
}
