#pragma once

#include <cstdint>

// A colour as one 32-bit number: red in the lowest byte, then green, then blue.
using Colour = std::uint32_t;

constexpr Colour rgb(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
    return (red & 0xff) | ((green & 0xff) << 8) | ((blue & 0xff) << 16);
}
constexpr std::uint32_t redOf(Colour c) {
    return c & 0xff;
}
constexpr std::uint32_t greenOf(Colour c) {
    return (c >> 8) & 0xff;
}
constexpr std::uint32_t blueOf(Colour c) {
    return (c >> 16) & 0xff;
}

namespace colours {
constexpr Colour black = rgb(0, 0, 0);
constexpr Colour red = rgb(255, 0, 0);
constexpr Colour green = rgb(0, 255, 0);
constexpr Colour yellow = rgb(255, 255, 0);
constexpr Colour blue = rgb(0, 0, 255);
constexpr Colour darkGrey = rgb(102, 102, 102);
constexpr Colour darkerGrey = rgb(51, 51, 51);
} // namespace colours
