#include "cards/Card.h"
#include "packs/CardPack.h"
#include "rules/PileAccepter.h"
#include "shell/game/TableEvents.h"
#include "support/CardNotation.h"
#include "support/RecordingSurface.h"
#include "table/CardTracker.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Rules that answer as told and remember what they were asked.
struct ScriptedAccepter final : PileAccepter {
    bool acceptCard(const Card& pileCard, const Card& crd) override {
        asked.emplace_back(&pileCard, &crd);
        if (during) during();
        return answer;
    }
    bool answer = true;
    std::function<void()> during;
    std::vector<std::pair<const Card*, const Card*>> asked;
};

struct CardDraggingTest : testing::Test {
    CardDraggingTest() { tracker->setPicture(&surface); }

    // A small card (729 x 1134), face up, at the point.
    std::shared_ptr<Card> add(const char* notation, float x, float y) {
        const auto c = card(notation);
        tracker->addCard(c->rank(), c->suit(), x, y, CardSize::Small, FaceDir::Up, 1);
        return tracker->cards().back();
    }
    std::shared_ptr<Card> addPile(float x, float y, std::shared_ptr<PileAccepter> rules,
                                  std::initializer_list<const char*> held = {}) {
        auto pack = std::make_shared<CardPack>();
        pack->setTracker(tracker);
        pack->setAccepter(std::move(rules));
        pack->init(CardSize::Small, FaceDir::Up, 1, DeckType::Empty);
        for (const char* n : held) {
            auto c = card(n);
            c->setAttributes(&surface, CardSize::Small, FaceDir::Up, Visibility::Single, 1);
            pack->addCardToTop(c);
        }
        pack->placeAsPile(x, y);
        return tracker->cards().back();
    }
    // The left button at the table, as the window hands it to the game.
    void press(float x, float y) {
        TableEvents::pointerPressed(*tracker, PointerButton::Left, x, y);
    }
    void move(float x, float y) { TableEvents::pointerMoved(*tracker, x, y); }
    void release(float x, float y) { TableEvents::pointerReleased(*tracker, x, y); }
    std::vector<std::string> drawnKeys() const {
        std::vector<std::string> keys;
        for (const Op& op : surface.ops)
            if (op.kind == Op::Picture) keys.push_back(op.key);
        return keys;
    }

    RecordingSurface surface{9015, 6015};
    std::shared_ptr<CardTracker> tracker = std::make_shared<CardTracker>();
    std::shared_ptr<ScriptedAccepter> rules = std::make_shared<ScriptedAccepter>();
};

TEST_F(CardDraggingTest, AMoveErasesTheCardOutlinesTheOthersAndKeepsTheGrip) {
    add("2D", 0, 0);       // under the dragged card's old place
    add("3D", 5000, 3000); // far away
    const auto dragged = add("4D", 300, 300);
    press(400, 500);
    ASSERT_TRUE(tracker->moveInProg());
    surface.ops.clear();
    move(2400, 2500);
    const std::vector<Op> expected{
        {Op::Fill, 300, 300, 1028, 1433, RecordingSurface::back},
        {Op::Fill, 0, 0, 728, 1133, colours::yellow},
        {Op::Frame, 0, 0, 728, 1133, colours::black},
        {Op::Circle, 364.5f, 567, 100, 0, colours::red},
        {Op::Fill, 5000, 3000, 5728, 4133, colours::blue},
        {Op::Picture, 2300, 2300, 729, 1134, 0, "FourDiamonds"},
        {Op::Frame, 2300, 2300, 3028, 3433, RecordingSurface::fore},
    };
    EXPECT_EQ(surface.ops, expected);
    EXPECT_TRUE(tracker->moveInProg()) << "the window restarts the move at once";
    EXPECT_EQ(tracker->curCard(), dragged);
    EXPECT_EQ(tracker->curIndex(), 3);
}

TEST_F(CardDraggingTest, TheCardStopsAtTheMarginAndIsDroppedWhereItLay) {
    struct Row {
        float x, y;
        bool follows;
    };
    for (const Row& row : {Row{9015 - 71, 100, true}, Row{9015 - 70, 100, false}, Row{0, 100, true},
                           Row{-0.5f, 100, false}, Row{100, 6015 - 71, true},
                           Row{100, 6015 - 70, false}, Row{100, 0, true}, Row{100, -1, false}}) {
        tracker = std::make_shared<CardTracker>();
        tracker->setPicture(&surface);
        const auto c = add("9S", 3000, 3000);
        press(3000, 3000);
        // The tracker's own step of a move, without the window's restart after it.
        tracker->moveCurCard(row.x, row.y);
        if (row.follows) {
            EXPECT_EQ(c->x1(), std::int32_t(row.x)) << row.x << "," << row.y;
            EXPECT_EQ(c->y1(), std::int32_t(row.y)) << row.x << "," << row.y;
        } else {
            EXPECT_EQ(c->x1(), 3000) << row.x << "," << row.y;
            EXPECT_EQ(c->y1(), 3000) << row.x << "," << row.y;
        }
        EXPECT_FALSE(tracker->moveInProg());
    }
}

TEST_F(CardDraggingTest, ADropOnOpenTableRepaintsAllAndTheCardOnceMore) {
    add("2D", 0, 0);
    add("3D", 4000, 0);
    press(4100, 100);
    surface.ops.clear();
    tracker->endCurCardMove();
    EXPECT_EQ(drawnKeys(),
              (std::vector<std::string>{"TwoDiamonds", "ThreeDiamonds", "ThreeDiamonds"}));
    EXPECT_EQ(notationOf(*tracker->curCard()), "3D");
    EXPECT_FALSE(tracker->moveInProg());
}

TEST_F(CardDraggingTest, TheNearerPileWinsAndATieGoesToTheLowerOne) {
    const auto left = addPile(0, 0, rules);
    const auto right = addPile(1000, 0, rules); // 1000..1728
    const auto c = add("2D", 3000, 3000);
    struct Row {
        float x;
        std::shared_ptr<Card> pile;
    };
    // Piles 0..728 and 1000..1728; the card is 729 wide.
    for (const Row& row : {Row{100, left}, Row{800, right}, Row{500, left}}) {
        rules->asked.clear();
        tracker->identifyCard(3000, 3000);
        c->setPosition(row.x, 0);
        tracker->endCurCardMove();
        ASSERT_EQ(rules->asked.size(), 1u) << row.x;
        EXPECT_EQ(rules->asked[0].first, row.pile.get()) << row.x;
        EXPECT_EQ(rules->asked[0].second, c.get());
        // Take it back off for the next row.
        const auto& pack = row.pile->pack();
        const auto back = pack->takeTopCard();
        back->setPosition(3000, 3000);
        tracker->addExistingCard(back);
    }
}

TEST_F(CardDraggingTest, ACardSharingOneColumnWithAPileLiesOnIt) {
    const auto pile = addPile(0, 0, rules);
    const auto c = add("2D", 728, 500);
    tracker->identifyCard(800, 600);
    tracker->endCurCardMove();
    EXPECT_EQ(pile->pack()->seeTopCard(), c);
}

TEST_F(CardDraggingTest, AnAcceptedCardGoesOnThePileAndLeavesTheTable) {
    const auto pile = addPile(0, 0, rules);
    const auto c = add("2D", 3000, 3000);
    press(3100, 3100);
    move(200, 200);
    // What is painted once the rules have answered.
    rules->during = [&] { surface.ops.clear(); };
    tracker->endCurCardMove();
    EXPECT_EQ(pile->pack()->seeTopCard(), c);
    EXPECT_EQ(tracker->cards().size(), 1u);
    EXPECT_EQ(tracker->curCard(), nullptr);
    EXPECT_EQ(drawnKeys(), (std::vector<std::string>{"TwoDiamonds"})) << "drawn as the pile's top";
}

// While the card was dragged the others were painted as outlines; a refusal must not leave
// them so.
TEST_F(CardDraggingTest, ARefusedCardStaysWhereItWasDroppedOnTopOfTheTablePaintedAfresh) {
    rules->answer = false;
    const auto pile = addPile(0, 0, rules, {"5H"});
    add("3C", 5000, 3000);
    const auto c = add("2D", 3000, 3000);
    press(3100, 3100);
    move(300, 300);
    rules->during = [&] { surface.ops.clear(); };
    release(300, 300);
    ASSERT_EQ(rules->asked.size(), 1u);
    EXPECT_EQ(drawnKeys(),
              (std::vector<std::string>{"FiveHearts", "ThreeClubs", "TwoDiamonds", "TwoDiamonds"}))
        << "once the rules have answered, every card, bottom first, then the refused one again";
    EXPECT_EQ(pile->pack()->numCards(), 1);
    EXPECT_EQ(c->x1(), 200);
    EXPECT_EQ(tracker->curCard(), c);
    EXPECT_EQ(tracker->cards().back(), c);
    EXPECT_FALSE(tracker->moveInProg());
}

// A release beyond the margin judges the drop where the card lies, and the release then
// judges it again. Refused, the drag must still end, or the card would follow the pointer with
// no button held; taken the first time, the second only ends the drag.
TEST_F(CardDraggingTest, AReleaseBeyondTheMarginEndsTheDragAndJudgesTheDropTwiceUnlessTaken) {
    for (const bool taken : {false, true}) {
        SCOPED_TRACE(taken ? "taken" : "refused");
        tracker = std::make_shared<CardTracker>();
        tracker->setPicture(&surface);
        rules->answer = taken;
        rules->asked.clear();
        const auto pile = addPile(0, 0, rules);
        const auto c = add("2D", 3000, 3000);
        press(3100, 3100);
        move(100, 100);
        release(-50, 100);
        EXPECT_EQ(rules->asked.size(), taken ? 1u : 2u);
        EXPECT_FALSE(tracker->moveInProg());
        move(4000, 4000);
        EXPECT_EQ(c->x1(), 0) << "a move after the release leaves the card where it lay";
        EXPECT_EQ(pile->pack()->numCards(), taken ? 1 : 0);
    }
}

TEST_F(CardDraggingTest, PressingOnAPileTakesItsTopCardOntoTheTable) {
    const auto pile = addPile(2000, 2000, nullptr, {"5H", "6H"});
    press(2100, 2100);
    ASSERT_TRUE(tracker->moveInProg());
    const auto taken = tracker->curCard();
    EXPECT_EQ(notationOf(*taken), "6H");
    EXPECT_EQ(taken->x1(), 2000);
    EXPECT_EQ(tracker->curIndex(), 2);
    EXPECT_EQ(pile->pack()->numCards(), 1);
    // A pile without rules takes it straight back.
    release(2100, 2100);
    EXPECT_EQ(pile->pack()->numCards(), 2);
    EXPECT_EQ(tracker->cards().size(), 1u);
}

TEST_F(CardDraggingTest, PressingOnAnEmptyPileStartsNothing) {
    addPile(0, 0, rules);
    press(10, 10);
    EXPECT_FALSE(tracker->moveInProg());
    EXPECT_EQ(tracker->cards().size(), 1u);
}

TEST_F(CardDraggingTest, APileMadeCurrentDuringADragIsNeverLiftedOffTheTable) {
    // Beyond the margin the card stops while the drag goes on. The window lets the card go
    // before another button's press; the tracker still holds should a press there make the
    // deck pile under the pointer current with the move in progress.
    const auto pile = addPile(8000, 200, nullptr, {"5H"});
    add("2D", 3000, 3000);
    press(3100, 3100);
    move(9000, 300); // beyond the margin: dropped on open table, then restarted
    ASSERT_TRUE(tracker->moveInProg());
    tracker->identifyCard(8100, 300); // a right press without the drop first
    tracker->flipCurCard();
    ASSERT_EQ(tracker->curCard(), pile);
    tracker->moveCurCard(8100, 300);
    tracker->endCurCardMove();
    EXPECT_EQ(pile->x1(), 8000) << "the pile card stays where it lies";
    EXPECT_EQ(std::count(tracker->cards().begin(), tracker->cards().end(), pile), 1);
    EXPECT_EQ(pile->pack()->numCards(), 1) << "and never goes into its own pack";
    EXPECT_FALSE(tracker->moveInProg());
}

TEST_F(CardDraggingTest, ACardDraggedWithAFarGripStaysWithinReachOnTheTable) {
    // Beyond the margin the drag restarts with the grip measured from the far pointer, so a
    // move back over the table would put the card off it, where no press finds it. A quarter
    // of the small card (729 x 1134) stays on the table: 183 columns and 284 rows.
    struct Row {
        float farX, farY; // where the drag restarts, beyond the margin
        float toX, toY;   // where the pointer comes back and lets go
        std::int32_t x1, y1;
    };
    for (const Row& row : {
             Row{15000, 1500, 8000, 1500, 183 - 729, 1000},
             Row{-50000, 1500, 8900, 5000, 9015 - 183, 4500},
             Row{1350, 9000, 1350, 100, 1300, 284 - 1134},
             Row{1350, -9000, 1350, 5900, 1300, 6015 - 284},
             Row{-3000, -3000, 8000, 5000, 9015 - 183, 6015 - 284},
         }) {
        SCOPED_TRACE(testing::Message() << row.farX << "," << row.farY);
        tracker = std::make_shared<CardTracker>();
        tracker->setPicture(&surface);
        const auto c = add("2D", 1300, 1000);
        press(1350, 1500);
        move(row.farX, row.farY);
        ASSERT_TRUE(tracker->moveInProg());
        move(row.toX, row.toY);
        release(row.toX, row.toY);
        EXPECT_EQ(c->x1(), row.x1);
        EXPECT_EQ(c->y1(), row.y1);
        const float seenX = float(std::max(c->x1(), 0));
        const float seenY = float(std::max(c->y1(), 0));
        EXPECT_EQ(tracker->identifyCard(seenX, seenY).get(), c.get()) << "a press finds it";
    }
}

TEST_F(CardDraggingTest, ACardHeldByAPointOfItsOwnGoesWhereThePointerTakesIt) {
    // Held by its last column and row, the card goes as far as leaving one of each on the
    // table; by its first, as far as the margin. A card lying at a half twip rounds its last
    // row one further down, and held there it still keeps that row on the table.
    struct Row {
        float y;
        float gripX, gripY, toX, toY;
        std::int32_t x2, y2;
    };
    for (const Row& row :
         {Row{1000, 2028, 2133, 0, 0, 0, 0},
          Row{1000, 1300, 1000, 9015 - 71, 6015 - 71, 9015 - 71 + 728, 6015 - 71 + 1133},
          Row{1000.5f, 1350, 2134, 100, 0, 778, 0}}) {
        SCOPED_TRACE(testing::Message() << row.gripX << "," << row.gripY);
        tracker = std::make_shared<CardTracker>();
        tracker->setPicture(&surface);
        const auto c = add("2D", 1300, row.y);
        press(row.gripX, row.gripY);
        ASSERT_EQ(tracker->curCard(), c);
        move(row.toX, row.toY);
        release(row.toX, row.toY);
        EXPECT_EQ(c->x2(), row.x2);
        EXPECT_EQ(c->y2(), row.y2);
    }
}

// A card whose drag ends before it has moved (the first move beyond the margin) is dropped
// where it lies, and is on top there whether a pile refuses it or it lies on open table.
TEST_F(CardDraggingTest, ACardDroppedWithoutMovingIsOnTopWhereItLies) {
    for (const bool overPile : {false, true}) {
        SCOPED_TRACE(overPile);
        tracker = std::make_shared<CardTracker>();
        tracker->setPicture(&surface);
        rules->answer = false;
        rules->asked.clear();
        const auto c = add("2D", 500, 500);
        // Above it in the stacking order, over its top-left corner.
        if (overPile)
            addPile(0, 0, rules);
        else
            add("3D", 0, 0);
        press(1100, 1500);
        ASSERT_EQ(tracker->curCard(), c);
        move(-10, 1500);
        release(-10, 1500);
        EXPECT_EQ(rules->asked.size(), overPile ? 3u : 0u) << "the double drop at the margin";
        EXPECT_EQ(c->x1(), 500);
        EXPECT_EQ(tracker->cards().back(), c);
        EXPECT_EQ(tracker->curIndex(), 2);
        EXPECT_EQ(tracker->identifyCard(600, 600).get(), c.get()) << "where both lie";
    }
}

TEST_F(CardDraggingTest, InputDuringTheRulesMessageCannotLayTheCardTwice) {
    const auto pile = addPile(0, 0, rules);
    const auto c = add("2D", 100, 100);
    // While the message box is open another drop of the same card gets through.
    rules->during = [&] {
        rules->during = nullptr;
        tracker->endCurCardMove();
    };
    press(200, 200);
    release(200, 200);
    EXPECT_EQ(pile->pack()->numCards(), 1);
    EXPECT_EQ(std::count(tracker->cards().begin(), tracker->cards().end(), c), 0);
}

} // namespace
