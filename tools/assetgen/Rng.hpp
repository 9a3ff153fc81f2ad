// A small seeded random generator (xorshift64*), the only source of
// randomness in the generator, so every run draws the same pictures.
#pragma once

#include <cstdint>

class Rng {
public:
    explicit Rng(std::uint64_t seed);
    std::uint64_t Next();
    // Uniform in [0, 1).
    float Unit();
    // Uniform in [lo, hi).
    float Range(float lo, float hi);
    int Below(int n);

private:
    std::uint64_t state_;
};
