// Seeded xorshift64* generator.
#include "Rng.hpp"

// Turns a seed into a repeatable stream held in one 64-bit state. Zero is replaced because
// xorshift would stay there for good. Every draw advances the state, so the order of calls decides
// the results; Below draws nothing when n is 0 or less.
Rng::Rng(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull)
{
    if (state_ == 0)
        state_ = 1;
    for (int i = 0; i < 4; ++i)
        Next();
}

std::uint64_t Rng::Next()
{
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return state_ * 0x2545F4914F6CDD1Dull;
}

float Rng::Unit()
{
    return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24);
}

float Rng::Range(float lo, float hi)
{
    return lo + (hi - lo) * Unit();
}

int Rng::Below(int n)
{
    return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<std::uint64_t>(n));
}
