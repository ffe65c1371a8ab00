#pragma once

#include <cstdint>
#include <string>

// English names of rank and suit codes. Suit names are singular ("Heart").
namespace CardConstants {
std::string rankName(std::int32_t rank);
std::string suitName(std::int32_t suit);
} // namespace CardConstants
