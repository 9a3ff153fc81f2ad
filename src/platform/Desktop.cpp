// Desktop queries over SDL's video subsystem.
#include "platform/Desktop.hpp"

#include <SDL.h>

namespace platform {

// Answers questions about display 0 by asking SDL afresh on each call; nothing is cached here.
// Every query first goes through EnsureVideo, directly or through QueryDisplayCount, so callers
// need no set-up of their own.
bool EnsureVideo()
{
    if (SDL_WasInit(SDL_INIT_VIDEO))
        return true;
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

bool QueryDesktopSize(int& width, int& height)
{
    if (!EnsureVideo())
        return false;
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0)
        return false;
    width = mode.w;
    height = mode.h;
    return true;
}

int QueryDesktopBitsPerPixel()
{
    if (!EnsureVideo())
        return 0;
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0)
        return 0;
    const int bits = SDL_BITSPERPIXEL(mode.format);
    // SDL reports XRGB8888 as 24 bits; it is stored in 32.
    if (bits >= 24)
        return 32;
    return bits;
}

int QueryDisplayCount()
{
    if (!EnsureVideo())
        return 0;
    // SDL reports an error as a negative count, which becomes 0 here.
    const int count = SDL_GetNumVideoDisplays();
    return count > 0 ? count : 0;
}

std::vector<ModeSize> QueryDisplayModes()
{
    std::vector<ModeSize> modes;
    if (QueryDisplayCount() < 1)
        return modes;
    const int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode;
        // A mode that cannot be read is skipped, so the list can be shorter than count; a negative
        // count skips the loop.
        if (SDL_GetDisplayMode(0, i, &mode) == 0)
            modes.push_back({mode.w, mode.h});
    }
    return modes;
}

} // namespace platform
