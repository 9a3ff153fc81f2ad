// A picture being drawn: RGB pixels, each either set (opaque) or unset.
// Unset pixels are written as pure black, the colour key of nearly every
// picture, so they are the transparent parts.
#pragma once

#include "Color.hpp"

#include <vector>

class Image {
public:
    Image() = default;
    Image(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    bool IsSet(int x, int y) const;
    Color At(int x, int y) const;
    void Set(int x, int y, Color c);
    void Unset(int x, int y);

    // Paints c with the coverage a (0..1). A set pixel is blended towards c;
    // an unset one is set only where a >= 0.5, so shapes keep hard edges
    // against the transparent background instead of fading towards black.
    void Paint(int x, int y, Color c, float a);

    void FillAll(Color c);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Color> pixels_;
    std::vector<unsigned char> set_;
};
