#include "shell/game/TableNews.h"

#include "cards/Card.h"
#include "table/CardTracker.h"

#include <vector>

namespace TableNews {

namespace {

// "the top-left pile" and so on; the pile in the middle is the deck's.
std::string pileName(const MainMod::Game& game, const Card& pile) {
    static const char* const corners[] = {"the top-left pile", "the top-right pile",
                                          "the bottom-left pile", "the bottom-right pile"};
    const auto holders = game.corners();
    for (std::size_t i = 0; i < holders.size(); ++i)
        if (pile.pack() && pile.pack() == *holders[i]) return corners[i];
    return "the deck";
}

// Where the carried card went when it was let go.
std::string dropped(const MainMod::Game& game, const Glance& before, bool puttingBack) {
    if (puttingBack) return "put back";
    if (const auto pile = game.tracker ? game.tracker->pileCardWithTop(*before.carried) : nullptr)
        return "laid on " + pileName(game, *pile);
    // Over a pile that would not take it, it stays where it was dropped.
    return before.over ? "left on the table" : "laid on the table";
}

// The card under the pointer shows its other side: it was under the pointer or in hand.
std::string turned(const Glance& before, const Glance& after) {
    const auto& card = after.under;
    if (!card || card->visible() != Visibility::Single) return "";
    FaceDir was;
    if (card == before.under)
        was = before.underFace;
    else if (card == before.carried)
        was = before.carriedFace;
    else
        return "";
    if (was == card->faceDir()) return "";
    return card->faceDir() == FaceDir::Up ? "face up" : "face down";
}

} // namespace

Glance glance(const CardTracker& tracker, VisibleArea::Point pointer) {
    Glance seen;
    if (tracker.moveInProg() && tracker.curCard()) {
        seen.carried = tracker.curCard();
        seen.carriedFace = seen.carried->faceDir();
        seen.over = tracker.findDropPile(*seen.carried);
    }
    seen.under = tracker.cardAt(pointer.x, pointer.y);
    if (seen.under) seen.underFace = seen.under->faceDir();
    return seen;
}

std::string between(const MainMod::Game& game, const Glance& before, const Glance& after,
                    bool puttingBack) {
    std::vector<std::string> news;
    if (!before.carried && after.carried) {
        news.push_back("picked up");
        if (after.over) news.push_back("over " + pileName(game, *after.over));
    } else if (before.carried && after.carried == before.carried) {
        if (after.over && after.over != before.over)
            news.push_back("over " + pileName(game, *after.over));
        else if (!after.over && before.over)
            news.push_back("off " + pileName(game, *before.over));
    } else if (before.carried) {
        news.push_back(dropped(game, before, puttingBack));
    }
    if (auto side = turned(before, after); !side.empty()) news.push_back(std::move(side));
    std::string said;
    for (const auto& words : news)
        said += (said.empty() ? "" : ", ") + words;
    return said;
}

} // namespace TableNews
