// Picture decoding through SDL2_image.
#include "platform/ImageDecode.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace platform {

// Turns BMP or JPEG bytes into a pixel buffer in three steps: SDL_image decodes them to a surface,
// SDL converts that to the wanted format, and the rows are copied out. Each step releases the
// previous one's object, and a failure at any point leaves the buffer empty.
bool DecodeImage(std::string_view bytes, PixelFormat format, PixelBuffer& out)
{
    // Emptied first, so that the early returns below need no clean-up.
    out.Allocate(0, 0, format);
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX))
        return false;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw)
        return false;
    SDL_Surface* picture = nullptr;
    // The SDL_image tests put the stream back where it was, so the next test or the loader starts
    // at the first byte.
    if (IMG_isBMP(rw)) {
        picture = IMG_LoadBMP_RW(rw);
    } else if (IMG_isJPG(rw)) {
        static const bool jpegReady = (IMG_Init(IMG_INIT_JPG) & IMG_INIT_JPG) != 0;
        if (jpegReady)
            picture = IMG_LoadJPG_RW(rw);
    }
    SDL_RWclose(rw);
    if (!picture)
        return false;

    const Uint32 target = format == PixelFormat::RGB565 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(picture, target, 0);
    SDL_FreeSurface(picture);
    if (!converted)
        return false;
    bool ok = out.Allocate(converted->w, converted->h, format);
    if (ok && SDL_LockSurface(converted) == 0) {
        // Rows are copied one by one because SDL may pad them: three RGB565 pixels take 6 bytes
        // but the surface's pitch is 8.
        const std::size_t rowBytes = static_cast<std::size_t>(converted->w) * BytesPerPixel(format);
        for (int y = 0; y < converted->h; ++y)
            std::memcpy(out.Row(y), static_cast<const Uint8*>(converted->pixels) + y * converted->pitch, rowBytes);
        SDL_UnlockSurface(converted);
        if (format == PixelFormat::XRGB8888) {
            // The unused byte must read 0, as every other pixel of the game.
            for (int y = 0; y < out.Height(); ++y)
                for (int x = 0; x < out.Width(); ++x)
                    out.SetPixel(x, y, out.GetPixel(x, y));
        }
    } else {
        ok = false;
    }
    SDL_FreeSurface(converted);
    if (!ok)
        out.Allocate(0, 0, format);
    return ok;
}

} // namespace platform
