/*
 * Pins down the fixed order of the card pictures and the two ways to reach one, by place and by
 * key. Indices count from 1 while the container counts from 0, so index i is found at place i - 1.
 * Index 0 is kept for the empty picture that a failed search gives.
 */
#include "cards/CardImages.h"
#include "cards/ImageSetOrder.h"

#include <gtest/gtest.h>

namespace {

TEST(CardImagesTest, FiftySevenPicturesInSetOrder) {
    const auto& set = CardImages::pictures();
    // This has to stop the test on failure, because the rows below index the set up to place 56.
    ASSERT_EQ(set.size(), 57u);
    struct Row {
        int index;
        const char* key;
    };
    for (const Row& row : {Row{1, "AceClubs"}, Row{2, "AceDiamonds"}, Row{4, "AceSpades"},
                           Row{5, "TwoClubs"}, Row{40, "TenSpades"}, Row{52, "KingSpades"},
                           Row{53, "Joker"}, Row{54, "CardBack1"}, Row{57, "CardBack4"}}) {
        EXPECT_EQ(set[std::size_t(row.index - 1)]->key, row.key);
        EXPECT_EQ(set[std::size_t(row.index - 1)]->index, row.index);
        EXPECT_EQ(CardImages::find(row.key), set[std::size_t(row.index - 1)]) << row.key;
    }
}

TEST(CardImagesTest, FacesRunAceToKingEachInClubsDiamondsHeartsSpades) {
    const char* const ranks[] = {"Ace",   "Two",  "Three", "Four", "Five",  "Six", "Seven",
                                 "Eight", "Nine", "Ten",   "Jack", "Queen", "King"};
    const char* const suits[] = {"Clubs", "Diamonds", "Hearts", "Spades"};
    const auto& set = CardImages::pictures();
    ASSERT_GE(set.size(), 52u);
    // Four suits share each rank: place 39 gives rank 39 / 4 = 9, Ten, and suit 39 % 4 = 3,
    // Spades, which is index 40.
    for (std::size_t place = 0; place < 52; ++place)
        EXPECT_EQ(set[place]->key, std::string(ranks[place / 4]) + suits[place % 4])
            << "index " << place + 1;
}

TEST(CardImagesTest, KeysAreUniqueAndExact) {
    const auto& set = CardImages::pictures();
    // Were two pictures to share a key, find could return only one of them and the comparison
    // would fail for the other.
    for (const auto& picture : set)
        EXPECT_EQ(CardImages::find(picture->key), picture);
    // A failed search still returns a picture that can be read, so callers tell it by index 0 and
    // not by null. Case matters in a key.
    for (const char* missing : {"acespades", "CardBack5", "No RankDiamonds", ""})
        EXPECT_EQ(CardImages::find(missing)->index, 0) << missing;
}

// The set's order at its seams: the empty picture before it and nothing after it show no art.
TEST(CardImagesTest, EachIndexShowsWhatItsPlaceInTheSetSays) {
    using Entry = ImageSetOrder::Entry;
    struct Row {
        int index;
        Entry::Kind kind;
        int style;
    };
    // A back's style is its index less 53, so 54 gives style 1 and 57 gives style 4; the other
    // kinds have style 0.
    for (const Row& row :
         {Row{-1, Entry::None, 0}, Row{0, Entry::None, 0}, Row{1, Entry::Face, 0},
          Row{52, Entry::Face, 0}, Row{53, Entry::Joker, 0}, Row{54, Entry::Back, 1},
          Row{57, Entry::Back, 4}, Row{58, Entry::None, 0}}) {
        const Entry entry = ImageSetOrder::entry(row.index);
        EXPECT_EQ(entry.kind, row.kind) << row.index;
        EXPECT_EQ(entry.style, row.style) << row.index;
    }
}

} // namespace
