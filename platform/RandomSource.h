#pragma once

#include <cstdint>
#include <random>

// Uniform single-precision numbers in [0, 1), shared by the whole program.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void reseedFromClock() = 0;
    virtual float next() = 0;
};

class ClockRandomSource final : public RandomSource {
public:
    ClockRandomSource();
    void reseedFromClock() override;
    float next() override;

private:
    std::mt19937 engine_;
};

// The source the game draws from; `source` is not owned. nullptr restores the clock-seeded one.
RandomSource& randomSource();
void installRandomSource(RandomSource* source);
