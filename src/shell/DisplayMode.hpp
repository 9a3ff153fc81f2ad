// One display mode: width, height and bits per pixel.
#pragma once

#include <cstdint>

struct DisplayMode {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t bitsPerPixel = 0;

    bool operator==(const DisplayMode&) const = default;
};
