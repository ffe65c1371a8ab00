/*
 * Reorders a pack in place. The sorted orders use Sorter with one of two comparisons, and the
 * descending ones reverse its result; shuffling swaps random pairs drawn from the shared random
 * source.
 */
#include "packs/CardPack.h"

#include "cards/Card.h"
#include "packs/Sorter.h"
#include "platform/MessageBox.h"
#include "platform/RandomSource.h"

#include <cmath>
#include <utility>

void CardPack::sort(SortOrder sortOrder) {
    switch (sortOrder) {
    case SortOrder::Natural:
        break;
    case SortOrder::Shuffled:
        shuffle();
        break;
    case SortOrder::RankSuitAscending:
        Sorter::sortCards(cards_, OrderRankSuit{});
        break;
    // Reversing the ascending order also puts the jokers at the bottom.
    case SortOrder::RankSuitDescending:
        Sorter::sortCards(cards_, OrderRankSuit{});
        reverse();
        break;
    case SortOrder::SuitRankAscending:
        Sorter::sortCards(cards_, OrderSuitRank{});
        break;
    case SortOrder::SuitRankDescending:
        Sorter::sortCards(cards_, OrderSuitRank{});
        reverse();
        break;
    default:
        showMessage("Invalid pack sorting order!");
        break;
    }
}

// The old top card is taken first and so becomes the new bottom.
void CardPack::reverse() {
    Cards reversed;
    reversed.reserve(cards_.size());
    while (!cards_.empty())
        reversed.push_back(takeTopCard());
    cards_ = std::move(reversed);
}

void CardPack::shuffle() {
    const std::int32_t n = numCards();
    if (n < 1) return;
    RandomSource& random = randomSource();
    random.reseedFromClock();

    constexpr std::int32_t spread = 2147483647;
    // Width of the slice of the range that each position gets. With 52 cards it is 41297762, so a
    // draw of 0.5 scales to 1073741824, and dividing gives 26, position 27.
    const std::int32_t d = spread / n;
    // A position from 1 to n, or now and then n + 1 from the remainder of the division.
    auto drawPosition = [&] {
        const double scaled = std::nearbyint(double(random.next()) * spread);
        return static_cast<std::int32_t>(scaled) / d + 1;
    };
    for (std::int32_t swap = 0; swap < 10 * n; ++swap) {
        std::int32_t i = drawPosition();
        std::int32_t j = drawPosition();
        // Both positions are drawn again if either is n + 1, which would index past the end.
        while (i > n || j > n) {
            i = drawPosition();
            j = drawPosition();
        }
        std::swap(cards_[static_cast<std::size_t>(i - 1)], cards_[static_cast<std::size_t>(j - 1)]);
    }
}
