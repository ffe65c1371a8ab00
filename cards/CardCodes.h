#pragma once

#include <cstdint>

// The small integer codes that describe a card and how it is shown. Every code is a 32-bit
// signed number, so that a value outside its range can still be stored and reported.

namespace rank {
constexpr std::int32_t none = 0; // a card that was never given a rank
constexpr std::int32_t two = 2;
constexpr std::int32_t three = 3;
constexpr std::int32_t four = 4;
constexpr std::int32_t five = 5;
constexpr std::int32_t six = 6;
constexpr std::int32_t seven = 7;
constexpr std::int32_t eight = 8;
constexpr std::int32_t nine = 9;
constexpr std::int32_t ten = 10;
constexpr std::int32_t jack = 11;
constexpr std::int32_t queen = 12;
constexpr std::int32_t king = 13;
constexpr std::int32_t ace = 14; // Ace is high; ranks run on without gaps from Two
} // namespace rank

namespace suit {
constexpr std::int32_t diamond = 0;
constexpr std::int32_t club = 1;
constexpr std::int32_t heart = 2;
constexpr std::int32_t spade = 3;
} // namespace suit

enum class CardSize : std::int32_t { Small = 0, Medium = 1, Normal = 2 };

// A card shows its face whenever the code is not Down.
enum class FaceDir : std::int32_t { Up = -1, Down = 0 };

enum class Visibility : std::int32_t {
    Hidden = 0, // a new card; never found, outlined or erased
    Single = 1, // a card on its own, face or back
    Pile = 2,   // stands for a whole pack, drawn as its top card
};

enum class DeckType : std::int32_t {
    Empty = 0, // the corner piles
    Standard = 1,
    StandardWithJokers = 2,
    Deck36 = 3,
    Deck32 = 4,
    Deck24 = 5,
    Double = 6,
    Pinochle = 7,
    BigPinochle = 8,
};

enum class SortOrder : std::int32_t {
    Natural = 0,
    Shuffled = 1,
    RankSuitAscending = 2,
    RankSuitDescending = 3,
    SuitRankAscending = 4,
    SuitRankDescending = 5,
};

// Which part of a card lies on the point it is placed against: left/top edge, centre, or
// (any other value) right/bottom edge.
enum class Align : std::int32_t { Near = 0, Centre = 1, Far = 2 };

constexpr std::int32_t code(auto value) {
    return static_cast<std::int32_t>(value);
}

// Card sizes in twips; all have the 9 : 14 proportions of the pictures.
struct CardDimensions {
    std::int16_t width;
    std::int16_t height;
};
constexpr CardDimensions smallCard{729, 1134};
constexpr CardDimensions mediumCard{900, 1400};
constexpr CardDimensions normalCard{1233, 1918};

// The dimensions of a card of this size; none for a code the game does not know.
constexpr const CardDimensions* dimensionsOf(CardSize size) {
    switch (size) {
    case CardSize::Small:
        return &smallCard;
    case CardSize::Medium:
        return &mediumCard;
    case CardSize::Normal:
        return &normalCard;
    }
    return nullptr;
}

// Table coordinates are twips; a logical pixel is 15 of them.
constexpr int twipsPerPixel = 15;
