#include "shell/game/TableEvents.h"

#include "cards/Card.h"
#include "packs/CardPack.h"
#include "rules/PileAccepter.h"
#include "support/RecordingSurface.h"
#include "table/CardTracker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Rules that take nothing and count how often they were asked.
struct CountingAccepter final : PileAccepter {
    bool acceptCard(const Card&, const Card&) override {
        ++asked;
        return false;
    }
    int asked = 0;
};

struct TableEventsTest : testing::Test {
    TableEventsTest() {
        tracker->setPicture(&surface);
        auto pack = std::make_shared<CardPack>();
        pack->setTracker(tracker);
        pack->setAccepter(rules);
        pack->init(CardSize::Small, FaceDir::Up, 1, DeckType::Empty);
        pack->placeAsPile(0, 0);
        // A small card (729 x 1134) half over the pile, as a refused drop leaves it.
        tracker->addCard(rank::two, suit::diamond, 300, 300, CardSize::Small, FaceDir::Up, 1);
        card = tracker->cards().back();
    }

    RecordingSurface surface;
    std::shared_ptr<CardTracker> tracker = std::make_shared<CardTracker>();
    std::shared_ptr<CountingAccepter> rules = std::make_shared<CountingAccepter>();
    std::shared_ptr<Card> card;
};

// Only the end of a drag is a drop: turning over a card that lies on a pile, or naming it with
// the middle button, never offers it to the pile's rules.
TEST_F(TableEventsTest, AReleaseWithoutADragOffersNothingToThePile) {
    for (const auto button : {PointerButton::Right, PointerButton::Middle}) {
        TableEvents::pointerPressed(*tracker, button, 500, 500);
        EXPECT_FALSE(tracker->moveInProg());
        TableEvents::pointerReleased(*tracker, 500, 500);
        EXPECT_EQ(rules->asked, 0) << "button " << int(button);
        EXPECT_EQ(card->x1(), 300);
    }
}

// The card is dropped where the button comes up, even when no move reported that point first.
TEST_F(TableEventsTest, TheCardLandsWhereTheButtonIsReleased) {
    TableEvents::pointerPressed(*tracker, PointerButton::Left, 400, 500);
    TableEvents::pointerMoved(*tracker, 3000, 3000);
    TableEvents::pointerReleased(*tracker, 5000, 4000);
    EXPECT_EQ(card->x1(), 4900);
    EXPECT_EQ(card->y1(), 3800);
    EXPECT_FALSE(tracker->moveInProg());
    EXPECT_EQ(rules->asked, 0) << "dropped on open table";
}

// The left button lifts the card under it, the right one turns it over where it lies, and any
// other button only names it; every press names the card it finds.
TEST_F(TableEventsTest, EachButtonDoesItsOwnThingToTheCardUnderIt) {
    struct Row {
        PointerButton button;
        bool lifted;
        std::vector<std::string> drawn; // the pictures the press paints
    };
    for (const Row& row :
         {Row{PointerButton::Left, true, {}}, Row{PointerButton::Right, false, {"CardBack1"}},
          Row{PointerButton(3), false, {}}, Row{PointerButton::Middle, false, {}}}) {
        SCOPED_TRACE(int(row.button));
        surface.ops.clear();
        EXPECT_EQ(TableEvents::pointerPressed(*tracker, row.button, 500, 500), "Two of Diamonds");
        EXPECT_EQ(tracker->moveInProg(), row.lifted);
        std::vector<std::string> drawn;
        for (const Op& op : surface.ops)
            if (op.kind == Op::Picture) drawn.push_back(op.key);
        EXPECT_EQ(drawn, row.drawn);
        TableEvents::pointerReleased(*tracker, 500, 500);
        if (row.button == PointerButton::Right) // face up again
            TableEvents::pointerPressed(*tracker, PointerButton::Right, 500, 500);
    }
}

} // namespace
