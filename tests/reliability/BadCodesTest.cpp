// Codes that no choice of the player produces: each is reported once, the object is left as
// the game defines, and whatever was built from it can still be drawn, named and played with.
// The sanitizer build runs these, so a read out of bounds fails them too.

#include "cards/Card.h"
#include "packs/CardPack.h"
#include "rules/PileAccepterSkellow.h"
#include "shell/game/GameSetup.h"
#include "shell/game/GameState.h"
#include "shell/game/TableEvents.h"
#include "support/CardNotation.h"
#include "support/CornerPiles.h"
#include "support/FixedRandom.h"
#include "support/MessageRecorder.h"
#include "support/Player.h"
#include "support/RecordingSurface.h"
#include "support/TableInvariants.h"
#include "table/CardTracker.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

namespace {

using Message = MessageRecorder::Message;

// Builds the full list expected, so one comparison checks the text, the title "Skellow" and the
// number of reports. Messages with another title have to be spelled out.
std::vector<Message> times(std::size_t n, const char* text) {
    return std::vector<Message>(n, Message{text, "Skellow"});
}

// The destructor body runs before the members are destroyed, so the global game is reset while the
// surface and tracker still exist. It also covers a test that an ASSERT ends early.
struct BadCodesTest : testing::Test {
    ~BadCodesTest() override { MainMod::resetGame(); }

    // A pack on the table's tracker, built from `type`.
    std::shared_ptr<CardPack> pack(DeckType type) {
        // Reads the member tracker at the time of the call, so a test that replaces the tracker
        // must do so before building its pack.
        auto p = std::make_shared<CardPack>();
        p->setTracker(tracker);
        p->init(CardSize::Small, FaceDir::Up, 1, type);
        return p;
    }

    MessageRecorder messages;
    RecordingSurface surface;
    // Has to stay below surface: members are built in the order declared and destroyed in reverse,
    // so the surface whose address is stored here outlives this member's hold on the tracker.
    std::shared_ptr<CardTracker> tracker = [this] {
        auto t = std::make_shared<CardTracker>();
        t->setPicture(&surface);
        return t;
    }();
};

// Each row gives a card a bad size, either as its first attributes or after a good size, and then
// takes it through placing, drawing, flipping, outlining and undrawing. A new card has no earlier
// dimensions to keep, so it stays 0 by 0.
TEST_F(BadCodesTest, ABadCardSizeKeepsTheOldDimensionsAndTheCardStillDraws) {
    struct Row {
        CardSize before; // none: a new card
        bool fresh;
        CardSize bad;
        int width, height;
    };
    for (const Row& row : {Row{CardSize::Small, true, CardSize{3}, 0, 0},
                           Row{CardSize::Small, true, CardSize{-1}, 0, 0},
                           Row{CardSize::Normal, false, CardSize{3}, 1233, 1918},
                           Row{CardSize::Medium, false, CardSize{-1}, 900, 1400}}) {
        SCOPED_TRACE(testing::Message() << code(row.bad) << (row.fresh ? " on a new card" : ""));
        messages.messages.clear();
        surface.ops.clear();
        Card c;
        c.setRankAndSuit(rank::queen, suit::heart);
        if (!row.fresh) c.setAttributes(&surface, row.before, FaceDir::Up, Visibility::Single, 1);
        c.setAttributes(&surface, row.bad, FaceDir::Down, Visibility::Single, 3);
        EXPECT_EQ(messages.messages, times(1, "Invalid card size!"));
        // The code itself is stored although the dimensions are not changed by it, so size() and
        // the card's real extent disagree from here on.
        EXPECT_EQ(c.size(), row.bad);

        // Far alignment puts the right edge at x. Edges are inclusive, so a width of 1233 gives x1
        // = 100 - 1233 + 1 = -1132, and a width of 0 gives x1 = 101, one past x2.
        c.setPosition(100, 200, Align::Far, Align::Centre);
        EXPECT_EQ(c.x2(), 100) << "placed by the kept width";
        EXPECT_EQ(c.x2() - c.x1() + 1, row.width);
        EXPECT_EQ(c.y2() - c.y1() + 1, row.height);
        c.draw();
        ASSERT_EQ(surface.ops.size(), 2u);
        EXPECT_EQ(surface.ops[0].key, "CardBack3") << "the back was looked up all the same";
        // For a picture the operation holds width and height in x2 and y2, not the far corner as a
        // fill does.
        EXPECT_EQ(surface.ops[0].x2, float(row.width));
        EXPECT_EQ(surface.ops[0].y2, float(row.height));
        c.flip();
        c.draw();
        // The first draw left operations 0 and 1, so index 2 is the first one of the draw after
        // the flip.
        EXPECT_EQ(surface.ops[2].key, "QueenHearts");
        c.drawOutline(colours::yellow, true);
        c.undraw();
        EXPECT_EQ(surface.ops.back().kind, Op::Fill);
        EXPECT_EQ(c.getStr(), "Queen of Hearts");
        EXPECT_EQ(messages.messages.size(), 1u) << "reported once, when it was given";
    }
}

TEST_F(BadCodesTest, APileOfABadCardSizeIsReportedOnceAndStillShowsItsCards) {
    for (CardSize bad : {CardSize{3}, CardSize{-1}}) {
        SCOPED_TRACE(code(bad));
        messages.messages.clear();
        // A new tracker for each code, set before pack() is called, so that the pile of the round
        // before is not on this table.
        tracker = std::make_shared<CardTracker>();
        tracker->setPicture(&surface);
        const auto deck = pack(DeckType::Deck24);
        deck->placeAsPile(500, 500);
        // placeAsPile puts the pile's own card last in the tracker, which is how the tests here
        // get hold of it.
        const auto pile = tracker->cards().back();
        // The pile card itself is given the bad size.
        pile->setAttributes(&surface, bad, FaceDir::Down, Visibility::Pile, 1);
        EXPECT_EQ(messages.messages, times(1, "Invalid card size!"));
        EXPECT_EQ(pile->getStr(), "Pile (Ace of Spades)");
        surface.ops.clear();
        pile->draw();
        ASSERT_FALSE(surface.ops.empty());
        EXPECT_EQ(surface.ops[0].key, "AceSpades");
        // Lifting from it and dropping back keeps every card.
        tracker->identifyCard(500, 500);
        // The drag follows the order press, move, release: the card under the point is identified
        // first, and the calls after it act on that current card.
        tracker->startCurCardMove(500, 500);
        tracker->moveCurCard(520, 520);
        tracker->endCurCardMove();
        std::size_t onTable = 0;
        for (const auto& c : tracker->cards())
            onTable += c->visible() == Visibility::Single;
        // The pile card has visibility Pile and is not counted. The sum holds whether the lifted
        // card went back into the pile or stayed on the table: 24 + 0 or 23 + 1.
        EXPECT_EQ(deck->numCards() + onTable, 24u);
    }
}

// The pack is new, so the refused type leaves it with no cards at all. Sorting, dealing, placing
// and pressing must then all cope with an empty pack without a second report.
TEST_F(BadCodesTest, ABadDeckTypeBuildsNothingAndThePackStillShowsAsAnEmptyPile) {
    for (DeckType bad : {DeckType{9}, DeckType{-1}}) {
        SCOPED_TRACE(code(bad));
        messages.messages.clear();
        auto p = std::make_shared<CardPack>();
        p->setTracker(tracker);
        p->init(CardSize::Medium, FaceDir::Up, 2, bad);
        EXPECT_EQ(messages.messages, times(1, "Invalid Deck Type!"));
        EXPECT_EQ(p->numCards(), 0);
        EXPECT_EQ(p->seeTopCard(), nullptr);
        // The size is taken over even though the type is refused; the empty pile drawn below gets
        // its 900 by 1400 from it.
        EXPECT_EQ(p->cardSize(), CardSize::Medium);
        p->sort(SortOrder::Shuffled);
        p->dealToTable(1300, 1000, 7644);
        EXPECT_TRUE(tracker->cards().empty());

        p->placeAsPile(1000, 1000);
        ASSERT_EQ(tracker->cards().size(), 1u);
        const auto pile = tracker->cards().back();
        EXPECT_EQ(pile->getStr(), "Pile (empty)");
        EXPECT_EQ(pile->x2() - pile->x1() + 1, 900);
        surface.ops.clear();
        pile->draw();
        ASSERT_FALSE(surface.ops.empty());
        // With inclusive edges the far corner is 1000 + 900 - 1 = 1899 across and 1000 + 1400 - 1
        // = 2399 down. The press at (1200, 1200) below is therefore inside the pile.
        EXPECT_EQ(surface.ops[0], Op(Op::Fill, 1000, 1000, 1899, 2399, colours::green));
        // Pressing on it starts no drag.
        TableEvents::pointerPressed(*tracker, PointerButton::Left, 1200, 1200);
        EXPECT_FALSE(tracker->moveInProg());
        EXPECT_EQ(tracker->cards().size(), 1u);
        EXPECT_EQ(messages.messages.size(), 1u);
        tracker = std::make_shared<CardTracker>();
        tracker->setPicture(&surface);
    }
}

// A second init with a bad type leaves the cards and their order as they were but still applies
// the other arguments, so size and back style change on every card held.
TEST_F(BadCodesTest, ABadDeckTypeOnTopOfCardsKeepsThemAll) {
    for (DeckType bad : {DeckType{9}, DeckType{-1}}) {
        SCOPED_TRACE(code(bad));
        messages.messages.clear();
        const auto p = pack(DeckType::Deck24);
        const auto before = notationsOf(p->cards());
        p->init(CardSize::Normal, FaceDir::Down, 4, bad);
        EXPECT_EQ(messages.messages, times(1, "Invalid Deck Type!"));
        EXPECT_EQ(notationsOf(p->cards()), before);
        for (const auto& c : p->cards()) {
            EXPECT_EQ(c->size(), CardSize::Normal) << "every card held is given the attributes";
            EXPECT_EQ(c->backStyle(), 4);
        }
    }
}

// Each row first sets a good type, or none, and then a refused one. The refused code is what
// dckType() returns, while the lowest rank stays that of the type before.
TEST_F(BadCodesTest, RulesGivenABadDeckTypeKeepTheirLowestRankAndNeverAnnounceAWin) {
    struct Row {
        DeckType before;
        DeckType bad;
        std::int32_t lowest;
        const char* lowestName;
    };
    for (const Row& row : {Row{DeckType::Empty, DeckType{9}, 0, "No Rank"},
                           Row{DeckType::Empty, DeckType{-1}, 0, "No Rank"},
                           Row{DeckType::Deck36, DeckType{9}, rank::six, "Six"},
                           Row{DeckType::Deck24, DeckType{-1}, rank::nine, "Nine"},
                           // The corner piles' own type holds no game.
                           Row{DeckType::Deck32, DeckType::Empty, rank::seven, "Seven"}}) {
        SCOPED_TRACE(testing::Message() << code(row.bad) << " after " << code(row.before));
        PileAccepterSkellow rules;
        // Empty in this column means that no type was set before, so the rules still have their
        // initial lowest rank, 0.
        if (row.before != DeckType::Empty) rules.setDckType(row.before);
        messages.messages.clear();
        rules.setDckType(row.bad);
        EXPECT_EQ(messages.messages, times(1, "Invalid Deck Type!"));
        EXPECT_EQ(rules.dckType(), row.bad);
        EXPECT_EQ(rules.lowestRank(), row.lowest);

        newCornerPiles([this] { return pack(DeckType::Empty); });
        MainMod::pileTopLeft->placeAsPile(0, 0);
        // A reference to a card the tracker owns, so the tracker may be replaced only once the row
        // is done with it.
        const Card& pile = *tracker->cards().back();

        // An empty pile still takes the kept lowest rank of any suit, and a joker.
        auto all = pack(DeckType::Double)->cards();
        // The double deck has 104 ordinary cards and no joker, so one is added by hand.
        all.push_back(card("JK"));
        for (const auto& c : all) {
            messages.messages.clear();
            const bool expected = c->joker() || c->rank() == row.lowest;
            EXPECT_EQ(rules.acceptCard(pile, *c), expected) << c->getStr();
            if (expected) {
                EXPECT_TRUE(messages.messages.empty()) << c->getStr();
            } else {
                // A refused move is titled "Invalid Move!" and not "Skellow", so times() does not
                // fit here.
                EXPECT_EQ(
                    messages.messages,
                    (std::vector<Message>{
                        {std::string("You must play the lowest ranking card, a ") + row.lowestName,
                         "Invalid Move!"}}));
            }
        }

        // Whatever the count on the piles, the last card of no game is ever announced.
        const auto more = pack(DeckType::Double);
        // The rules are asked before each card is added, so the piles are tried with 0 to 103
        // cards. That includes 23, 51, 53 and 103, one short of decks of 24, 52, 54 and 104. The
        // cards go to the top right pile, so the top left one stays empty and takes the joker each
        // time.
        for (const auto& c : more->cards()) {
            messages.messages.clear();
            EXPECT_TRUE(rules.acceptCard(pile, *card("JK")));
            EXPECT_TRUE(messages.messages.empty()) << "with " << MainMod::numPileCards();
            MainMod::pileTopRight->addCardToTop(c);
        }
        MainMod::resetGame();
        tracker = std::make_shared<CardTracker>();
        tracker->setPicture(&surface);
    }
}

// Tries both bad orders on each valid deck type, 1 to 8. The random source is made anew for each
// pair, so its counters start from zero.
TEST_F(BadCodesTest, ABadSortOrderLeavesEveryDeckAsItWasAndDrawsNoRandomNumber) {
    for (SortOrder bad : {SortOrder{6}, SortOrder{-1}}) {
        for (int type = 1; type <= 8; ++type) {
            SCOPED_TRACE(testing::Message() << code(bad) << " on deck type " << type);
            messages.messages.clear();
            FixedRandom random({0.5f});
            const auto p = pack(DeckType{type});
            // A copy of the list of pointers, so the comparison below asks for the same card
            // objects in the same order, not just equal cards.
            const auto before = p->cards();
            p->sort(bad);
            EXPECT_EQ(messages.messages, times(1, "Invalid pack sorting order!"));
            EXPECT_EQ(p->cards(), before);
            EXPECT_EQ(random.draws, 0u);
            EXPECT_EQ(random.reseeds, 0);
        }
    }
}

// A whole game set up with one bad code, then played at random through the window's
// handlers: nothing is lost, doubled or read out of bounds.
TEST_F(BadCodesTest, AGameSetUpWithABadCodeCanStillBePlayed) {
    // One game setup with a single bad code, the message it must cause, and the number of cards
    // the deck should end up with, which is 0 when the deck type is the bad code.
    struct Row {
        CardSize size;
        DeckType type;
        SortOrder order;
        const char* message;
        int deckCards;
    };
    const std::vector<Row> rows{
        {CardSize{3}, DeckType::Standard, SortOrder::Natural, "Invalid card size!", 52},
        {CardSize{-1}, DeckType::Deck24, SortOrder::Shuffled, "Invalid card size!", 24},
        {CardSize::Small, DeckType{9}, SortOrder::Natural, "Invalid Deck Type!", 0},
        {CardSize::Normal, DeckType{-1}, SortOrder::Shuffled, "Invalid Deck Type!", 0},
        {CardSize::Medium, DeckType::StandardWithJokers, SortOrder{6},
         "Invalid pack sorting order!", 54},
        {CardSize::Small, DeckType::Double, SortOrder{-1}, "Invalid pack sorting order!", 104},
    };
    // No drawing operation is checked here, and twelve games of 600 events would record a great
    // many.
    surface.recording = false;
    FixedRandom random({0.3f, 0.9f, 0.1f, 0.7f, 0.5f});
    // Raised before each game, so the twelve games use seeds 1 to 12: all play differently, yet a
    // failure comes back on the next run.
    std::uint32_t seed = 0;
    for (const Row& row : rows) {
        for (bool inPile : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << row.message << " size " << code(row.size) << " deck " << code(row.type)
                         << " order " << code(row.order) << (inPile ? " in pile" : ""));
            messages.messages.clear();
            MainMod::setUpGame(surface, {row.size, 2, FaceDir::Up, row.type, row.order, inPile});
            // A bad size is reported by every card given it: the deck's, and each pile card.
            // A bad deck type by the rules and by the deck.
            const std::size_t reports = row.size != CardSize::Small &&
                                                row.size != CardSize::Medium &&
                                                row.size != CardSize::Normal
                                            ? std::size_t(row.deckCards) + 4 + inPile
                                        : code(row.type) < 1 || code(row.type) > 8 ? 2
                                                                                   : 1;
            // For the 52 card deck with a bad size that makes 52 + 4 = 56 reports, or 57 when the
            // deck lies in a pile, which adds one more pile card.
            EXPECT_EQ(messages.messages, times(reports, row.message));

            // Made after the setup and before the first event, so that it starts from the complete
            // deck.
            const TableInvariants invariants;
            EXPECT_EQ(invariants.deckSize(), std::size_t(row.deckCards));
            // Refers to the tracker of the running game, so it must not be used after resetGame()
            // at the end of the round.
            auto& table = *MainMod::tableTracker;
            std::mt19937 pick(++seed);
            for (int event = 0; event < 600; ++event) {
                const auto& cards = table.cards();
                // Points run from -1000 to 9999 across and -1000 to 6999 down, so some have
                // negative coordinates. The remainder is made an int before the subtraction, as an
                // unsigned value would wrap round instead of going negative.
                Player::Point at{float(int(pick() % 11000) - 1000),
                                 float(int(pick() % 8000) - 1000)};
                // Two events in three aim at a card, since purely random points would often miss.
                // A card with no visible point is aimed at by its centre, where the event reaches
                // whatever covers it.
                if (pick() % 3 != 0) {
                    // The list must not be empty for the remainder to be defined; with a deck of 0
                    // cards the corner piles' cards are still there to pick from.
                    const auto& target = cards[pick() % cards.size()];
                    const auto visible = Player::visiblePointOf(table, *target);
                    at = visible ? *visible : Player::centreOf(*target);
                }
                // Moves are twice as likely as presses or releases. Nothing keeps the events in a
                // sensible order, so a release without a press, or a second press during a drag,
                // comes up as well.
                switch (pick() % 4) {
                case 0:
                    TableEvents::pointerPressed(table,
                                                std::array{PointerButton::Left,
                                                           PointerButton::Right,
                                                           PointerButton::Middle}[pick() % 3],
                                                at.first, at.second);
                    break;
                case 1:
                case 2:
                    TableEvents::pointerMoved(table, at.first, at.second);
                    break;
                default:
                    TableEvents::pointerReleased(table, at.first, at.second);
                    break;
                }
                const auto fault = invariants.check();
                // Checked after every event, so the number reported is that of the event that
                // broke the table. The ASSERT leaves the whole test, and the fixture's destructor
                // then resets the game.
                ASSERT_EQ(fault, std::nullopt) << "event " << event;
            }
            // Everything left can still be named and drawn.
            for (const auto& c : table.cards()) {
                // The 600th event may leave a drag unfinished, so naming and drawing are also
                // tried on a table in that state.
                EXPECT_FALSE(c->getStr().empty());
                c->draw();
                c->drawOutline(colours::blue, true);
            }
            MainMod::resetGame();
        }
    }
}

} // namespace
