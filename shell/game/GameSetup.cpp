/*
 * Wires up a new game and stores it through the references in `Game`, so whoever holds those
 * pointers sees it at once. The tracker comes first, because the deck and each corner pile are
 * attached to it before they are initialised. Only the corner piles get the rules; the deck is
 * given no accepter here.
 */
#include "shell/game/GameSetup.h"

#include "packs/CardPack.h"
#include "platform/PictureSurface.h"
#include "rules/PileAccepterSkellow.h"
#include "shell/game/GameState.h"
#include "table/CardTracker.h"

namespace MainMod {

namespace {

std::shared_ptr<CardPack> cornerPile(const std::shared_ptr<CardTracker>& tracker,
                                     const std::shared_ptr<PileAccepterSkellow>& rules,
                                     CardSize size, std::int32_t backStyle) {
    auto pile = std::make_shared<CardPack>();
    pile->setTracker(tracker);
    pile->setAccepter(rules);
    // An empty deck type, since the pile starts without cards; face up whatever way the deck's
    // cards face.
    pile->init(size, FaceDir::Up, backStyle, DeckType::Empty);
    return pile;
}

} // namespace

void setUpGame(PictureSurface& table, const GameChoices& choices) {
    setUpGame(game(), table, choices);
}

// `game` can be const and still be filled: its members are references, and const does not reach
// the pointers behind them.
void setUpGame(const Game& game, PictureSurface& table, const GameChoices& choices) {
    // Bound by position: the names must keep the order of the fields in GameChoices.
    const auto [size, backStyle, faceDir, dckType, sortOrder, inPile] = choices;
    auto rules = std::make_shared<PileAccepterSkellow>();
    rules->setDckType(dckType);

    game.tracker = std::make_shared<CardTracker>();
    game.tracker->setPicture(&table);

    auto deck = std::make_shared<CardPack>();
    deck->setTracker(game.tracker);
    deck->init(size, faceDir, backStyle, dckType);
    deck->sort(sortOrder);
    if (inPile)
        deck->placeAsPile(table.width() / 2, table.height() / 2, Align::Centre, Align::Centre);
    else
        deck->dealToTable(1300, 1000, table.width() - 1300 - CardTracker::dragMargin);

    // Placed after the deck, so the corner piles lie above every dealt card.
    const float margin = CardTracker::dragMargin;
    game.topLeft = cornerPile(game.tracker, rules, size, backStyle);
    game.topLeft->placeAsPile(0, 0);
    game.topRight = cornerPile(game.tracker, rules, size, backStyle);
    // The margin comes off the right and bottom only; the left and top corners start at 0.
    game.topRight->placeAsPile(table.width() - margin, 0, Align::Far);
    game.bottomLeft = cornerPile(game.tracker, rules, size, backStyle);
    game.bottomLeft->placeAsPile(0, table.height() - margin, Align::Near, Align::Far);
    game.bottomRight = cornerPile(game.tracker, rules, size, backStyle);
    game.bottomRight->placeAsPile(table.width() - margin, table.height() - margin, Align::Far,
                                  Align::Far);
}

} // namespace MainMod
