#pragma once

#include "packs/CardPack.h"
#include "shell/game/GameState.h"

#include <functional>
#include <memory>

// Gives each of the game state's four corner piles a pack of its own from `make`, top left
// first.
inline void newCornerPiles(const std::function<std::shared_ptr<CardPack>()>& make) {
    for (auto* corner : {&MainMod::pileTopLeft, &MainMod::pileTopRight, &MainMod::pileBottomLeft,
                         &MainMod::pileBottomRight})
        *corner = make();
}

// The same with new, empty packs.
inline void newCornerPiles() {
    newCornerPiles([] { return std::make_shared<CardPack>(); });
}
