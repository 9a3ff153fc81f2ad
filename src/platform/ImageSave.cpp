// BMP writing over SDL.
#include "platform/ImageSave.hpp"

#include "platform/Files.hpp"

#include <SDL.h>

namespace platform {

// Copies the buffer pixel by pixel into a temporary 24-bit surface, whatever its own format, and
// lets SDL write that as a BMP; the path may contain backslashes.
bool SaveBmp(const PixelBuffer& pixels, const std::string& path)
{
    if (pixels.Empty())
        return false;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, pixels.Width(), pixels.Height(), 24, SDL_PIXELFORMAT_RGB24);
    if (!surface)
        return false;
    for (int y = 0; y < pixels.Height(); ++y) {
        // RGB24 means bytes in the order red, green, blue in memory, and rows start pitch bytes
        // apart, which can exceed width * 3.
        auto* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < pixels.Width(); ++x) {
            std::uint8_t r = 0;
            std::uint8_t g = 0;
            std::uint8_t b = 0;
            UnmapRGB(pixels.Format(), pixels.GetPixel(x, y), r, g, b);
            row[x * 3] = r;
            row[x * 3 + 1] = g;
            row[x * 3 + 2] = b;
        }
    }
    const bool ok = SDL_SaveBMP(surface, NativePath(path).c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

} // namespace platform
