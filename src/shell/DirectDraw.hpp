// The display: modes, the window's frame, drawing and presenting.
// (So far only the configured mode that the settings read and write.)
#pragma once

#include "shell/DirectDrawSurface.hpp"
#include "shell/Settings.hpp"

#include <cstdint>

class DirectDraw : public virtual DirectDrawSurface, public virtual ScreenSettings {
public:
    DirectDraw() = default;
    ~DirectDraw() override = default;

    static void SetMode(std::uint32_t width, std::uint32_t height, std::uint32_t bitsPerPixel);
    static std::uint32_t GetModeWidth();
    static std::uint32_t GetModeHeight();
    static std::uint32_t GetModeDepth();
};
