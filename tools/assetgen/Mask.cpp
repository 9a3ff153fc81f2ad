// Coverage masks.
#include "Mask.hpp"

#include <algorithm>
#include <cmath>

// A grid of coverage values that starts at zero. Reads outside it give zero and Max ignores writes
// there, which lets Dilated look past the edges without checks of its own. Dilated keeps the size,
// so callers use Padded first when the result must spread outwards.
Mask::Mask(int width, int height) : width_(width), height_(height), values_(static_cast<std::size_t>(width) * height, 0.0f)
{
}

float Mask::At(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return 0.0f;
    return values_[static_cast<std::size_t>(y) * width_ + x];
}

void Mask::Max(int x, int y, float a)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    float& v = values_[static_cast<std::size_t>(y) * width_ + x];
    // Keeps the larger value, so overlapping shapes do not add up.
    v = std::max(v, std::min(a, 1.0f));
}

Mask Mask::Dilated(float r) const
{
    Mask out(width_, height_);
    const int ir = static_cast<int>(std::ceil(r));
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            float best = 0.0f;
            for (int dy = -ir; dy <= ir; ++dy)
                for (int dx = -ir; dx <= ir; ++dx) {
                    const float v = At(x + dx, y + dy);
                    // The weight never exceeds 1, so this neighbour cannot raise the result.
                    if (v <= best)
                        continue;
                    const float d = std::hypot(static_cast<float>(dx), static_cast<float>(dy));
                    // Full weight up to r - 0.5, none from r + 0.5: for r = 1.6, a diagonal
                    // neighbour at 1.41 counts about 0.69.
                    const float w = std::clamp(r + 0.5f - d, 0.0f, 1.0f);
                    best = std::max(best, v * w);
                }
            out.values_[static_cast<std::size_t>(y) * width_ + x] = best;
        }
    return out;
}

Mask Mask::Padded(int pad) const
{
    Mask out(width_ + 2 * pad, height_ + 2 * pad);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            out.values_[static_cast<std::size_t>(y + pad) * out.width_ + x + pad] = At(x, y);
    return out;
}
