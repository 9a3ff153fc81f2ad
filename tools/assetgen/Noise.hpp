// Tileable value noise: smooth random fields that wrap around a period, so
// textures made from them are seamless.
#pragma once

#include <cstdint>

// Smooth noise in 0..1 on a lattice of cells cells per period; x and y in
// periods (1.0 = one full tile). Wraps at integer x and y.
float PeriodicNoise(float x, float y, int cells, std::uint32_t seed);
// Sum of octaves, each doubling the cells and halving the weight; 0..1.
float PeriodicFractal(float x, float y, int cells, int octaves, std::uint32_t seed);
// Deterministic hash of integers to 0..1.
float Hash01(int x, int y, std::uint32_t seed);
