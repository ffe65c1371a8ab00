#pragma once

#include "platform/RandomSource.h"

#include <cstddef>
#include <vector>

// Plays back a fixed list of numbers, round and round; counts draws and re-seeds.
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
        return values_.empty() ? 0.0f : values_[(draws - 1) % values_.size()];
    }

    std::size_t draws = 0;
    int reseeds = 0;

private:
    std::vector<float> values_;
};
