// One drawable surface with its place on screen, and the z-ordered registry
// of every surface made with new, which the display draws each pass.
#pragma once

#include "platform/PixelBuffer.hpp"
#include "shell/ResultCodes.hpp"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>

struct SurfaceRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Pixel values of the display's format; colours (COLORREF) are 0x00BBGGRR.
using COLORREF = std::uint32_t;

class DirectDrawSurface {
public:
    // Added to the z-order of a hidden surface so it sorts after the visible
    // ones; also the z-order of a new surface.
    static constexpr int kHiddenOffset = 10000000;

    using Registry = std::multimap<int, DirectDrawSurface*>;

    // Allocates and enters the surface into the registry under the initial
    // z-order; delete removes it again.
    static void* operator new(std::size_t size);
    static void operator delete(void* memory);

    DirectDrawSurface();
    DirectDrawSurface(const DirectDrawSurface&) = delete;
    DirectDrawSurface& operator=(const DirectDrawSurface&) = delete;
    virtual ~DirectDrawSurface();

    // Gives the surface its pixels: width x height in the format, cleared to
    // 0. A static surface sets the redraw flag.
    HRESULT Create(int width, int height, platform::PixelFormat format);
    // The pixels; null before Create.
    platform::PixelBuffer* GetSurface() const { return surface_.get(); }
    // Frees the pixels; the surface stays, without them.
    void Release();

    // Takes ownership of a surface made with new for holders that share it:
    // it lives until the last holder lets go, even when the display goes
    // away (which then only frees its pixels and takes it off the registry).
    static std::shared_ptr<DirectDrawSurface> Share(DirectDrawSurface* surface);

    int GetZOrder() const { return zOrder_; }
    void SetZOrder(int z);
    void ResortZOrder();
    void SetVisible(int visible);
    int IsVisible() const { return visible_; }
    void SetDynamic();
    int IsStatic() const { return static_; }

    // How many surfaces the registry holds.
    static std::size_t GetRegisteredCount();

    // The three flags as at the start of a process.
    static void ResetDrawFlags();
    static int GetRedrawFlag();
    static void SetRedrawFlag(int flag);
    static int GetCacheFlag();
    static int GetCopyCacheFlag();
    static void SetCopyCacheFlag(int flag);

    int GetX() const { return x_; }
    void SetX(int x);
    int GetY() const { return y_; }
    void SetY(int y);
    int GetWidth() const { return width_; }
    void SetWidth(int width) { width_ = width; }
    int GetHeight() const { return height_; }
    void SetHeight(int height) { height_ = height; }

    int GetClipFlag() const { return clip_; }
    int GetClipX() const { return clipX_; }
    int GetClipY() const { return clipY_; }
    int GetClipWidth() const { return clipWidth_; }
    int GetClipHeight() const { return clipHeight_; }
    void SetClipX(int x);
    void SetClipY(int y);
    void SetClipWidth(int width);
    void SetClipHeight(int height);
    // The clip flag becomes 1 when it is 0 and the clip rectangle reaches
    // outside the surface's own rectangle, else the value.
    void UpdateClipFlag(int value);

    std::uint8_t GetAlpha() const { return alpha_; }
    void SetAlpha(std::uint8_t alpha) { alpha_ = alpha; }

    int GetCreationValue() const { return creationValue_; }
    void SetCreationValue(int value) { creationValue_ = value; }

    // Fills the whole surface with a pixel value of the display's format.
    HRESULT Clear(std::uint32_t pixel);
    // The surface's pixel value for a colour; 0xFFFFFFFF stands for the
    // colour of the top-left pixel. 0 without pixels.
    std::uint32_t ConvertGDIColor(COLORREF color) const;
    HRESULT SetColorKey(COLORREF color);
    int IsColorKeyed() const { return colorKeyed_; }
    HRESULT SetPixel(int x, int y, COLORREF color);
    // 0 outside the surface and without pixels.
    COLORREF GetPixel(int x, int y) const;
    // One-pixel lines along the edges whose flag is 1.
    void DrawBorder(COLORREF color, int left, int right, int top, int bottom);
    // Renders a decoded picture (of the surface's format) stretched over the
    // rectangle.
    HRESULT DrawPicture(const platform::PixelBuffer& picture, const SurfaceRect& rect);

    // Restores the pixels when they report themselves lost.
    HRESULT RestoreIfLost();

protected:
    static Registry& GetRegistry();
    // Takes a surface off the registry without deleting it.
    static void RemoveFromRegistry(const DirectDrawSurface* surface);

private:
    friend class DirectDraw;
    bool shared_ = false;

    std::unique_ptr<platform::PixelBuffer> surface_;
    int colorKeyed_ = 0;
    int x_ = 0;
    int y_ = 0;
    int zOrder_ = kHiddenOffset;
    int width_ = 0;
    int height_ = 0;
    int clip_ = 1;
    int clipX_ = 0;
    int clipY_ = 0;
    int clipWidth_ = 0;
    int clipHeight_ = 0;
    int static_ = 1;
    int visible_ = 1;
    std::uint8_t alpha_ = 0;
    int creationValue_ = 0;
};
