// File formats the generator writes: 24-bit BMP, JPEG (through SDL2_image)
// and 16-bit PCM WAV.
#pragma once

#include "Image.hpp"

#include <string>
#include <vector>

enum class PixelRule {
    Keyed,  // unset pixels black, every set channel raised to at least 16
    Exact,  // unset pixels black, set pixels as they are (glyph sheets)
};

// Raises every channel of a visible colour to at least 16, so no drawn
// pixel turns black (transparent) at 16 bits per pixel.
Color Visible(Color c);

std::string EncodeBmp(const Image& img, PixelRule rule = PixelRule::Keyed);
// The picture must be fully set; black is not allowed in tiled textures.
std::string EncodeJpeg(const Image& img, int quality);
// Mono samples in -1..1 at the given rate.
std::string EncodeWav(const std::vector<float>& samples, int rate);
