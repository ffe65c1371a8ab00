/*
 * Plays games on the model without windows. MainMod::setUpGame deals onto a surface made for
 * tests, TableEvents takes the pointer's presses, moves and releases, and the outcome is read from
 * the tracker, the corner piles, the messages and the painted picture. The tests go from the
 * opening layout through whole games to refused drops, drags cut short, extra buttons and random
 * input. The tracker and the piles are global, so a game must be set up before tracker() is used,
 * and the fixture resets it afterwards.
 */
#include "cards/Card.h"
#include "packs/CardPack.h"
#include "platform/MessageBox.h"
#include "rules/PileAccepterSkellow.h"
#include "shell/game/GameSetup.h"
#include "shell/game/GameState.h"
#include "shell/game/TableEvents.h"
#include "support/CellSurface.h"
#include "support/MessageRecorder.h"
#include "support/Player.h"
#include "support/RecordingSurface.h"
#include "support/TableInvariants.h"
#include "table/CardTracker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <random>

namespace {

using Message = MessageRecorder::Message;

struct GameModelTest : testing::Test {
    ~GameModelTest() override { MainMod::resetGame(); }

    // Not the framework's own SetUp: it takes arguments and each test calls it by hand. Tests that
    // need to check the painted picture call MainMod::setUpGame with a CellSurface instead.
    void setUp(DeckType type, SortOrder order, bool inPile, CardSize size = CardSize::Normal) {
        MainMod::setUpGame(table, {size, 1, FaceDir::Up, type, order, inPile});
    }
    CardTracker& tracker() { return *MainMod::tableTracker; }

    // A drag as the window makes it: press, one move, release.
    void drag(Player::Point from, Player::Point to) {
        TableEvents::pointerPressed(tracker(), PointerButton::Left, from.first, from.second);
        TableEvents::pointerMoved(tracker(), to.first, to.second);
        TableEvents::pointerReleased(tracker(), to.first, to.second);
    }
    // The pile is chosen by suit alone, whether or not the rules will take the card, which is what
    // lets a test provoke a refusal. The caller gives the point to press, because a card inside a
    // pile is lifted by pressing the pile.
    void dragOntoItsPile(const Card& card, Player::Point from) {
        const auto pile = tracker().pileCardOf(*Player::cornerForSuit(card.suit()));
        drag(from, Player::centreOf(*pile));
    }

    MessageRecorder messages;
    RecordingSurface table{9015, 6015};
};

TEST_F(GameModelTest, SpreadSetUpDealsTheDeckThenPlacesFourEmptyCorners) {
    setUp(DeckType::Standard, SortOrder::Natural, false);
    const auto& cards = tracker().cards();
    // The 52 cards of the deck come first and the four corners after them, so cards[52] to
    // cards[55] are the piles.
    ASSERT_EQ(cards.size(), 56u);
    for (std::size_t i = 0; i < 52; ++i)
        EXPECT_EQ(cards[i]->visible(), Visibility::Single);
    EXPECT_EQ(cards[36]->y1(), 2000) << "36 cards in the first row at x2 = 7644";
    EXPECT_EQ(cards[35]->y1(), 1000);
    const std::vector<std::shared_ptr<CardPack>> corners{
        MainMod::pileTopLeft, MainMod::pileTopRight, MainMod::pileBottomLeft,
        MainMod::pileBottomRight};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(cards[52 + i]->visible(), Visibility::Pile);
        EXPECT_EQ(cards[52 + i]->pack(), corners[i]);
        EXPECT_EQ(corners[i]->accepter(), corners[0]->accepter()) << "one set of rules";
    }
    const auto rules = std::dynamic_pointer_cast<PileAccepterSkellow>(corners[0]->accepter());
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(rules->dckType(), DeckType::Standard);
    EXPECT_EQ(cards[52]->x1(), 0);
    EXPECT_EQ(cards[52]->y1(), 0);
    // The right and bottom corners are checked by their far edges, which follow from the table's
    // size: x2 is 9015 - 71 = 8944 and, below, y2 is 6015 - 71 = 5944.
    EXPECT_EQ(cards[53]->x2(), 9015 - 71);
    EXPECT_EQ(cards[53]->y1(), 0);
    EXPECT_EQ(cards[54]->x1(), 0);
    EXPECT_EQ(cards[54]->y2(), 6015 - 71);
    EXPECT_EQ(cards[55]->x2(), 9015 - 71);
    EXPECT_EQ(cards[55]->y2(), 6015 - 71);
    EXPECT_EQ(MainMod::numPileCards(), 0);
}

TEST_F(GameModelTest, InPileSetUpCentresTheDeckBelowTheCorners) {
    setUp(DeckType::Deck32, SortOrder::SuitRankAscending, true);
    const auto& cards = tracker().cards();
    // One pile card stands for the whole deck and four for the corners: 1 + 4 = 5.
    ASSERT_EQ(cards.size(), 5u);
    for (const auto& c : cards)
        EXPECT_EQ(c->visible(), Visibility::Pile);
    const auto& deck = cards[0]->pack();
    EXPECT_EQ(deck->numCards(), 32);
    // Unlike the corners, the deck's own pile has no rules attached.
    EXPECT_EQ(deck->accepter(), nullptr);
    EXPECT_EQ(deck->seeTopCard()->getStr(), "Ace of Spades");
    // The front of the list is the bottom of the pile; seeTopCard looks at the other end.
    EXPECT_EQ(deck->cards().front()->getStr(), "Seven of Diamonds");
    EXPECT_EQ(cards[0]->x1(), 3891) << "9015 / 2 - 1233 / 2 = 3891, rounded";
    EXPECT_EQ(cards[0]->y1(), 2048);
}

TEST_F(GameModelTest, ASpreadGamePlayedToTheWin) {
    setUp(DeckType::Deck24, SortOrder::Natural, false, CardSize::Small);
    // Made only after the deal: it is given no game, so it can only go by the one in place when it
    // is built.
    const TableInvariants invariants;
    // The natural order is already the order of play: Nines of every suit, then Tens...
    const auto deal = std::vector(tracker().cards().begin(), tracker().cards().begin() + 24);
    for (const auto& card : deal) {
        // Sought afresh for each card, because the cards of a row overlap and a press on a covered
        // part would pick up a neighbour.
        const auto from = Player::visiblePointOf(tracker(), *card);
        ASSERT_TRUE(from) << card->getStr();
        dragOntoItsPile(*card, *from);
        ASSERT_EQ(invariants.check(), std::nullopt);
    }
    EXPECT_EQ(MainMod::numPileCards(), 24);
    // Cards laid on a corner leave the tracker's list, so of 24 + 4 only the four pile cards
    // remain.
    EXPECT_EQ(tracker().cards().size(), 4u);
    EXPECT_EQ(messages.messages, (std::vector<Message>{{"CONGRATULATIONS!", "YOU WIN"}}));
    EXPECT_EQ(MainMod::pileBottomRight->seeTopCard()->getStr(), "Ace of Spades");
}

TEST_F(GameModelTest, AnInPileGamePlayedToTheWinFromTheDeckPile) {
    // Descending order puts the lowest card on top of the pile.
    setUp(DeckType::StandardWithJokers, SortOrder::RankSuitDescending, true);
    const TableInvariants invariants;
    // Kept by pointer rather than by index, because a drag can change the stacking order of the
    // list while the loop needs the same pile throughout.
    const auto deckPile = tracker().cards()[0];
    while (deckPile->pack()->numCards() > 0) {
        // Read anew on each turn, since the drag before took the old top away. A card refused by
        // its corner would show below as a count under 54.
        const auto top = deckPile->pack()->seeTopCard();
        dragOntoItsPile(*top, Player::centreOf(*deckPile));
        ASSERT_EQ(invariants.check(), std::nullopt);
    }
    EXPECT_EQ(MainMod::numPileCards(), 54);
    EXPECT_EQ(messages.messages, (std::vector<Message>{{"CONGRATULATIONS!", "YOU WIN"}}));
}

TEST_F(GameModelTest, ARefusedDropLeavesTheCardWhereItWasDropped) {
    setUp(DeckType::Standard, SortOrder::Natural, false);
    // In natural order the four Twos come first, one of each suit, so index 4 is the first Three.
    const auto threeOfDiamonds = tracker().cards()[4];
    const auto from = *Player::visiblePointOf(tracker(), *threeOfDiamonds);
    dragOntoItsPile(*threeOfDiamonds, from);
    EXPECT_EQ(
        messages.messages,
        (std::vector<Message>{{"You must play the lowest ranking card, a Two", "Invalid Move!"}}));
    EXPECT_EQ(tracker().curCard(), threeOfDiamonds);
    EXPECT_EQ(tracker().cards().back(), threeOfDiamonds) << "on top, over the pile";
    // The corner pile starts at 0 and is 1233 wide, so a left edge below 1233 means the card still
    // overlaps the pile and has not gone back to its row, which starts at 1300.
    EXPECT_LT(threeOfDiamonds->x1(), 1233);
}

// A quick flick off the table ends the drag before the card has moved: it stays where it
// lies, drawn over its neighbours, and must be on top for the label and the next press too.
TEST_F(GameModelTest, ACardFlickedOffTheTableIsOnTopWhereItIsDrawn) {
    setUp(DeckType::Standard, SortOrder::Natural, false);
    const auto two = tracker().cards()[0];
    ASSERT_EQ(two->getStr(), "Two of Diamonds");
    TableEvents::pointerPressed(tracker(), PointerButton::Left, 1350, 1500);
    TableEvents::pointerMoved(tracker(), -210, 1500);
    TableEvents::pointerReleased(tracker(), -210, 1500);
    EXPECT_EQ(two->x1(), 1300) << "dropped where it lay";
    EXPECT_EQ(tracker().cards().back().get(), two.get());
    // The move returns the name of the card under the pointer. The Two spans 1300 to 2533, so 2000
    // is well inside it, but the name is right only if the Two also lies above the neighbours it
    // overlaps.
    EXPECT_EQ(TableEvents::pointerMoved(tracker(), 2000, 1500), "Two of Diamonds");
    // The card moves by as much as the pointer does: from 2000 to 4000 is 2000, which takes its
    // left edge from 1300 to 3300.
    TableEvents::pointerPressed(tracker(), PointerButton::Left, 2000, 1500);
    TableEvents::pointerMoved(tracker(), 4000, 4000);
    TableEvents::pointerReleased(tracker(), 4000, 4000);
    EXPECT_EQ(two->x1(), 3300) << "the press drags the card the player sees";
}

// A card leaves a pile only through a left press on that pile, whatever other buttons do while
// a drag goes on.
TEST_F(GameModelTest, AnotherButtonPressedDuringADragLiftsNoPileCard) {
    setUp(DeckType::Standard, SortOrder::Natural, false);
    const auto two = tracker().cards()[0];
    dragOntoItsPile(*two, {1350, 1500});
    ASSERT_EQ(MainMod::pileTopLeft->seeTopCard(), two);
    const auto pile = tracker().pileCardOf(*MainMod::pileTopLeft);
    const auto [pileX, pileY] = Player::centreOf(*pile);
    // A laid card belongs to its pile and is no longer in the tracker's list. Checking both places
    // catches a card that was lifted off as well as one that now exists twice.
    auto onItsPile = [&] {
        return MainMod::pileTopLeft->numCards() == 1 && MainMod::pileTopLeft->seeTopCard() == two &&
               std::count(tracker().cards().begin(), tracker().cards().end(), two) == 0;
    };
    for (const auto button : {PointerButton::Middle, PointerButton::Right}) {
        SCOPED_TRACE(int(button));
        // The drop is judged beyond the margin and the drag goes on.
        TableEvents::pointerPressed(tracker(), PointerButton::Left, 1500, 1500);
        TableEvents::pointerMoved(tracker(), 9000, 1500);
        // The other button goes down on the pile while the left drag is still under way. Had this
        // press lifted the laid card, the pile would no longer hold it at the check after the next
        // move.
        TableEvents::pointerPressed(tracker(), button, pileX, pileY);
        TableEvents::pointerMoved(tracker(), pileX + 500, pileY + 500);
        EXPECT_TRUE(onItsPile());
        TableEvents::pointerMoved(tracker(), 5000, 4000);
        TableEvents::pointerReleased(tracker(), 5000, 4000);
        EXPECT_TRUE(onItsPile());
        // The drag must be over here, so that the second button starts with no move in progress.
        EXPECT_FALSE(tracker().moveInProg());
    }
}

// The rules speak before the drop is painted: their message opens over the cards as they lie,
// the dropped card on top where it was let go, not over the drag's outlines.
TEST_F(GameModelTest, TheRulesMessagesOpenOverTheCardsAsTheyLie) {
    // Takes the place of the fixture's recorder and inspects the picture inside show(), while the
    // message is open; a check after the drag would see only the finished painting. Faults are
    // kept as text and compared at the end of the test.
    struct Inspector final : MessageBox {
        explicit Inspector(CellSurface& cells) : cells(cells) { installMessageBox(this); }
        ~Inspector() override { installMessageBox(nullptr); }
        void show(const std::string&, const std::string& title) override {
            const auto fault = cells.pictureFault(*MainMod::tableTracker, true);
            seen.push_back(title + ": " + fault.value_or("as the cards lie"));
        }
        CellSurface& cells;
        std::vector<std::string> seen;
    };
    CellSurface cells;
    // Declared after the surface it refers to, so that it is destroyed first.
    Inspector box(cells);
    MainMod::setUpGame(
        cells, {CardSize::Small, 1, FaceDir::Up, DeckType::Deck24, SortOrder::Natural, false});
    const auto deal = std::vector(tracker().cards().begin(), tracker().cards().begin() + 24);
    // A Ten on the Nine of Diamonds' empty pile is refused; then the game is played to the win.
    dragOntoItsPile(*deal[4], *Player::visiblePointOf(tracker(), *deal[4]));
    EXPECT_EQ(cells.pictureFault(tracker()), std::nullopt);
    // The refused Ten, deal[4], is played again in its turn from wherever it was dropped, because
    // its visible point is looked up just before the drag.
    for (const auto& card : deal) {
        dragOntoItsPile(*card, *Player::visiblePointOf(tracker(), *card));
        ASSERT_EQ(cells.pictureFault(tracker()), std::nullopt) << card->getStr();
    }
    // The 25 drags give just two messages: one for the early Ten and one for the win.
    EXPECT_EQ(box.seen, (std::vector<std::string>{"Invalid Move!: as the cards lie",
                                                  "YOU WIN: as the cards lie"}));
}

// Random input over every deck type, layout and order: after every event no card is lost or
// doubled, every corner pile is legal, the current card is where its index says, and, with no
// drag in progress, each point of the table shows the card a press there finds.
TEST_F(GameModelTest, NoInputSequenceLosesACard) {
    // Text that is not a number makes atoi return 0. No event is then played, and the check on
    // laid cards at the end fails instead of the test passing idly.
    const char* configured = std::getenv("SKELLOW_PROPERTY_EVENTS");
    const int eventsPerGame = configured ? std::atoi(configured) : 400;
    CellSurface cells;
    std::size_t laid = 0;
    // The 48 seeds pair each of the 8 deck types with each of the 6 orders once. Seed 13, for
    // example, gives type 1 + 13 % 8 = 6, order 13 / 8 % 6 = 1, a spread layout since 13 is odd,
    // and size 13 % 3 = 1.
    for (std::uint32_t seed = 1; seed <= 48; ++seed) {
        std::mt19937 random(seed);
        const auto type = DeckType(1 + int(seed % 8));
        const auto order = SortOrder(int(seed / 8) % 6);
        const bool inPile = seed % 2 == 0;
        const auto size = CardSize(int(seed % 3));
        cells.clear(); // a new table for each game
        MainMod::setUpGame(cells, {size, 1, FaceDir::Up, type, order, inPile});
        const TableInvariants invariants;
        // Takes the engine's output directly: the standard fixes that sequence for a given seed,
        // but not the results of its distributions, so a reported seed and event can be replayed
        // elsewhere. n must not be 0.
        auto pick = [&](int n) { return int(random() % std::uint32_t(n)); };
        // x runs from -2000 to 10999 and y from -2000 to 7999, so negative positions occur too.
        auto anywhere = [&]() -> Player::Point {
            return {float(pick(13000) - 2000), float(pick(10000) - 2000)};
        };
        // Mostly aim at cards and piles, so that cards really travel.
        auto target = [&]() -> Player::Point {
            const auto& cards = tracker().cards();
            // One target in four is a random point. The check for an empty list also keeps pick
            // from dividing by zero on the next line.
            if (pick(4) == 0 || cards.empty()) return anywhere();
            const auto& c = cards[std::size_t(pick(int(cards.size())))];
            const auto visible = Player::visiblePointOf(tracker(), *c);
            // A card that is wholly covered has no visible point; its centre is used, and the
            // press then finds whatever lies above it.
            return visible ? *visible : Player::centreOf(*c);
        };
        for (int event = 0; event < eventsPerGame; ++event) {
            const auto [x, y] = target();
            // Presses, moves and releases each get a third of the events, in no set order, so
            // moves and releases without a press are tried, and so are presses during a drag. Half
            // of the presses use the left button.
            switch (pick(6)) {
            case 0:
            case 1:
                TableEvents::pointerPressed(tracker(),
                                            std::array{PointerButton::Left, PointerButton::Left,
                                                       PointerButton::Right,
                                                       PointerButton::Middle}[std::size_t(pick(4))],
                                            x, y);
                break;
            case 2:
            case 3:
                TableEvents::pointerMoved(tracker(), x, y);
                break;
            default:
                TableEvents::pointerReleased(tracker(), x, y);
                break;
            }
            const auto fault = invariants.check();
            ASSERT_EQ(fault, std::nullopt) << "seed " << seed << " event " << event;
            const auto misdrawn = cells.pictureFault(tracker());
            ASSERT_EQ(misdrawn, std::nullopt) << "seed " << seed << " event " << event;
        }
        // Counted before the reset, which lets go of the corner piles.
        laid += std::size_t(MainMod::numPileCards());
        MainMod::resetGame();
    }
    EXPECT_GT(laid, 0u) << "the random player must really lay cards on the corner piles";
    messages.messages.clear();
}

} // namespace
