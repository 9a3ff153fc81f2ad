// A display opened on the dummy driver for the surface and cache tests, in
// either of the two formats: full screen (RGB565) or a window (XRGB8888).
#pragma once

#include "app/ProcessReset.hpp"
#include "platform/Window.hpp"
#include "shell/DirectDraw.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

namespace displaytest {

enum class Mode { FullScreen16, Window32 };

inline void PrintTo(Mode mode, std::ostream* os)
{
    *os << (mode == Mode::FullScreen16 ? "full screen, 16 bits" : "window, 32 bits");
}

inline std::string ModeName(const ::testing::TestParamInfo<Mode>& info)
{
    return info.param == Mode::FullScreen16 ? "FullScreen16" : "Window32";
}

// A fresh display of width x height in a process as new; every registered
// surface and the display go away with the fixture, and the process is new
// again after it.
class DisplayFixture {
public:
    void Open(Mode mode, int width = 64, int height = 48)
    {
        ResetProcess();
        window_ = platform::Window::Create("surface test", width, height);
        ASSERT_TRUE(window_);
        ddraw_ = std::make_unique<DirectDraw>();
        const HRESULT result = mode == Mode::FullScreen16
                                   ? DirectDraw::CreateFullScreenDisplay(window_.get(), width, height, 16)
                                   : DirectDraw::CreateWindowedDisplay(window_.get(), width, height);
        ASSERT_EQ(result, DD_OK);
        DirectDrawSurface::SetRedrawFlag(1);
        DirectDrawSurface::SetCopyCacheFlag(1);
    }

    void Close()
    {
        ddraw_.reset();
        window_.reset();
        ResetProcess();
    }

    platform::PixelFormat Format() const { return DirectDraw::GetBackBuffer()->Format(); }

    // A registered surface of w x h filled with the colour (COLORREF).
    static DirectDrawSurface* Solid(int w, int h, COLORREF color, int x = 0, int y = 0)
    {
        DirectDrawSurface* s = nullptr;
        EXPECT_EQ(DirectDraw::CreateSurface(&s, w, h, 0), DD_OK);
        if (!s)
            return nullptr;
        s->Clear(s->ConvertGDIColor(color));
        s->SetX(x);
        s->SetY(y);
        return s;
    }

    // The back buffer's pixel at (x, y) as a COLORREF.
    COLORREF Back(int x, int y) const
    {
        std::uint8_t r, g, b;
        const platform::PixelBuffer* back = DirectDraw::GetBackBuffer();
        platform::UnmapRGB(back->Format(), back->GetPixel(x, y), r, g, b);
        return static_cast<COLORREF>(r) | static_cast<COLORREF>(g) << 8 | static_cast<COLORREF>(b) << 16;
    }

    platform::Window* GetWindow() const { return window_.get(); }

private:
    std::unique_ptr<platform::Window> window_;
    std::unique_ptr<DirectDraw> ddraw_;
};

// Colours that both formats hold exactly.
constexpr COLORREF kRed = 0x000000F8;
constexpr COLORREF kGreen = 0x0000FC00;
constexpr COLORREF kBlue = 0x00F80000;
constexpr COLORREF kWhite = 0x00F8FCF8;
constexpr COLORREF kBlack = 0;

} // namespace displaytest
