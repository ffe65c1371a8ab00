#include "shell/game/TableNews.h"

#include "cards/Card.h"
#include "shell/game/TableSummary.h"
#include "table/CardTracker.h"

#include <vector>

namespace TableNews {

namespace {

using TableSummary::pileName;

// Where the carried card went when it was let go.
std::string dropped(const MainMod::Game& game, const Glance& before, Act act) {
    if (act == Act::PutBack) return "put back";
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

std::string between(const MainMod::Game& game, const Glance& before, const Glance& after, Act act) {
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
        news.push_back(dropped(game, before, act));
    }
    if (auto side = turned(before, after); !side.empty())
        news.push_back(std::move(side));
    else if (act == Act::Turn && !before.carried && before.under &&
             before.under->visible() == Visibility::Pile)
        news.push_back("a pile does not turn over");
    std::string said;
    for (const auto& words : news)
        said += (said.empty() ? "" : ", ") + words;
    return said;
}

std::string told(const MainMod::Game& game, const Glance& before, const Glance& after, Act act) {
    std::string words = between(game, before, after, act);
    // A card in hand was told of as it was picked up.
    if (!after.under || (before.carried && after.carried)) return words;
    const std::string about = TableSummary::aboutPlace(game, *after.under);
    // A card just turned face down has said so.
    if (about.empty() || words.ends_with(about)) return words;
    return words + (words.empty() ? "" : ", ") + about;
}

} // namespace TableNews
