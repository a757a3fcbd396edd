#pragma once
#include <cstdint>

// A uniform source of doubles in [0, 1) that can fold a clock reading into its state.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void reseedFromClock() = 0;
    virtual double draw() = 0;
};

// splitmix64-style generator. Re-seeding mixes the clock into the running state, so draws
// taken faster than the clock ticks still walk on through the sequence instead of repeating.
class ClockRandom final : public RandomSource {
public:
    ClockRandom();
    void reseedFromClock() override;
    double draw() override;

    void fold(std::uint64_t reading);  // the clock-free part of reseedFromClock, for tests

private:
    std::uint64_t m_state;
    std::uint64_t m_weyl = 0;
};
