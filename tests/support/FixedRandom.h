#pragma once

#include "platform/RandomSource.h"

#include <algorithm>
#include <cstddef>
#include <vector>

// Plays back a fixed list of numbers, then repeats the last for ever; counts draws and
// re-seeds.
// Installed for its lifetime.
class FixedRandom final : public RandomSource {
public:
    explicit FixedRandom(std::vector<float> values) : values_(std::move(values)) {
        installRandomSource(this);
    }
    ~FixedRandom() override { installRandomSource(nullptr); }
    FixedRandom(const FixedRandom&) = delete;
    FixedRandom& operator=(const FixedRandom&) = delete;

    void reseedFromClock() override { ++reseeds; }
    float next() override {
        ++draws;
        if (values_.empty()) return 0.0f;
        return values_[std::min(draws, values_.size()) - 1];
    }

    std::size_t draws = 0;
    int reseeds = 0;

private:
    std::vector<float> values_;
};
