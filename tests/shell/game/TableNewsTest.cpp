#include "shell/game/TableNews.h"

#include "cards/Card.h"
#include "packs/CardPack.h"
#include "shell/game/GameSetup.h"
#include "shell/game/GameState.h"
#include "shell/game/TablePointer.h"
#include "support/MessageRecorder.h"
#include "support/RecordingSurface.h"
#include "table/CardTracker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TableNewsTest : testing::Test {
    // The game is global state in MainMod, while the table and the pointer belong to the fixture.
    // A destructor's body runs before its members are destroyed, so the game is reset while both
    // still exist.
    ~TableNewsTest() override { MainMod::resetGame(); }

    void setUp(bool inPile, FaceDir faceDir = FaceDir::Up) {
        MainMod::setUpGame(
            table, {CardSize::Normal, 1, faceDir, DeckType::Standard, SortOrder::Natural, inPile});
        pointer.goHome();
    }
    // What the key did and what shows where the pointer rests, as the table window words it.
    std::string say(TableKey key) {
        const CardTracker& tracker = *MainMod::tableTracker;
        const auto before = TableNews::glance(tracker, pointer.position());
        pointer.keyPressed(key, false);
        const auto after = TableNews::glance(tracker, pointer.position());
        using TableNews::Act;
        const Act act = key == TableKey::Turn                       ? Act::Turn
                        : key == TableKey::Escape && before.carried ? Act::PutBack
                                                                    : Act::Other;
        return TableNews::told(MainMod::game(), before, after, act);
    }

    MessageRecorder messages;
    RecordingSurface table{9015, 6015};
    TablePointer pointer{MainMod::game()};
};

// An empty news text is an expectation too: the key must say nothing.
struct Said {
    TableKey key;
    const char* news;
};

void expectSaid(TableNewsTest& test, const std::vector<Said>& steps) {
    int n = 0;
    for (const Said& step : steps)
        EXPECT_EQ(test.say(step.key), step.news) << "step " << n++;
}

// Rank by rank from the Two of Diamonds, which the pointer starts on.
TEST_F(TableNewsTest, PickUpCarryAndDrop) {
    setUp(false);
    expectSaid(*this,
               {
                   {TableKey::Right, ""}, // choosing moves nothing
                   {TableKey::Left, ""},
                   {TableKey::Space, "picked up"},
                   {TableKey::TopRight, "over the top-right pile"},
                   {TableKey::TopLeft, "over the top-left pile"},
                   {TableKey::TopLeft, ""}, // still over it
                   // The pile, now under the pointer, says what it takes next.
                   {TableKey::Space, "laid on the top-left pile, next the Three of Diamonds"},
                   // The pointer follows the card: the pile gives it back.
                   {TableKey::Space, "picked up, over the top-left pile"},
                   {TableKey::Escape, "put back, next the Three of Diamonds"},
                   {TableKey::Home, ""},
                   {TableKey::Space, "picked up"},
                   {TableKey::Space, "laid on the table"},
                   {TableKey::Space, "picked up"},
                   {TableKey::BottomRight, "over the bottom-right pile"},
                   {TableKey::Escape, "put back"},
               });
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(TableNewsTest, ACarriedCardLeavesAPileAndARefusedOneStays) {
    setUp(false);
    expectSaid(*this, {{TableKey::Space, "picked up"},
                       {TableKey::TopLeft, "over the top-left pile"},
                       {TableKey::Space, "laid on the top-left pile, next the Three of Diamonds"},
                       {TableKey::Home, ""}, // the Two of Clubs
                       {TableKey::Space, "picked up"},
                       {TableKey::TopLeft, "over the top-left pile"}});
    // Off to the right, step by step, until it no longer lies on the pile.
    std::string said;
    for (int i = 0; i < 20 && said.empty(); ++i)
        said = say(TableKey::Right);
    EXPECT_EQ(said, "off the top-left pile");
    EXPECT_EQ(say(TableKey::TopLeft), "over the top-left pile");
    EXPECT_EQ(say(TableKey::Space), "left on the table") << "a club on the diamonds";
    EXPECT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(MainMod::pileTopLeft->numCards(), 1);
}

TEST_F(TableNewsTest, TurningSaysTheSideNowShown) {
    setUp(false);
    expectSaid(*this, {
                          {TableKey::Turn, "face down"},
                          {TableKey::Turn, "face up"},
                          // A carried card is let go where it lies, then turned.
                          {TableKey::Space, "picked up"},
                          {TableKey::Turn, "laid on the table, face down"},
                          // A pile does not turn, and says so.
                          {TableKey::TopLeft, "any Two"},
                          {TableKey::Turn, "a pile does not turn over, any Two"},
                      });
}

// What a sighted player sees of the backs: said as the pointer comes to a card, not again
// while it is carried.
TEST_F(TableNewsTest, AFaceDownCardSaysSoAsThePointerComesToIt) {
    setUp(false, FaceDir::Down);
    expectSaid(*this, {
                          {TableKey::Right, "face down"},
                          {TableKey::Space, "picked up, face down"},
                          {TableKey::Right, ""},
                          {TableKey::Space, "laid on the table, face down"},
                          {TableKey::Turn, "face up"},
                          {TableKey::Turn, "face down"},
                      });
    setUp(true, FaceDir::Down);
    EXPECT_EQ(say(TableKey::Home), "face down") << "the deck's pile shows a back";
    EXPECT_EQ(say(TableKey::TopRight), "any Two");
}

// A card lifted from the deck still lies over it, hence "picked up, over the deck", and one step
// down does not clear it. When a single key takes it from the deck to a corner, only the pile it
// reaches is named.
TEST_F(TableNewsTest, TheDeckInTheMiddleIsAPileToo) {
    setUp(true);
    expectSaid(*this, {{TableKey::Home, ""},
                       {TableKey::Space, "picked up, over the deck"},
                       {TableKey::Down, ""},
                       {TableKey::Space, "laid on the deck"},
                       {TableKey::Space, "picked up, over the deck"},
                       {TableKey::BottomLeft, "over the bottom-left pile"},
                       {TableKey::Space, "left on the table"}});
    // One message for two drops: laying the card back on the deck brought up none.
    EXPECT_EQ(messages.messages.size(), 1u) << "the Ace of Spades on an empty pile";
}

} // namespace
