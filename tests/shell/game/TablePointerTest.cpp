#include "shell/game/TablePointer.h"

#include "cards/Card.h"
#include "packs/CardPack.h"
#include "shell/game/GameSetup.h"
#include "shell/game/GameState.h"
#include "support/CardNotation.h"
#include "support/MessageRecorder.h"
#include "support/Player.h"
#include "support/RecordingSurface.h"
#include "support/TableInvariants.h"
#include "table/CardGeometry.h"
#include "table/CardTracker.h"
#include "table/VisibleArea.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Message = MessageRecorder::Message;

struct TablePointerTest : testing::Test {
    ~TablePointerTest() override { MainMod::resetGame(); }

    void setUp(bool inPile, CardSize size = CardSize::Normal, DeckType deck = DeckType::Standard) {
        MainMod::setUpGame(table, {size, 1, FaceDir::Up, deck, SortOrder::Natural, inPile});
        keys.goHome();
    }
    CardTracker& tracker() { return *MainMod::tableTracker; }
    // What the label reads after the key: the new name, or the old one kept.
    std::string press(TableKey key, bool shift = false) {
        if (auto name = keys.keyPressed(key, shift)) label = *name;
        return label;
    }
    std::string underPointer() {
        const auto at = keys.position();
        const auto card = tracker().cardAt(at.x, at.y);
        return card ? card->getStr() : "None";
    }
    std::shared_ptr<Card> dealt(const char* notation) {
        for (const auto& c : tracker().cards())
            if (c->visible() == Visibility::Single && notationOf(*c) == notation) return c;
        return nullptr;
    }

    // The first and the last picture painted on the table.
    std::string firstPicture() const {
        for (const Op& op : table.ops)
            if (op.kind == Op::Picture) return op.key;
        return "";
    }
    std::string lastPicture() const {
        for (auto op = table.ops.rbegin(); op != table.ops.rend(); ++op)
            if (op->kind == Op::Picture) return op->key;
        return "";
    }

    // The mouse, with the buttons it holds as the toolkit reports them.
    std::optional<std::string> mousePress(PointerButton button, float x, float y) {
        held |= int(button);
        return keys.pointerPressed(button, held, x, y);
    }
    void mouseMove(float x, float y) { keys.pointerMoved(held, x, y); }
    void mouseRelease(PointerButton button, float x, float y) {
        held &= ~int(button);
        keys.pointerReleased(button, held, x, y);
    }
    void click(PointerButton button, float x, float y) {
        mousePress(button, x, y);
        mouseRelease(button, x, y);
    }

    MessageRecorder messages;
    RecordingSurface table{9015, 6015};
    TablePointer keys{MainMod::game()};
    std::string label;
    int held = 0;
};

struct Step {
    TableKey key;
    const char* label;
};

void expectSteps(TablePointerTest& test, const std::vector<Step>& steps) {
    int n = 0;
    for (const Step& step : steps) {
        EXPECT_EQ(test.press(step.key), step.label) << "step " << n;
        // The label names what lies under the pointer, and the pointer is within reach.
        EXPECT_EQ(test.underPointer(), step.label) << "step " << n;
        ++n;
    }
}

TEST_F(TablePointerTest, ArrowsHomeEndAndDigitsChooseInReadingOrder) {
    // Normal cards, rank by rank: 36 in the first row (2D to TS), 16 in the second (JD to AS).
    setUp(false);
    EXPECT_EQ(underPointer(), "Two of Diamonds") << "the pointer starts on the deck's first card";
    EXPECT_EQ(press(TableKey::Home), "Two of Diamonds") << "already there, and named";
    expectSteps(*this, {
                           {TableKey::Right, "Two of Clubs"},
                           {TableKey::Left, "Two of Diamonds"},
                           {TableKey::Left, "Pile (empty)"}, // the top right corner
                           {TableKey::Left, "Pile (empty)"}, // the top left corner
                           {TableKey::Left, "Pile (empty)"}, // the first place: it stays
                           {TableKey::Down, "Two of Diamonds"},
                           {TableKey::Down, "Jack of Diamonds"},
                           {TableKey::Up, "Two of Diamonds"},
                           {TableKey::End, "Ace of Spades"},
                           {TableKey::Up, "Six of Spades"}, // straight above its middle
                           {TableKey::Right, "Seven of Diamonds"},
                           {TableKey::Home, "Two of Diamonds"},
                           {TableKey::BottomRight, "Pile (empty)"},
                           {TableKey::Up, "Ace of Spades"},
                       });
    // From the last card of the first row, on to the first of the second.
    expectSteps(*this, {{TableKey::Home, "Two of Diamonds"}});
    for (int i = 0; i < 35; ++i)
        press(TableKey::Right);
    expectSteps(*this, {{TableKey::Right, "Jack of Diamonds"}, {TableKey::Left, "Ten of Spades"}});
    EXPECT_FALSE(tracker().moveInProg()) << "choosing moves no card";
}

TEST_F(TablePointerTest, InOnePileHomeIsTheDeckAndTheCornersLieAroundIt) {
    setUp(true);
    expectSteps(*this, {
                           {TableKey::TopLeft, "Pile (empty)"},
                           {TableKey::Home, "Pile (Ace of Spades)"},
                           {TableKey::End, "Pile (Ace of Spades)"},
                           {TableKey::Up, "Pile (empty)"},
                           {TableKey::Down, "Pile (Ace of Spades)"},
                           {TableKey::Down, "Pile (empty)"},
                       });
}

TEST_F(TablePointerTest, SpaceCarriesACardOntoTheCornerADigitNames) {
    setUp(false);
    const auto two = dealt("2D");
    EXPECT_EQ(press(TableKey::Space), "Two of Diamonds");
    ASSERT_TRUE(tracker().moveInProg());
    press(TableKey::TopLeft);
    const auto& corner = *tracker().pileCardOf(*MainMod::pileTopLeft);
    EXPECT_EQ(std::pair(two->x1(), two->y1()), std::pair(corner.x1(), corner.y1()))
        << "carried over the pile";
    EXPECT_EQ(press(TableKey::Space), "Pile (Two of Diamonds)") << "the pointer follows the card";
    EXPECT_EQ(MainMod::pileTopLeft->seeTopCard(), two);
    EXPECT_TRUE(messages.messages.empty());

    // A pile gives its top card, which goes back on the pile where it came from.
    press(TableKey::Space);
    ASSERT_TRUE(tracker().moveInProg());
    EXPECT_EQ(MainMod::pileTopLeft->numCards(), 0);
    press(TableKey::Right);
    EXPECT_EQ(press(TableKey::Escape), "Pile (Two of Diamonds)");
    EXPECT_EQ(MainMod::pileTopLeft->seeTopCard(), two);
    EXPECT_FALSE(tracker().moveInProg());
}

TEST_F(TablePointerTest, ArrowsCarryByStepsAndNeverPastTheMargin) {
    setUp(false);
    const TableInvariants invariants;
    press(TableKey::End);
    const auto ace = dealt("AS");
    const std::pair start(ace->x1(), ace->y1());
    press(TableKey::Space);
    press(TableKey::Right);
    press(TableKey::Down);
    press(TableKey::Left, true);
    EXPECT_EQ(std::pair(ace->x1(), ace->y1()),
              std::pair(start.first + 150 - 15, start.second + 150));
    // Far beyond the right and bottom edges: the card stops where a dragged card stops, and is
    // still carried.
    for (int i = 0; i < 80; ++i) {
        press(TableKey::Right);
        press(TableKey::Down);
        ASSERT_TRUE(tracker().moveInProg()) << "dropped at the margin after " << i;
    }
    const auto reach = VisibleArea::reach(tracker());
    EXPECT_EQ(keys.position(), (VisibleArea::Point{float(reach.x2), float(reach.y2)}));
    EXPECT_LE(ace->x1(), reach.x2);
    EXPECT_LE(ace->y1(), reach.y2);
    // Esc takes it back to where it was picked up and drops it there.
    press(TableKey::Escape);
    EXPECT_FALSE(tracker().moveInProg());
    EXPECT_EQ(std::pair(ace->x1(), ace->y1()), start);
    EXPECT_EQ(underPointer(), "Ace of Spades");
    EXPECT_EQ(invariants.check(), std::nullopt);
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(TablePointerTest, ARefusedDropIsJudgedAsTheMouseDropIsAndTheCardStays) {
    setUp(false);
    press(TableKey::End);
    press(TableKey::Space);
    press(TableKey::BottomRight);
    const auto ace = dealt("AS");
    const std::pair over(ace->x1(), ace->y1());
    EXPECT_EQ(press(TableKey::Space), "Ace of Spades");
    EXPECT_EQ(
        messages.messages,
        (std::vector<Message>{{"You must play the lowest ranking card, a Two", "Invalid Move!"}}));
    EXPECT_EQ(std::pair(ace->x1(), ace->y1()), over);
    EXPECT_EQ(MainMod::pileBottomRight->numCards(), 0);
    EXPECT_FALSE(tracker().moveInProg());
}

TEST_F(TablePointerTest, TurningActsAsARightPress) {
    setUp(false);
    const auto two = dealt("2D");
    table.ops.clear();
    EXPECT_EQ(press(TableKey::Turn), "Two of Diamonds");
    EXPECT_EQ(two->getStr(), "Two of Diamonds");
    EXPECT_EQ(firstPicture(), "CardBack1") << "turned face down, then what lies above it";
    // As a right press during a drag does, a turn while carrying first lets the card go where
    // it lies, then turns the card under the pointer: the one just let go.
    press(TableKey::Space);
    press(TableKey::Turn);
    EXPECT_FALSE(tracker().moveInProg());
    EXPECT_EQ(tracker().curCard(), two);
    EXPECT_EQ(lastPicture(), "TwoDiamonds") << "and face up again, on top";
    press(TableKey::Space);
    EXPECT_TRUE(tracker().moveInProg());
    EXPECT_EQ(tracker().curCard(), two);
}

TEST_F(TablePointerTest, MouseAndKeysDriveOneDrag) {
    setUp(false);
    const TableInvariants invariants;
    const auto ace = dealt("AS");
    const auto spot = *VisibleArea::spotOf(tracker(), *ace);
    // The mouse picks the card up, a key carries it on, the mouse's release drops it.
    mousePress(PointerButton::Left, spot.x, spot.y);
    mouseMove(spot.x + 30, spot.y);
    const int x1 = ace->x1();
    press(TableKey::Down);
    EXPECT_EQ(ace->x1(), x1);
    EXPECT_EQ(ace->y1(), 1000 + 1000 + 150);
    mouseRelease(PointerButton::Left, spot.x + 30, spot.y + 150);
    EXPECT_FALSE(tracker().moveInProg());
    EXPECT_EQ(invariants.check(), std::nullopt);

    // Space picks it up where the mouse left the pointer. The mouse moving on does not take
    // the card the keys carry away from them; Esc puts it back there.
    press(TableKey::Space);
    ASSERT_TRUE(tracker().moveInProg());
    mouseMove(spot.x + 500, spot.y);
    press(TableKey::Right);
    EXPECT_EQ(ace->x1(), x1 + 150) << "carried by the keys alone";
    press(TableKey::Escape);
    EXPECT_EQ(std::pair(ace->x1(), ace->y1()), std::pair(x1, 2150));
    // A key while the mouse drags acts on the dragged card: Space drops it.
    mousePress(PointerButton::Left, spot.x + 30, spot.y + 150);
    press(TableKey::Space);
    EXPECT_FALSE(tracker().moveInProg());
    mouseRelease(PointerButton::Left, spot.x + 30, spot.y + 150);
    EXPECT_EQ(invariants.check(), std::nullopt);
    EXPECT_EQ(tracker().cards().back(), ace);
}

TEST_F(TablePointerTest, FromOpenTableAnyArrowLandsOnTheNearestCard) {
    for (TableKey key : {TableKey::Left, TableKey::Right, TableKey::Up, TableKey::Down}) {
        SCOPED_TRACE(int(key));
        setUp(false);
        label.clear();
        mouseMove(4500, 4500);
        ASSERT_EQ(underPointer(), "None");
        EXPECT_TRUE(keys.markedParts().empty()) << "nothing is marked over open table";
        expectSteps(*this, {{key, "Ace of Spades"}});
        EXPECT_EQ(keys.markedParts(), VisibleArea::of(tracker(), *dealt("AS")));
    }
}

TEST_F(TablePointerTest, RightGoesOnToTheLastPlaceAndStaysThere) {
    setUp(false);
    const auto& last = *tracker().pileCardOf(*MainMod::pileBottomRight);
    expectSteps(*this, {{TableKey::End, "Ace of Spades"},
                        {TableKey::Right, "Pile (empty)"},
                        {TableKey::Right, "Pile (empty)"}});
    auto at = keys.position();
    EXPECT_EQ(tracker().cardAt(at.x, at.y).get(), &last);
    EXPECT_EQ(keys.keyPressed(TableKey::Right, false), std::nullopt);
    at = keys.position();
    EXPECT_EQ(tracker().cardAt(at.x, at.y).get(), &last);
}

TEST_F(TablePointerTest, HomeIsTheDeckEvenWithACardLaidAboveIt) {
    setUp(true);
    press(TableKey::Space);
    for (int i = 0; i < 15; ++i)
        press(TableKey::Up);
    EXPECT_EQ(press(TableKey::Space), "Ace of Spades") << "laid on open table";
    EXPECT_EQ(press(TableKey::Home), "Pile (Ace of Hearts)");
}

TEST_F(TablePointerTest, AMouseClickMovesThePointerAndEscPutsItsCardBack) {
    setUp(false);
    const auto ace = dealt("AS");
    const auto spot = *VisibleArea::spotOf(tracker(), *ace);
    const std::pair start(ace->x1(), ace->y1());
    EXPECT_EQ(mousePress(PointerButton::Left, spot.x, spot.y), "Ace of Spades");
    EXPECT_EQ(keys.position(), spot);
    press(TableKey::Right);
    EXPECT_EQ(std::pair(ace->x1(), ace->y1()), std::pair(start.first + 150, start.second));
    press(TableKey::Escape);
    EXPECT_FALSE(tracker().moveInProg());
    EXPECT_EQ(std::pair(ace->x1(), ace->y1()), start);
}

// Dropped with the pointer beside the pile, the card goes onto the pile and the pointer with it.
TEST_F(TablePointerTest, ThePointerFollowsACardDroppedOntoAPileBesideIt) {
    setUp(false);
    const auto two = dealt("2D");
    press(TableKey::Space);
    press(TableKey::TopRight);
    press(TableKey::Left);
    auto at = keys.position();
    ASSERT_EQ(tracker().cardAt(at.x, at.y), two);
    const auto& pile = *tracker().pileCardOf(*MainMod::pileTopRight);
    ASSERT_FALSE(pointOnCard(at.x, at.y, pile)) << "the pointer lies beside the pile";
    EXPECT_EQ(press(TableKey::Space), "Pile (Two of Diamonds)");
    EXPECT_EQ(MainMod::pileTopRight->seeTopCard(), two);
    EXPECT_EQ(underPointer(), "Pile (Two of Diamonds)");
}

// A refused card laid square on a corner pile hides it: the corner's digit points at the middle
// of the pile, at the card that covers it, not somewhere else on the table.
TEST_F(TablePointerTest, ADigitOnACoveredCornerPointsAtTheCardCoveringIt) {
    setUp(false);
    press(TableKey::End);
    press(TableKey::Space);
    press(TableKey::BottomRight);
    EXPECT_EQ(press(TableKey::Space), "Ace of Spades");
    const auto& corner = *tracker().pileCardOf(*MainMod::pileBottomRight);
    ASSERT_EQ(VisibleArea::spotOf(tracker(), corner), std::nullopt) << "wholly covered";
    expectSteps(*this,
                {{TableKey::Home, "Two of Diamonds"}, {TableKey::BottomRight, "Ace of Spades"}});
}

} // namespace

// A carry is one move whichever hand began it: a press or release of any button lets a card
// the keys carry go where it lies, judged once, before the press does what a press does.
TEST_F(TablePointerTest, AClickDuringAKeyCarryLetsTheCardGoWhereItLiesFirst) {
    for (const PointerButton button : {PointerButton::Left, PointerButton::Right}) {
        SCOPED_TRACE(int(button));
        setUp(false);
        const auto two = dealt("2D");
        mouseMove(4500, 4500); // the mouse rests on open table
        press(TableKey::Home);
        press(TableKey::Space);
        press(TableKey::TopLeft);
        click(button, 4500, 4500);
        EXPECT_EQ(MainMod::pileTopLeft->seeTopCard(), two) << "laid on the pile it lay over";
        EXPECT_FALSE(tracker().moveInProg());
        EXPECT_EQ(two->getStr(), "Two of Diamonds");
        EXPECT_TRUE(messages.messages.empty());
        MainMod::resetGame();
    }
}

TEST_F(TablePointerTest, APressOnACardDuringAKeyCarryBeginsACarryOfItsOwn) {
    setUp(false);
    const auto two = dealt("2D");
    const auto ace = dealt("AS");
    const std::pair aceDealt(ace->x1(), ace->y1());
    const auto spot = *VisibleArea::spotOf(tracker(), *ace);
    press(TableKey::Home);
    press(TableKey::Space);
    press(TableKey::TopLeft);
    EXPECT_EQ(mousePress(PointerButton::Left, spot.x, spot.y), "Ace of Spades");
    EXPECT_EQ(MainMod::pileTopLeft->seeTopCard(), two);
    EXPECT_EQ(tracker().curCard(), ace);
    press(TableKey::Right);
    press(TableKey::Escape);
    EXPECT_EQ(std::pair(ace->x1(), ace->y1()), aceDealt) << "back where the Ace was picked up";
    mouseRelease(PointerButton::Left, spot.x, spot.y);
    EXPECT_EQ(std::pair(ace->x1(), ace->y1()), aceDealt);
    EXPECT_TRUE(messages.messages.empty());
}

// Held since before the keys picked the card up, a button's release lets it go where it lies.
TEST_F(TablePointerTest, AReleaseDuringAKeyCarryLetsTheCardGoWhereItLies) {
    setUp(false);
    const auto two = dealt("2D");
    mousePress(PointerButton::Middle, 4500, 4500);
    press(TableKey::Home);
    press(TableKey::Space);
    press(TableKey::TopLeft);
    mouseMove(4600, 4500);
    mouseRelease(PointerButton::Middle, 4600, 4500);
    EXPECT_EQ(MainMod::pileTopLeft->seeTopCard(), two);
    EXPECT_FALSE(tracker().moveInProg());
}

// The mouse does not move a card the keys carry, so it cannot carry it to the table's edge
// and drop it there unasked.
TEST_F(TablePointerTest, TheMouseCrossingTheTablesEdgeLeavesAKeyCarryAlone) {
    setUp(false);
    const auto ace = dealt("AS");
    const std::pair aceDealt(ace->x1(), ace->y1());
    press(TableKey::End);
    press(TableKey::Space);
    press(TableKey::TopLeft);
    const auto& corner = *tracker().pileCardOf(*MainMod::pileTopLeft);
    mouseMove(9010, 3000); // in from the window's right, onto the table's edge
    EXPECT_TRUE(messages.messages.empty()) << "no message opens unasked";
    EXPECT_TRUE(tracker().moveInProg());
    EXPECT_EQ(std::pair(ace->x1(), ace->y1()), std::pair(corner.x1(), corner.y1()));
    press(TableKey::Escape);
    EXPECT_EQ(std::pair(ace->x1(), ace->y1()), aceDealt);
    EXPECT_TRUE(messages.messages.empty());
}

// A drag judged at the margin goes on while its button is held. When the message box took the
// button's release, the drag is over: the card stays where it was judged, and is not judged
// again by the next move or press.
TEST_F(TablePointerTest, ADragWhoseReleaseAMessageBoxTookEndsWhereItWasJudged) {
    setUp(false);
    const auto ace = dealt("AS");
    const auto spot = *VisibleArea::spotOf(tracker(), *ace);
    const auto& corner = *tracker().pileCardOf(*MainMod::pileTopLeft);
    mousePress(PointerButton::Left, spot.x, spot.y);
    mouseMove(spot.x - float(ace->x1() - corner.x1()), spot.y - float(ace->y1() - corner.y1()));
    const std::pair over(ace->x1(), ace->y1());
    ASSERT_EQ(over, std::pair(corner.x1(), corner.y1()));
    mouseMove(-200, 500); // beyond the margin: judged where it lies, the drag going on
    ASSERT_EQ(messages.messages.size(), 1u);
    ASSERT_TRUE(tracker().moveInProg());
    held = 0; // the box took the release
    mouseMove(3000, 3000);
    EXPECT_FALSE(tracker().moveInProg());
    EXPECT_EQ(std::pair(ace->x1(), ace->y1()), over) << "it did not follow the pointer";
    EXPECT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(tracker().cards().back(), ace);
}

// Esc puts the card back as it lay: in its place in the stacking order too, and without
// asking the rules about a place it was already judged at.
TEST_F(TablePointerTest, EscPutsTheCardBackInItsPlaceInTheStackingOrder) {
    setUp(false);
    std::vector<std::string> before;
    for (const auto& card : tracker().cards())
        before.push_back(card->getStr());
    expectSteps(*this, {{TableKey::Right, "Two of Clubs"},
                        {TableKey::Right, "Two of Hearts"},
                        {TableKey::Right, "Two of Spades"}});
    press(TableKey::Space);
    for (int i = 0; i < 3; ++i)
        press(TableKey::Down);
    for (int i = 0; i < 5; ++i)
        press(TableKey::Right);
    press(TableKey::TopRight);
    EXPECT_EQ(press(TableKey::Escape), "Two of Spades");
    std::vector<std::string> after;
    for (const auto& card : tracker().cards())
        after.push_back(card->getStr());
    EXPECT_EQ(after, before) << "the cards dealt after it cover it again";
    EXPECT_EQ(lastPicture(), "AceSpades") << "painted in stacking order";
}

TEST_F(TablePointerTest, EscAsksNoRules) {
    setUp(false, CardSize::Normal, DeckType::Deck24);
    const auto nine = dealt("9D");
    press(TableKey::Home);
    press(TableKey::Right);
    press(TableKey::Space);
    press(TableKey::TopLeft);
    press(TableKey::Space); // the Nine of Clubs starts the pile
    press(TableKey::Home);
    press(TableKey::Space);
    press(TableKey::TopLeft);
    EXPECT_EQ(press(TableKey::Space), "Nine of Diamonds") << "refused";
    ASSERT_EQ(messages.messages.size(), 1u);
    const std::pair refusedAt(nine->x1(), nine->y1());
    press(TableKey::Space);
    press(TableKey::TopRight);
    press(TableKey::Escape);
    EXPECT_EQ(messages.messages.size(), 1u) << "judged once, where it was dropped";
    EXPECT_EQ(std::pair(nine->x1(), nine->y1()), refusedAt);
    EXPECT_EQ(tracker().cards().back(), nine) << "on top, as it lay";
    EXPECT_EQ(MainMod::pileTopLeft->numCards(), 1);
}
