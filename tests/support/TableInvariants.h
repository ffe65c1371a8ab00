#pragma once

#include "cards/Card.h"
#include "packs/CardPack.h"
#include "platform/PictureSurface.h"
#include "rules/PileAccepterSkellow.h"
#include "shell/game/GameState.h"
#include "table/CardTracker.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// What must hold after any input at all, for the game kept in MainMod: no card lost or
// doubled, every pile card on the table and in no pack, every corner pile legal, and the
// tracker's current card where its index says.
class TableInvariants {
public:
    // Takes the census of a freshly set-up game.
    TableInvariants() {
        const auto& tracker = *MainMod::tableTracker;
        for (const auto& card : tracker.cards()) {
            if (card->visible() == Visibility::Pile) {
                piles_.push_back(card);
                for (const auto& inPack : card->pack()->cards())
                    deck_.push_back(identity(*inPack));
            } else {
                deck_.push_back(identity(*card));
            }
        }
        std::sort(deck_.begin(), deck_.end());
    }

    std::size_t deckSize() const { return deck_.size(); }

    std::optional<std::string> check() const {
        const auto& tracker = *MainMod::tableTracker;
        const auto& cards = tracker.cards();

        // The current card is where its index says.
        const auto index = tracker.curIndex();
        if (tracker.curCard()) {
            if (index < 1 || std::size_t(index) > cards.size() ||
                cards[std::size_t(index - 1)] != tracker.curCard())
                return "current card is not at curIndex " + std::to_string(index);
        } else if (index != 0) {
            return "no current card but curIndex " + std::to_string(index);
        }

        // Every pile card is still on the table, once, and lies in no pack.
        // Plain vectors, sorted: the census runs after every event of a fuzzer or explorer.
        auto& seen = seen_;
        auto& found = found_;
        seen.clear();
        found.clear();
        for (const auto& pile : piles_) {
            if (std::count(cards.begin(), cards.end(), pile) != 1)
                return "pile card left the table: " + pile->getStr();
        }
        auto takeCensus = [&](const Card& card, const char* where) -> std::optional<std::string> {
            seen.push_back({&card, where});
            if (card.visible() == Visibility::Pile)
                return std::string("pile card inside a pack: ") + where;
            found.push_back(identity(card));
            return std::nullopt;
        };
        for (const auto& card : cards) {
            if (card->visible() == Visibility::Pile) continue;
            if (auto fault = takeCensus(*card, "table")) return fault;
            if (!withinReach(tracker, *card))
                return "card out of reach: " + card->getStr() + " at " +
                       std::to_string(card->x1()) + "," + std::to_string(card->y1());
        }
        for (const auto& pile : piles_) {
            for (const auto& card : pile->pack()->cards())
                if (auto fault = takeCensus(*card, "pack")) return fault;
        }
        std::sort(seen.begin(), seen.end());
        for (std::size_t k = 1; k < seen.size(); ++k)
            if (seen[k].first == seen[k - 1].first)
                return std::string("card held twice: ") + seen[k].second;
        std::sort(found.begin(), found.end());
        if (found != deck_) return "the cards differ from the deck that was built";

        // Corner piles hold only what their rules allow.
        for (const auto* corner : {&MainMod::pileTopLeft, &MainMod::pileTopRight,
                                   &MainMod::pileBottomLeft, &MainMod::pileBottomRight}) {
            if (auto fault = illegalSequence(**corner)) return fault;
        }
        return std::nullopt;
    }

    // A card's rank and suit as one number; every joker the same.
    static std::int64_t identity(const Card& card) {
        if (card.joker()) return INT64_MIN;
        return std::int64_t(card.rank()) << 32 | std::uint32_t(card.suit());
    }

private:
    // Some point of the card lies on the table, where a press can find it.
    static bool withinReach(const CardTracker& tracker, const Card& card) {
        const PictureSurface* table = tracker.picture();
        if (!table) return true;
        return card.x2() >= 0 && card.y2() >= 0 && card.x1() <= table->width() - 1 &&
               card.y1() <= table->height() - 1;
    }

    static std::optional<std::string> illegalSequence(const CardPack& pile) {
        const auto rules = std::dynamic_pointer_cast<PileAccepterSkellow>(pile.accepter());
        if (!rules) return "corner pile without its rules";
        const Card* below = nullptr;
        for (const auto& card : pile.cards()) {
            const bool allowed =
                card->joker() ||
                (below ? below->joker() ||
                             (card->suit() == below->suit() &&
                              (card->rank() == below->rank() || card->rank() == below->rank() + 1))
                       : card->rank() == rules->lowestRank());
            if (!allowed) return "illegal corner pile at " + card->getStr();
            below = card.get();
        }
        return std::nullopt;
    }

    std::vector<std::shared_ptr<Card>> piles_;
    std::vector<std::int64_t> deck_;
    // Scratch for each census.
    mutable std::vector<std::pair<const Card*, const char*>> seen_;
    mutable std::vector<std::int64_t> found_;
};
