// Tileable value noise.
#include "Noise.hpp"

#include <cmath>

// Builds repeatable noise in three layers: Hash01 gives each lattice point a fixed value,
// PeriodicNoise blends the four values around a position, and PeriodicFractal sums finer and
// fainter copies. No state is kept, so equal arguments give equal results.
float Hash01(int x, int y, std::uint32_t seed)
{
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8DA6B343u ^ static_cast<std::uint32_t>(y) * 0xD8163841u ^
                      seed * 0xCB1AB31Fu;
    h ^= h >> 13;
    h *= 0x85EBCA6Bu;
    h ^= h >> 16;
    h *= 0xC2B2AE35u;
    h ^= h >> 15;
    return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

float PeriodicNoise(float x, float y, int cells, std::uint32_t seed)
{
    const float fx = x * cells;
    const float fy = y * cells;
    const int ix = static_cast<int>(std::floor(fx));
    const int iy = static_cast<int>(std::floor(fy));
    const float tx = fx - ix;
    const float ty = fy - iy;
    // C++ % keeps the sign of the dividend, hence the added cells: with 4 cells, -1 becomes 3 and
    // 4 becomes 0. This joins opposite edges; cells must not be 0.
    auto wrap = [cells](int v) { return ((v % cells) + cells) % cells; };
    const float a = Hash01(wrap(ix), wrap(iy), seed);
    const float b = Hash01(wrap(ix + 1), wrap(iy), seed);
    const float c = Hash01(wrap(ix), wrap(iy + 1), seed);
    const float d = Hash01(wrap(ix + 1), wrap(iy + 1), seed);
    const float sx = tx * tx * (3 - 2 * tx);
    const float sy = ty * ty * (3 - 2 * ty);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

float PeriodicFractal(float x, float y, int cells, int octaves, std::uint32_t seed)
{
    float sum = 0, weight = 1, total = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += PeriodicNoise(x, y, cells << o, seed + static_cast<std::uint32_t>(o) * 101u) * weight;
        total += weight;
        weight *= 0.5f;
    }
    // Dividing by the summed weights keeps the range at 0..1; octaves must be at least 1, or this
    // is 0/0.
    return sum / total;
}
