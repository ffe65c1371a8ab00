#pragma once

#include "platform/Picture.h"

#include <memory>
#include <string_view>
#include <vector>

// The image set: 57 card pictures in a fixed order, each found by its key.
//   1 to 52: for each rank Ace, Two, ..., King the suits Clubs, Diamonds, Hearts, Spades
//            ("AceClubs", "AceDiamonds", ..., "KingSpades");
//   53: "Joker"; 54 to 57: "CardBack1" to "CardBack4".
namespace CardImages {

constexpr int count = 57;

// All pictures, index order. Built on first use and shared for the rest of the run.
const std::vector<std::shared_ptr<const Picture>>& pictures();

// The first picture whose key matches exactly, letter case included. A key the set does not
// hold gives the empty picture (index 0), which paints nothing.
std::shared_ptr<const Picture> find(std::string_view key);

} // namespace CardImages
