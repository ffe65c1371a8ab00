#pragma once

#include <string>

// One picture of the card image set: its place in the set (1 to 57) and its key.
// What it looks like is the surface's business; the game only passes it on.
struct Picture {
    int index = 0;
    std::string key;

    static constexpr int widthPixels = 81;
    static constexpr int heightPixels = 126;
};
