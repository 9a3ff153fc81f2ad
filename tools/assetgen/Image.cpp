// Pixel storage of a picture being drawn.
#include "Image.hpp"

// Holds a colour and a set flag for each pixel in two row-major arrays, at index y * width_ + x.
// set_ takes its size from pixels_, so pixels_ must stay declared first. Writes outside the
// picture are dropped and reads there give unset or a default colour, so shapes may overhang the
// edges.
Image::Image(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height), set_(pixels_.size(), 0)
{
}

bool Image::IsSet(int x, int y) const
{
    return Inside(x, y) && set_[static_cast<std::size_t>(y) * width_ + x] != 0;
}

Color Image::At(int x, int y) const
{
    if (!Inside(x, y))
        return Color{};
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void Image::Set(int x, int y, Color c)
{
    if (!Inside(x, y))
        return;
    const std::size_t i = static_cast<std::size_t>(y) * width_ + x;
    pixels_[i] = Clamped(c);
    set_[i] = 1;
}

void Image::Unset(int x, int y)
{
    if (!Inside(x, y))
        return;
    const std::size_t i = static_cast<std::size_t>(y) * width_ + x;
    pixels_[i] = Color{};
    set_[i] = 0;
}

void Image::Paint(int x, int y, Color c, float a)
{
    if (!Inside(x, y) || a <= 0.0f)
        return;
    const std::size_t i = static_cast<std::size_t>(y) * width_ + x;
    if (a > 1.0f)
        a = 1.0f;
    // With a = 0.3 a set pixel is blended while an unset one stays unset; at 0.5 the unset pixel
    // takes c in full.
    if (set_[i]) {
        pixels_[i] = Clamped(Mix(pixels_[i], c, a));
    } else if (a >= 0.5f) {
        pixels_[i] = Clamped(c);
        set_[i] = 1;
    }
}

void Image::FillAll(Color c)
{
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            Set(x, y, c);
}
