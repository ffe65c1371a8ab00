/*
 * Checks how a new game is laid out and how the options dialog hands over to it. The parameterised
 * suite sets up a standard deck, spread out or in one pile, and then inspects the tracker's card
 * list, the corner positions and the rules the corners share. The other two tests press the
 * dialog's Play button: one forces a message in the middle of the set-up and records how the
 * windows stand then, the other follows the chosen deck and size to the table. The game's state
 * lives in MainMod, so a game must be set up before its tracker or piles are read.
 */
#include "support/WindowTest.h"

#include "packs/CardPack.h"
#include "platform/MessageBox.h"
#include "rules/PileAccepterSkellow.h"
#include "shell/windows/frmSkellowOptions.h"
#include "support/CardNotation.h"

#include <QWidget>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

class GameSetUpTest : public TableWindowTest, public testing::WithParamInterface<bool> {
protected:
    // Finds the corners by their pack, not by their place in the tracker's list. The result runs
    // top left, top right, bottom left, bottom right, and the test indexes it in that order. A
    // pile without a card is left out, so the size must be checked first.
    static std::vector<std::shared_ptr<Card>> cornerPileCards() {
        std::vector<std::shared_ptr<Card>> piles;
        for (const auto* pile : {&MainMod::pileTopLeft, &MainMod::pileTopRight,
                                 &MainMod::pileBottomLeft, &MainMod::pileBottomRight}) {
            for (const auto& card : MainMod::tableTracker->cards())
                if (card->pack() == *pile) piles.push_back(card);
        }
        return piles;
    }
};

TEST_P(GameSetUpTest, DeckBelowTheFourCornerPilesThatShareOneSetOfRules) {
    const bool inPile = GetParam();
    setUp(CardSize::Normal, DeckType::Standard, inPile);
    const auto& cards = tracker().cards();
    const auto corners = cornerPileCards();
    ASSERT_EQ(corners.size(), 4u);
    // One card standing for the whole deck, or 52 single ones, plus the four corners.
    ASSERT_EQ(cards.size(), inPile ? 5u : 56u);
    // The corner piles lie on top, in the order they were placed.
    EXPECT_TRUE(std::equal(corners.begin(), corners.end(), cards.end() - 4));

    std::shared_ptr<CardPack> deck;
    if (inPile) {
        ASSERT_EQ(cards[0]->visible(), Visibility::Pile);
        deck = cards[0]->pack();
        ASSERT_TRUE(deck);
        EXPECT_EQ(deck->numCards(), 52);
        EXPECT_FALSE(deck->accepter()) << "the deck takes back whatever is dropped on it";
        EXPECT_EQ(notationOf(*deck->seeTopCard()), "AS") << "natural order, Ace of Spades on top";
        // The two edges add up to twice the centre, so the sum is compared with the full table
        // width without halving.
        EXPECT_NEAR(cards[0]->x1() + cards[0]->x2(), 9015, 2) << "centred on the table";
        EXPECT_NEAR(cards[0]->y1() + cards[0]->y2(), 6015, 2) << "centred on the table";
    } else {
        for (std::size_t i = 0; i < 52; ++i)
            EXPECT_EQ(cards[i]->visible(), Visibility::Single);
        EXPECT_EQ(notationOf(*cards[0]), "2D");
        EXPECT_EQ(notationOf(*cards[51]), "AS");
        EXPECT_EQ(cards[0]->x1(), 1300);
        EXPECT_EQ(cards[0]->y1(), 1000);
    }

    // Corners of the table: 9015 by 6015 twips, the far edges 71 inside.
    const float width = table->surface().width(), height = table->surface().height();
    ASSERT_EQ(width, 9015.f);
    ASSERT_EQ(height, 6015.f);
    // Each corner is measured at the edges nearest the table's own: the right-hand piles by x2 at
    // 8944, the lower ones by y2 at 5944.
    EXPECT_EQ(std::pair(corners[0]->x1(), corners[0]->y1()), std::pair(0, 0));
    EXPECT_EQ(std::pair(corners[1]->x2(), corners[1]->y1()), std::pair(9015 - 71, 0));
    EXPECT_EQ(std::pair(corners[2]->x1(), corners[2]->y2()), std::pair(0, 6015 - 71));
    EXPECT_EQ(std::pair(corners[3]->x2(), corners[3]->y2()), std::pair(9015 - 71, 6015 - 71));

    const auto rules = MainMod::pileTopLeft->accepter();
    ASSERT_TRUE(rules);
    for (const auto& corner : corners) {
        // Compares pointers, so equal but separate rules objects would fail.
        EXPECT_EQ(corner->pack()->accepter(), rules);
        EXPECT_EQ(corner->pack()->numCards(), 0);
        EXPECT_EQ(corner->getStr(), "Pile (empty)");
    }
    const auto skellow = std::dynamic_pointer_cast<PileAccepterSkellow>(rules);
    ASSERT_TRUE(skellow);
    EXPECT_EQ(skellow->dckType(), DeckType::Standard);
    EXPECT_EQ(MainMod::numPileCards(), 0);
}

INSTANTIATE_TEST_SUITE_P(Layouts, GameSetUpTest, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "InPile" : "Spread"; });

// Sees how the windows stand at the moment a message comes up during the set-up.
class SnapshotBox final : public MessageBox {
public:
    // Replaces the message box for this object's lifetime, so it must outlive the click that
    // starts the game.
    SnapshotBox() { installMessageBox(this); }
    ~SnapshotBox() override { installMessageBox(nullptr); }

    void show(const std::string& text, const std::string&) override {
        texts.push_back(text);
        const QWidget& table = MainMod::tableWindow();
        tableShown = table.isVisible();
        busy = table.cursor().shape() == Qt::WaitCursor;
        // The window is asked for only while it is loaded. A later message would overwrite these
        // flags, while texts keeps them all.
        optionsGone = !MainMod::optionsWindowLoaded() || !MainMod::optionsWindow().isVisible();
    }

    std::vector<std::string> texts;
    bool tableShown = false, busy = false, optionsGone = false;
};

TEST_F(WindowTest, PlayClosesTheDialogAndLaysTheGameOutUnderABusyPointer) {
    MainMod::Main();
    SnapshotBox snapshot;
    // Deck type 0 is no game the dialog offers: the rules say so in a message mid-set-up.
    MainMod::optionsWindow().setStartGame([](const GameChoices& c) {
        MainMod::startGame(c.size, c.backStyle, c.faceDir, DeckType::Empty, c.sortOrder, c.inPile);
    });
    click(control(MainMod::optionsWindow(), "cmdPlay"));

    EXPECT_EQ(snapshot.texts, std::vector<std::string>{"Invalid Deck Type!"});
    EXPECT_TRUE(snapshot.tableShown);
    EXPECT_TRUE(snapshot.busy);
    EXPECT_TRUE(snapshot.optionsGone);

    frmSkellow& window = MainMod::tableWindow();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.cursor().shape(), Qt::ArrowCursor) << "the default pointer again";
    // The dialog's deletion is pending until here, so whether it is loaded is checked only
    // afterwards.
    flushDeletes();
    EXPECT_FALSE(MainMod::optionsWindowLoaded()) << "unloaded for good";
    EXPECT_EQ(programEnds, 0);
}

TEST_F(WindowTest, PlayFromTheDialogDealsTheChosenGame) {
    MainMod::Main();
    click(control(MainMod::optionsWindow(), "optDeck24Card"));
    click(control(MainMod::optionsWindow(), "optCardSmall"));
    click(control(MainMod::optionsWindow(), "cmdPlay"));
    ASSERT_TRUE(MainMod::tableTracker);
    const auto& cards = MainMod::tableTracker->cards();
    // Six ranks from nine to ace in four suits make 24, and the corners take indexes 24 to 27.
    ASSERT_EQ(cards.size(), 28u);
    EXPECT_EQ(notationOf(*cards[0]), "9D");
    EXPECT_EQ(cards[0]->size(), CardSize::Small);
    EXPECT_EQ(cards[27]->size(), CardSize::Small) << "the corner piles have the chosen size";
    EXPECT_TRUE(messages.messages.empty());
}

} // namespace
