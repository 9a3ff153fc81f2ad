// A coverage mask (0..1 per pixel): rendered text, and shapes built up
// before they are painted.
#pragma once

#include <vector>

class Mask {
public:
    Mask() = default;
    Mask(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    float At(int x, int y) const;
    void Max(int x, int y, float a);

    // Every pixel takes the largest value within radius r (a soft-edged
    // dilation, used for text outlines and glows).
    Mask Dilated(float r) const;
    // The same mask with pad empty pixels added on every side.
    Mask Padded(int pad) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<float> values_;
};
