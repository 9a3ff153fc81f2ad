// The picture on screen: a renderer and a streaming texture on the main
// window, fed from a pixel buffer once per pass.
//
// Offers: opening the display windowed (client area exactly the picture's
// size) or full screen (the desktop covered, the picture scaled to it with
// its proportions kept and black bars where they differ, no real mode
// switch); presenting a frame; the cooperative-level test; reading back what
// was presented; the conversion of pointer positions from window to frame
// coordinates; and a lost / busy simulation for the restore and retry paths
// of the code above.
// Does not offer: page flipping, vertical sync, palettes, several displays.
#pragma once

#include "platform/PixelBuffer.hpp"
#include "platform/Window.hpp"

#include <memory>

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

enum class PresentStatus { Ok, Busy, Lost, Failed };

class Display {
public:
    // Null when the renderer or the texture cannot be made. Full screen uses
    // the desktop; windowed sets the window's client size to width x height.
    static std::unique_ptr<Display> Open(Window& window, int width, int height, bool fullScreen,
                                         PixelFormat format);
    // Leaves full screen and releases the renderer.
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    PixelFormat Format() const { return format_; }
    bool FullScreen() const { return fullScreen_; }
    Window& GetWindow() const { return window_; }

    // Uploads the frame (Width() x Height() in Format()) and shows it.
    PresentStatus Present(const PixelBuffer& frame);

    // False while the window is minimised or hidden, and in full screen while
    // it has no input focus: nothing should be drawn then.
    bool CooperativeLevelOk() const;

    // What the last present put in the window, the whole client area
    // (letterbox bars included) as XRGB8888. Works where the renderer keeps
    // the presented picture readable, as the software renderer does.
    bool ReadPresented(PixelBuffer& out) const;

    // Window client coordinates to frame coordinates (see WindowToFrame).
    void WindowToFrame(int& x, int& y) const;

    // Simulation: the display is never lost or busy on its own. MarkLost
    // loses it now, LoseAtNextPresent makes the next present report Lost,
    // BusyPresents(n) makes the next n presents report Busy.
    bool IsLost() const { return lost_; }
    void Restore() { lost_ = false; }
    void MarkLost() { lost_ = true; }
    void LoseAtNextPresent() { loseAtNextPresent_ = true; }
    void BusyPresents(int count) { busyPresents_ = count; }

private:
    Display(Window& window, int width, int height, bool fullScreen, PixelFormat format);

    Window& window_;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    bool fullScreen_ = false;
    PixelFormat format_ = PixelFormat::XRGB8888;
    bool lost_ = false;
    bool loseAtNextPresent_ = false;
    int busyPresents_ = 0;
};

// The display open now, or null.
Display* CurrentDisplay();

// Turns a pointer position in the main window's client coordinates (as the
// system cursor and SDL_GetMouseState give it) into frame coordinates, the
// coordinates of the frames' Left and Top: in a window the two are the same;
// in full screen the position is scaled back from the desktop and the
// letterbox offset removed. A position over a bar gives a value outside the
// frame (negative, or at least the width or height); nothing is clamped.
// Without an open display the position is left as it is. (SDL's own mouse
// events already arrive in frame coordinates while a display is full screen.)
void WindowToFrame(int& x, int& y);

// The format a windowed display uses: the desktop's (RGB565 on a 16-bit
// desktop, else XRGB8888).
PixelFormat WindowedFormat();

// True when a hardware-accelerated renderer is available.
bool AcceleratedRendererAvailable();

} // namespace platform
