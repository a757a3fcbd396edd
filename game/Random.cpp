#include "game/Random.h"

#include <ctime>
#include <random>

namespace {

constexpr std::uint64_t kGolden = 0x9E3779B97F4A7C15ull;

constexpr std::uint64_t mix64(std::uint64_t z)
{
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t clockReading()
{
    // CLOCK_REALTIME goes through the vDSO: a few nanoseconds, never a wait.
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<std::uint64_t>(ts.tv_sec) * 1000000000ull + static_cast<std::uint64_t>(ts.tv_nsec);
}

} // namespace

ClockRandom::ClockRandom()
    : m_state(mix64((static_cast<std::uint64_t>(std::random_device{}()) << 32) ^ clockReading()))
{
}

void ClockRandom::fold(std::uint64_t reading)
{
    // The Weyl counter moves on at every fold, so even a reading that never changes
    // cannot make the state repeat.
    m_weyl += kGolden;
    m_state = mix64(m_state ^ reading) + m_weyl;
}

void ClockRandom::reseedFromClock()
{
    fold(clockReading());
}

double ClockRandom::draw()
{
    m_state += kGolden;
    return static_cast<double>(mix64(m_state) >> 11) * 0x1.0p-53;
}
