// The display over SDL's renderer: one streaming texture, uploaded and drawn
// whole on every present.
#include "platform/Display.hpp"

#include "platform/Desktop.hpp"
#include "platform/MessageBox.hpp"

#include <SDL.h>

#include <cmath>
#include <cstring>

namespace platform {

namespace {

// Puts a pixel buffer on the window through one renderer and one streaming texture. Open prepares
// the window, then builds the renderer and texture, and only a fully built display is recorded in
// this slot, which the free functions use to find it. Present uploads a frame whose size and
// format match the texture exactly, and the destructor undoes Open's work in reverse. The slot
// does not own the display; the caller of Open does.
Display* current = nullptr;

Uint32 TextureFormat(PixelFormat format)
{
    // SDL's RGB888 is a 32-bit format with an unused top byte, so it matches XRGB8888 and not a
    // packed 24-bit layout.
    return format == PixelFormat::RGB565 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888;
}

} // namespace

Display::Display(Window& window, int width, int height, bool fullScreen, PixelFormat format)
    : window_(window)
    , width_(width)
    , height_(height)
    , fullScreen_(fullScreen)
    , format_(format)
{
}

std::unique_ptr<Display> Display::Open(Window& window, int width, int height, bool fullScreen, PixelFormat format)
{
    if (!EnsureVideo() || width < 1 || height < 1)
        return nullptr;
    SDL_Window* native = window.Native();
    if (SDL_GetRenderer(native))
        return nullptr; // another display still holds the window
    if (fullScreen) {
        // The window covers the desktop before it goes full screen: where no
        // window manager applies the full-screen state, it would otherwise
        // keep its size while the renderer draws for the desktop's, and show
        // only a corner of the picture.
        int desktopWidth = 0;
        int desktopHeight = 0;
        if (QueryDesktopSize(desktopWidth, desktopHeight)) {
            SDL_SetWindowPosition(native, 0, 0);
            SDL_SetWindowSize(native, desktopWidth, desktopHeight);
        }
        if (SDL_SetWindowFullscreen(native, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
            return nullptr;
    } else {
        // Full screen is left before sizing, so that the size applies to the ordinary window.
        SDL_SetWindowFullscreen(native, 0);
        SDL_SetWindowSize(native, width, height);
    }

    // From here on the unique_ptr owns the half-built display, so each failed return below runs
    // the destructor, which releases what exists and leaves full screen.
    std::unique_ptr<Display> display(new Display(window, width, height, fullScreen, format));
    display->renderer_ = SDL_CreateRenderer(native, -1, 0);
    if (!display->renderer_)
        return nullptr;
    // The logical size makes SDL scale and centre the picture: 640x480 on a 1920x1080 desktop is
    // drawn at 2.25 times, 1440x1080, with bars 240 wide at each side.
    if (fullScreen && SDL_RenderSetLogicalSize(display->renderer_, width, height) != 0)
        return nullptr;
    display->texture_ =
        SDL_CreateTexture(display->renderer_, TextureFormat(format), SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!display->texture_)
        return nullptr;

    current = display.get();
    if (fullScreen) {
        // A box must not hide behind the full-screen picture.
        SetBeforeMessageBox([native] { SDL_SetWindowFullscreen(native, 0); });
    }
    return display;
}

Display::~Display()
{
    // A display that failed inside Open was never recorded, so its destruction must not clear the
    // slot of another one.
    if (current == this)
        current = nullptr;
    if (fullScreen_)
        SetBeforeMessageBox(nullptr);
    // The texture goes before its renderer, because destroying a renderer also frees its textures.
    if (texture_)
        SDL_DestroyTexture(texture_);
    if (renderer_)
        SDL_DestroyRenderer(renderer_);
    if (fullScreen_)
        SDL_SetWindowFullscreen(window_.Native(), 0);
}

PresentStatus Display::Present(const PixelBuffer& frame)
{
    if (lost_)
        return PresentStatus::Lost;
    // Loss is tested before busy, and a lost display uses up no busy presents. With
    // LoseAtNextPresent and BusyPresents(2) both set, presents report Lost until Restore, then
    // Busy twice, then draw.
    if (loseAtNextPresent_) {
        loseAtNextPresent_ = false;
        lost_ = true;
        return PresentStatus::Lost;
    }
    if (busyPresents_ > 0) {
        --busyPresents_;
        return PresentStatus::Busy;
    }
    // The upload covers the whole texture from Row(0), so a smaller frame or another format would
    // make SDL read the wrong bytes.
    if (frame.Empty() || frame.Width() != width_ || frame.Height() != height_ || frame.Format() != format_)
        return PresentStatus::Failed;
    if (SDL_UpdateTexture(texture_, nullptr, frame.Row(0), frame.Pitch()) != 0)
        return PresentStatus::Failed;
    // Clearing to black on each present is what paints the letterbox bars.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (SDL_RenderCopy(renderer_, texture_, nullptr, nullptr) != 0)
        return PresentStatus::Failed;
    SDL_RenderPresent(renderer_);
    return PresentStatus::Ok;
}

bool Display::CooperativeLevelOk() const
{
    const WindowState state = window_.State();
    if (state.minimised || state.hidden)
        return false;
    return !fullScreen_ || state.focused;
}

bool Display::ReadPresented(PixelBuffer& out) const
{
    int w = 0;
    int h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || !out.Allocate(w, h, PixelFormat::XRGB8888))
        return false;
    // Read the whole output, bars included: drop the logical size for the
    // read and put it back afterwards.
    int logicalW = 0;
    int logicalH = 0;
    SDL_RenderGetLogicalSize(renderer_, &logicalW, &logicalH);
    if (logicalW > 0)
        SDL_RenderSetLogicalSize(renderer_, 0, 0);
    const int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, out.Row(0), out.Pitch());
    if (logicalW > 0)
        SDL_RenderSetLogicalSize(renderer_, logicalW, logicalH);
    // The result is tested only after the logical size is back, so a failed read does not leave
    // later presents unscaled.
    if (rc != 0)
        return false;
    // SDL may put alpha in the byte XRGB8888 leaves unused; DecodeImage rewrites its pixels in the
    // same way to make that byte 0.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out.SetPixel(x, y, out.GetPixel(x, y));
    return true;
}

void Display::WindowToFrame(int& x, int& y) const
{
    float fx = 0.0f;
    float fy = 0.0f;
    SDL_RenderWindowToLogical(renderer_, x, y, &fx, &fy);
    // Floor keeps positions over the left and top bars negative: with a 240 pixel bar and scale
    // 2.25, window x 239 is about -0.44 and becomes -1, where a plain cast would give 0, a
    // position inside the frame.
    x = static_cast<int>(std::floor(fx));
    y = static_cast<int>(std::floor(fy));
}

Display* CurrentDisplay()
{
    return current;
}

void WindowToFrame(int& x, int& y)
{
    if (current)
        current->WindowToFrame(x, y);
}

PixelFormat WindowedFormat()
{
    // An unknown desktop depth (0) also ends up as XRGB8888.
    return QueryDesktopBitsPerPixel() == 16 ? PixelFormat::RGB565 : PixelFormat::XRGB8888;
}

bool AcceleratedRendererAvailable()
{
    if (!EnsureVideo())
        return false;
    const int count = SDL_GetNumRenderDrivers();
    for (int i = 0; i < count; ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED) != 0)
            return true;
    }
    return false;
}

} // namespace platform
