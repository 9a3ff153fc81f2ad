// The display on the dummy video driver: windowed and full screen, the
// presented frame read back, pointer conversion, the cooperative-level test.
#include "platform/Desktop.hpp"
#include "platform/Display.hpp"
#include "platform/Window.hpp"

#include <gtest/gtest.h>

namespace {

using platform::Display;
using platform::PixelBuffer;
using platform::PixelFormat;
using platform::PresentStatus;
using platform::Window;

// The window is declared before the display, so destruction, which runs in reverse order, closes
// the display while the window it was opened on still exists.
struct Opened {
    std::unique_ptr<Window> window;
    std::unique_ptr<Display> display;
};

// The window starts at 640 x 480 whatever frame size is asked for. The checks here are EXPECT
// because an ASSERT can only be used in a function returning void. A failure therefore leaves
// display null, and callers assert on it before using it.
Opened Open(int w, int h, bool fullScreen, PixelFormat format)
{
    Opened o;
    o.window = Window::Create("display test", 640, 480);
    EXPECT_TRUE(o.window);
    if (o.window)
        o.display = Display::Open(*o.window, w, h, fullScreen, format);
    EXPECT_TRUE(o.display);
    return o;
}

// A frame with the left half one colour and the right half another.
PixelBuffer Halves(int w, int h, PixelFormat f)
{
    PixelBuffer frame;
    EXPECT_TRUE(frame.Allocate(w, h, f));
    frame.FillRect({0, 0, w / 2, h}, platform::MapRGB(f, 255, 0, 0));
    // The right half takes the spare column of an odd width: 5 columns split into 2 red and 3
    // blue, with no column left unpainted.
    frame.FillRect({w / 2, 0, w - w / 2, h}, platform::MapRGB(f, 0, 0, 255));
    return frame;
}

TEST(DisplayTest, WindowedClientAreaIsTheFrameAndPresentsIt)
{
    Opened o = Open(320, 200, false, PixelFormat::XRGB8888);
    ASSERT_TRUE(o.display);
    EXPECT_EQ(platform::CurrentDisplay(), o.display.get());
    // The window was created at 640 x 480, so a client area of 320 x 200 shows that opening the
    // display resized it to the frame.
    const platform::ScreenRect client = o.window->ClientArea();
    EXPECT_EQ(client.right - client.left, 320);
    EXPECT_EQ(client.bottom - client.top, 200);

    ASSERT_EQ(o.display->Present(Halves(320, 200, PixelFormat::XRGB8888)), PresentStatus::Ok);
    PixelBuffer shown;
    ASSERT_TRUE(o.display->ReadPresented(shown));
    ASSERT_EQ(shown.Width(), 320);
    ASSERT_EQ(shown.Height(), 200);
    EXPECT_EQ(shown.GetPixel(0, 0), 0x00FF0000u);
    // The colours meet at 320 / 2 = 160, so column 159 is the last red one and column 160 the
    // first blue one.
    EXPECT_EQ(shown.GetPixel(159, 199), 0x00FF0000u);
    EXPECT_EQ(shown.GetPixel(160, 0), 0x000000FFu);

    int x = 17, y = 33;
    // The client area and the frame coincide here, so the conversion must leave the point alone.
    platform::WindowToFrame(x, y);
    EXPECT_EQ(x, 17);
    EXPECT_EQ(y, 33);
}

TEST(DisplayTest, FullScreenLetterboxesTheFrameOnTheDesktop)
{
    int desktopW = 0, desktopH = 0;
    ASSERT_TRUE(platform::QueryDesktopSize(desktopW, desktopH));
    ASSERT_EQ(desktopW, 1024) << "the dummy driver's desktop";
    ASSERT_EQ(desktopH, 768);

    // 1024 x 600 on 1024 x 768: unscaled, bars of 84 rows above and below.
    Opened o = Open(1024, 600, true, PixelFormat::RGB565);
    ASSERT_TRUE(o.display);
    ASSERT_EQ(o.display->Present(Halves(1024, 600, PixelFormat::RGB565)), PresentStatus::Ok);
    PixelBuffer shown;
    ASSERT_TRUE(o.display->ReadPresented(shown));
    ASSERT_EQ(shown.Width(), 1024);
    ASSERT_EQ(shown.Height(), 768);
    // The bars take (768 - 600) / 2 = 84 rows each, so the frame covers rows 84 to 683. Rows 83
    // and 684 are the bar rows that touch it, where an offset wrong by one would show.
    EXPECT_EQ(shown.GetPixel(10, 83), 0u) << "bar";
    // The frame read back is XRGB8888 even though the display was opened as RGB565. Five full bits
    // of red come back as 255 here, while UnmapRGB gives 0xF8 for the same pixel.
    EXPECT_EQ(shown.GetPixel(10, 84), 0x00FF0000u) << "full red, widened from RGB565";
    EXPECT_EQ(shown.GetPixel(1000, 683), 0x000000FFu);
    EXPECT_EQ(shown.GetPixel(1000, 684), 0u) << "bar";

    struct Case {
        int wx, wy, fx, fy;
    };
    // Points in the bars are converted, not clamped: row 0 becomes 0 - 84 = -84, and row 767
    // becomes 683, past the frame's last row, 599. Callers have to expect coordinates outside the
    // frame.
    const Case cases[] = {{512, 84, 512, 0}, {0, 683, 0, 599}, {5, 0, 5, -84}, {1023, 767, 1023, 683}};
    for (const Case& c : cases) {
        int x = c.wx, y = c.wy;
        platform::WindowToFrame(x, y);
        EXPECT_EQ(x, c.fx) << c.wx << "," << c.wy;
        EXPECT_EQ(y, c.fy) << c.wx << "," << c.wy;
    }

    // Closing leaves full screen.
    o.display.reset();
    EXPECT_EQ(platform::CurrentDisplay(), nullptr);
    int x = 7, y = 9;
    // Without a display the 84-row offset no longer applies: 9 stays 9 instead of becoming -75.
    platform::WindowToFrame(x, y);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 9);
}

TEST(DisplayTest, FullScreenScalesASmallerFrameUp)
{
    // 800 x 600 on 1024 x 768 fills the desktop, scaled by 1.28.
    Opened o = Open(800, 600, true, PixelFormat::RGB565);
    ASSERT_TRUE(o.display);
    ASSERT_EQ(o.display->Present(Halves(800, 600, PixelFormat::RGB565)), PresentStatus::Ok);
    PixelBuffer shown;
    ASSERT_TRUE(o.display->ReadPresented(shown));
    EXPECT_EQ(shown.GetPixel(0, 0), 0x00FF0000u);
    // The colours meet at frame column 400, which is desktop column 512. Columns 500 and 530 lie
    // clearly on either side of it, so the result does not depend on how the scaling treats the
    // seam.
    EXPECT_EQ(shown.GetPixel(500, 767), 0x00FF0000u);
    EXPECT_EQ(shown.GetPixel(530, 0), 0x000000FFu);
    int x = 640, y = 384;
    platform::WindowToFrame(x, y);
    // 640 / 1.28 = 500 and 384 / 1.28 = 300 divide exactly, so no rounding rule is involved.
    EXPECT_EQ(x, 500);
    EXPECT_EQ(y, 300);
}

TEST(DisplayTest, RefusesAFrameOfAnotherSizeOrFormat)
{
    Opened o = Open(64, 48, false, PixelFormat::XRGB8888);
    ASSERT_TRUE(o.display);
    EXPECT_EQ(o.display->Present(Halves(64, 40, PixelFormat::XRGB8888)), PresentStatus::Failed);
    EXPECT_EQ(o.display->Present(Halves(64, 48, PixelFormat::RGB565)), PresentStatus::Failed);
    // The two refusals leave the display usable: a frame of the right size and format is still
    // presented.
    EXPECT_EQ(o.display->Present(Halves(64, 48, PixelFormat::XRGB8888)), PresentStatus::Ok);
}

TEST(DisplayTest, CooperativeLevelFollowsTheWindowsState)
{
    using platform::WindowEvent;
    // The two flags are the answers expected from CooperativeLevelOk after the event, one for each
    // mode.
    struct Step {
        const char* what;
        WindowEvent event;
        bool windowed, fullScreen;
    };
    // The steps build on each other, since they are sent to the same window in this order. Only
    // the loss of focus separates the modes: a window may go on drawing without it, a full screen
    // display may not. The last step leaves both modes usable, which the hide and show checks
    // after the loop start from.
    const Step steps[] = {
        {"minimised", WindowEvent::Minimised, false, false},
        {"restored", WindowEvent::Restored, true, true},
        {"focus lost", WindowEvent::FocusLost, true, false},
        {"focus back", WindowEvent::FocusGained, true, true},
    };
    for (bool fullScreen : {false, true}) {
        Opened o = Open(320, 240, fullScreen, PixelFormat::RGB565);
        ASSERT_TRUE(o.display);
        EXPECT_TRUE(o.display->CooperativeLevelOk());
        for (const Step& s : steps) {
            o.window->Notice(s.event);
            EXPECT_EQ(o.display->CooperativeLevelOk(), fullScreen ? s.fullScreen : s.windowed)
                << s.what << (fullScreen ? " full screen" : " windowed");
        }
        o.window->Hide();
        EXPECT_FALSE(o.display->CooperativeLevelOk()) << "hidden";
        o.window->Show();
        EXPECT_TRUE(o.display->CooperativeLevelOk()) << "shown again";
    }
}

TEST(DisplayTest, SimulatedLossAndBusyPresents)
{
    Opened o = Open(32, 32, false, PixelFormat::XRGB8888);
    ASSERT_TRUE(o.display);
    const PixelBuffer frame = Halves(32, 32, PixelFormat::XRGB8888);
    o.display->BusyPresents(2);
    // Each busy answer uses up one of the two requested, so the third attempt with the same frame
    // goes through.
    EXPECT_EQ(o.display->Present(frame), PresentStatus::Busy);
    EXPECT_EQ(o.display->Present(frame), PresentStatus::Busy);
    EXPECT_EQ(o.display->Present(frame), PresentStatus::Ok);
    o.display->LoseAtNextPresent();
    // The call only arms the loss. It happens inside the next Present, and from then on presenting
    // reports Lost until Restore is called.
    EXPECT_FALSE(o.display->IsLost());
    EXPECT_EQ(o.display->Present(frame), PresentStatus::Lost);
    EXPECT_TRUE(o.display->IsLost());
    EXPECT_EQ(o.display->Present(frame), PresentStatus::Lost);
    o.display->Restore();
    EXPECT_EQ(o.display->Present(frame), PresentStatus::Ok);
}

} // namespace
