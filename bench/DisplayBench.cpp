// One full pass of the display at 1024 x 768: a textured background and 650
// colour-keyed 32 x 32 surfaces, composed by DrawAll and shown by Present,
// next to the same picture made with bare SDL calls (one fill, the
// background and 650 keyed SDL_BlitSurface calls into one buffer, then the
// same upload and present). Run both in full screen (16 bits) and in a
// window (32 bits); the goal is a ratio of at most 1.5.
#include "platform/Window.hpp"
#include "shell/DirectDraw.hpp"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Both benchmarks build the same scene once, outside the timed loop, from shared colour and
// position helpers, so the loops measure composing and presenting alone. DrawAllAndPresent hands
// its surfaces to DirectDraw, which draws them by Z order. BareSdl keeps its own surfaces and
// rectangles and blits them in list order. The benchmark argument picks the mode for both: 16 is
// full screen, another value a window. In each, the window must exist before the display or
// renderer, and that before the pictures.
constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kSprites = 650;
// SpriteColor has the centre 16 and radius 15 of this size written into it, so they change
// together.
constexpr int kSprite = 32;
constexpr int kTexture = 128;

// The same pictures for both sides, as colours (COLORREF 0x00BBGGRR).
COLORREF TextureColor(int x, int y)
{
    // The remainders keep each channel between its base and 0xDF, so none carries into its
    // neighbour: x = 100 gives red 0x20 + 300 % 192 = 140.
    return static_cast<COLORREF>(0x20 + (x * 3) % 0xC0) | static_cast<COLORREF>(0x30 + (y * 5) % 0xB0) << 8 |
           static_cast<COLORREF>(0x40 + ((x + y) * 2) % 0xA0) << 16;
}

// A round sprite: black (the key) outside the circle.
COLORREF SpriteColor(int i, int x, int y)
{
    const int dx = x - 16;
    const int dy = y - 16;
    // Row 0 and column 0 are 16 from the centre and so wholly key, while x = 31 on the middle row
    // (225, not above 225) still shows.
    if (dx * dx + dy * dy > 15 * 15)
        return 0;
    // Blue is fixed at 0x80, so no pixel inside the circle turns into the key, even at 16 bits.
    // Green falls to 116 at x = 31, and red repeats after 176 sprites.
    return static_cast<COLORREF>(0x40 + i % 0xB0) | static_cast<COLORREF>(0xF0 - x * 4) << 8 | 0x00800000u;
}

void SpritePosition(int i, int& x, int& y)
{
    // The 32 columns fill the width exactly. Sprite 649 lands at (288, 640), so none overlap and
    // none are cut by the frame.
    x = (i % 32) * kSprite;
    y = (i / 32) * kSprite;
}

bool FullScreen(const benchmark::State& state)
{
    return state.range(0) == 16;
}

void DrawAllAndPresent(benchmark::State& state)
{
    auto window = platform::Window::Create("bench", kWidth, kHeight);
    if (!window) {
        state.SkipWithError("no window");
        return;
    }
    DirectDraw ddraw;
    const HRESULT created = FullScreen(state) ? DirectDraw::CreateFullScreenDisplay(window.get(), kWidth, kHeight, 16)
                                              : DirectDraw::CreateWindowedDisplay(window.get(), kWidth, kHeight);
    if (Failed(created)) {
        state.SkipWithError("no display");
        return;
    }

    DirectDrawSurface* texture = nullptr;
    DirectDraw::CreateSurface(&texture, kTexture, kTexture, 0);
    for (int y = 0; y < kTexture; ++y)
        for (int x = 0; x < kTexture; ++x)
            texture->SetPixel(x, y, TextureColor(x, y));
    // It is just the source of the tiles and must not show up as a picture of its own.
    texture->SetVisible(0);
    DirectDrawSurface* background = nullptr;
    DirectDraw::CreateSurface(&background, kWidth, kHeight, 0);
    DirectDraw::TileSurface(background, texture, 0);
    background->SetZOrder(0);
    for (int i = 0; i < kSprites; ++i) {
        DirectDrawSurface* sprite = nullptr;
        DirectDraw::CreateSurface(&sprite, kSprite, kSprite, 0);
        for (int y = 0; y < kSprite; ++y)
            for (int x = 0; x < kSprite; ++x)
                sprite->SetPixel(x, y, SpriteColor(i, x, y));
        sprite->SetColorKey(0);
        int x = 0, y = 0;
        SpritePosition(i, x, y);
        sprite->SetX(x);
        sprite->SetY(y);
        sprite->SetZOrder(1);
    }

    for (auto _ : state) {
        DirectDrawSurface::SetRedrawFlag(1); // a full pass every time
        if (Failed(DirectDraw::DrawAll()) || Failed(DirectDraw::Present())) {
            // The benchmark library needs the loop left at once after an error is set.
            state.SkipWithError("pass failed");
            break;
        }
    }
}

// The caller owns the surface returned. The index i is handed through to the colour function.
SDL_Surface* Filled(int w, int h, Uint32 format, COLORREF (*color)(int, int, int), int i)
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, SDL_BITSPERPIXEL(format), format);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const COLORREF c = color(i, x, y);
            const Uint32 pixel = SDL_MapRGB(s->format, c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
            Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
            // The two formats used here take 2 and 4 bytes a pixel; SDL's RGB888 has an unused
            // fourth byte.
            if (s->format->BytesPerPixel == 2)
                *reinterpret_cast<Uint16*>(p) = static_cast<Uint16>(pixel);
            else
                *reinterpret_cast<Uint32*>(p) = pixel;
        }
    return s;
}

// The unnamed index makes the signature fit Filled. The remainder repeats the texture: x = 130
// reads column 2.
COLORREF TextureAt(int, int x, int y)
{
    return TextureColor(x % kTexture, y % kTexture);
}

void BareSdl(benchmark::State& state)
{
    auto window = platform::Window::Create("bench", kWidth, kHeight);
    if (!window) {
        state.SkipWithError("no window");
        return;
    }
    SDL_Window* native = window->Native();
    const Uint32 format = FullScreen(state) ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888;
    if (FullScreen(state))
        SDL_SetWindowFullscreen(native, SDL_WINDOW_FULLSCREEN_DESKTOP);
    // No flags means no wait for the vertical sync is requested, which would otherwise set the
    // pass time.
    SDL_Renderer* renderer = SDL_CreateRenderer(native, -1, 0);
    if (FullScreen(state))
        SDL_RenderSetLogicalSize(renderer, kWidth, kHeight);
    SDL_Texture* texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight);

    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, SDL_BITSPERPIXEL(format), format);
    SDL_Surface* background = Filled(kWidth, kHeight, format, TextureAt, 0);
    std::vector<SDL_Surface*> sprites;
    std::vector<SDL_Rect> places;
    for (int i = 0; i < kSprites; ++i) {
        SDL_Surface* sprite = Filled(kSprite, kSprite, format, SpriteColor, i);
        // SDL takes the key as a pixel value of the surface's format; black is 0 in both.
        SDL_SetColorKey(sprite, SDL_TRUE, 0);
        sprites.push_back(sprite);
        SDL_Rect place{0, 0, kSprite, kSprite};
        SpritePosition(i, place.x, place.y);
        places.push_back(place);
    }

    for (auto _ : state) {
        SDL_FillRect(frame, nullptr, 0);
        SDL_BlitSurface(background, nullptr, frame, nullptr);
        // SDL writes the clipped rectangle back into the place given. The places can be reused
        // each pass because every sprite lies wholly inside the frame.
        for (int i = 0; i < kSprites; ++i)
            SDL_BlitSurface(sprites[static_cast<std::size_t>(i)], nullptr, frame, &places[static_cast<std::size_t>(i)]);
        SDL_UpdateTexture(texture, nullptr, frame->pixels, frame->pitch);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
    }

    for (SDL_Surface* sprite : sprites)
        SDL_FreeSurface(sprite);
    SDL_FreeSurface(background);
    SDL_FreeSurface(frame);
    // The texture goes before its renderer, since destroying a renderer frees its textures too.
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_SetWindowFullscreen(native, 0);
}

BENCHMARK(DrawAllAndPresent)->Arg(16)->Arg(32)->ArgName("bits")->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BareSdl)->Arg(16)->Arg(32)->ArgName("bits")->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
