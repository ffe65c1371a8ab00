#pragma once

#include "cards/ImageSetOrder.h"
#include "platform/Picture.h"

#include <memory>
#include <string_view>
#include <vector>

// The image set: 57 card pictures in the order of ImageSetOrder, each found by its key.
namespace CardImages {

constexpr int count = ImageSetOrder::count;

// All pictures, index order. Built on first use and shared for the rest of the run.
const std::vector<std::shared_ptr<const Picture>>& pictures();

// The first picture whose key matches exactly, letter case included. A key the set does not
// hold gives the empty picture (index 0), which paints nothing.
std::shared_ptr<const Picture> find(std::string_view key);

} // namespace CardImages
