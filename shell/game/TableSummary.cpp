#include "shell/game/TableSummary.h"

#include "cards/Card.h"
#include "packs/CardPack.h"
#include "rules/PileAccepter.h"
#include "table/CardTracker.h"

#include <array>

namespace TableSummary {

namespace {

constexpr std::array<const char*, 4> cornerNames{"top-left pile", "top-right pile",
                                                 "bottom-left pile", "bottom-right pile"};

// Which corner the pile card stands for: 0 top left to 3 bottom right, or -1.
int cornerOf(const MainMod::Game& game, const Card& pile) {
    const auto corners = game.corners();
    for (std::size_t i = 0; i < corners.size(); ++i)
        if (pile.pack() && pile.pack() == *corners[i]) return int(i);
    return -1;
}

// What a pile takes next, as its rules say; nothing for a pile that has none.
std::string wantsOf(const CardPack& pack) {
    return pack.accepter() ? pack.accepter()->wants(pack) : std::string();
}

void append(std::string& words, const std::string& more) {
    if (more.empty()) return;
    words += (words.empty() ? "" : ", ") + more;
}

// Cards not yet on a corner pile: those lying on the table and those in the deck's pile.
int cardsToPlay(const MainMod::Game& game) {
    int count = 0;
    if (!game.tracker) return count;
    for (const auto& card : game.tracker->cards()) {
        if (card->visible() == Visibility::Single)
            ++count;
        else if (card->visible() == Visibility::Pile && card->pack() && cornerOf(game, *card) < 0)
            count += card->pack()->numCards();
    }
    return count;
}

} // namespace

std::string pileName(const MainMod::Game& game, const Card& pile) {
    const int corner = cornerOf(game, pile);
    return corner < 0 ? "the deck" : std::string("the ") + cornerNames[std::size_t(corner)];
}

std::string aboutPlace(const MainMod::Game& game, const Card& place) {
    std::string words;
    if (place.visible() == Visibility::Single) {
        if (place.faceDir() != FaceDir::Up) words = "face down";
    } else if (place.visible() == Visibility::Pile && place.pack()) {
        // A pile shows its top card, on the side that card lies.
        const auto top = place.pack()->seeTopCard();
        if (top && top->faceDir() != FaceDir::Up) words = "face down";
        if (cornerOf(game, place) >= 0) append(words, wantsOf(*place.pack()));
    }
    return words;
}

std::string of(const MainMod::Game& game) {
    const int count = cardsToPlay(game);
    std::string words = count == 0   ? "no cards on the table"
                        : count == 1 ? "1 card on the table"
                                     : std::to_string(count) + " cards on the table";
    const auto corners = game.corners();
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const auto& pack = *corners[i];
        if (!pack) continue;
        std::string pile = std::string(cornerNames[i]) + ": ";
        const auto top = pack->seeTopCard();
        pile += top ? top->getStr() : "empty";
        if (top && top->faceDir() != FaceDir::Up) pile += " face down";
        const std::string wants = wantsOf(*pack);
        if (!wants.empty()) pile += ", " + wants;
        words += "; " + pile;
    }
    return words;
}

} // namespace TableSummary
