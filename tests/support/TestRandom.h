#pragma once
// Random sources for tests. Each counts its re-seeds and draws; RandomInt makes one of
// each per call, so `draws()` is the number of RandomInt calls made through it.
#include "game/Random.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace testsupport {

// Base: counts calls and remembers every value it handed out.
class CountingSource : public RandomSource {
public:
    void reseedFromClock() final
    {
        ++m_reseeds;
        reseed();
    }
    double draw() final
    {
        const double r = next();
        ++m_draws;
        if (m_keepHistory)
            m_history.push_back(r);
        return r;
    }

    std::size_t reseeds() const { return m_reseeds; }
    std::size_t draws() const { return m_draws; }
    const std::vector<double>& history() const { return m_history; }
    void keepHistory(bool on) { m_keepHistory = on; }
    void resetCounts()
    {
        m_reseeds = m_draws = 0;
        m_history.clear();
    }

protected:
    virtual void reseed() {}
    virtual double next() = 0;

private:
    std::size_t m_reseeds = 0;
    std::size_t m_draws = 0;
    bool m_keepHistory = false;
    std::vector<double> m_history;
};

// Deterministic splitmix64 stream; the clock is ignored, so a seed reproduces every deal.
class SeededRandom : public CountingSource {
public:
    explicit SeededRandom(std::uint64_t seed = 1) : m_state(seed) {}

protected:
    double next() override
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return static_cast<double>(z >> 11) * 0x1.0p-53;
    }

private:
    std::uint64_t m_state;
};

// The program's generator, counted. With `frozenReading` set, every re-seed folds that same
// clock reading, as when calls follow one another within one tick of the clock.
class CountingClockRandom : public CountingSource {
public:
    CountingClockRandom() = default;
    explicit CountingClockRandom(std::uint64_t frozenReading) : m_frozen(true), m_reading(frozenReading) {}

protected:
    void reseed() override
    {
        if (m_frozen)
            m_inner.fold(m_reading);
        else
            m_inner.reseedFromClock();
    }
    double next() override { return m_inner.draw(); }

private:
    ClockRandom m_inner;
    bool m_frozen = false;
    std::uint64_t m_reading = 0;
};

// Hands out scripted values first, then goes on with a seeded stream.
// `forCards` scripts the values RandomInt(0, 51) is to return, in order.
class ScriptedRandom : public CountingSource {
public:
    explicit ScriptedRandom(std::vector<double> draws, std::uint64_t seedAfter = 7)
        : m_script(std::move(draws)), m_after(seedAfter) {}

    static std::vector<double> forCards(const std::vector<int>& cards, int span = 52)
    {
        std::vector<double> d;
        d.reserve(cards.size());
        for (int c : cards)
            d.push_back((c + 0.5) / span);
        return d;
    }
    static std::unique_ptr<ScriptedRandom> cards(const std::vector<int>& cards)
    {
        return std::make_unique<ScriptedRandom>(forCards(cards));
    }

    std::size_t scriptLeft() const { return m_script.size() - m_pos; }

protected:
    double next() override
    {
        if (m_pos < m_script.size())
            return m_script[m_pos++];
        return m_after.draw();
    }

private:
    std::vector<double> m_script;
    std::size_t m_pos = 0;
    SeededRandom m_after;
};

} // namespace testsupport
