// The display.
#include "shell/DirectDraw.hpp"

namespace {
std::uint32_t modeWidth = 0;
std::uint32_t modeHeight = 0;
std::uint32_t modeDepth = 0;
} // namespace

void DirectDraw::SetMode(std::uint32_t width, std::uint32_t height, std::uint32_t bitsPerPixel)
{
    modeWidth = width;
    modeHeight = height;
    modeDepth = bitsPerPixel;
}

std::uint32_t DirectDraw::GetModeWidth() { return modeWidth; }
std::uint32_t DirectDraw::GetModeHeight() { return modeHeight; }
std::uint32_t DirectDraw::GetModeDepth() { return modeDepth; }
