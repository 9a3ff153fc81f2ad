// Frame surfaces and composition, read back pixel by pixel: children copied
// in z-order with colour-key holes, which children are copied, the texture
// tiled before the first child and rotated by the repaint count without
// allocating, children crossing the edges, the keep-surface rule and the
// update lock.
#include "app/ProcessReset.hpp"
#include "CountedAllocations.hpp"
#include "FrameFixtures.hpp"

#include "shell/DisplayFixture.hpp"
#include "shell/Resource.hpp"
#include "support/TestPictures.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace displaytest;
using frametest::TestBox;
using frametest::TestFrame;
using frametest::TestPanel;

class FrameSurfaceTest : public ::testing::TestWithParam<Mode>, public DisplayFixture {
protected:
    void SetUp() override
    {
        Open(GetParam());
        desktop = std::make_unique<TestFrame>("desktop", nullptr, 0, 0, 0, 64, 48);
    }
    void TearDown() override
    {
        // Frames give their surfaces back before the display goes.
        desktop.reset();
        Resource::ReleaseAll();
        Close();
    }
    std::unique_ptr<TestFrame> desktop;
};

TEST_P(FrameSurfaceTest, ChildrenAreCopiedInZOrderThroughTheirColourKey)
{
    TestPanel panel("panel", desktop.get(), 0, 0, 1, 40, 30, kBlue);
    TestBox top("top", &panel, 0, 0, 3, 20, 20, kRed);
    TestBox under("under", &panel, 10, 10, 2, 20, 20, kGreen);
    TestBox tie("tie", &panel, 15, 0, 3, 10, 10, kWhite); // same z as top, inserted later
    top.PunchHole(12, 12, 4, 4);
    panel.CopyDCToParent();

    struct Probe {
        int x, y;
        COLORREF color;
        const char* what;
    };
    const Probe probes[] = {
        {5, 5, kRed, "top alone"},
        {25, 25, kGreen, "under alone"},
        {18, 18, kRed, "top over under"},
        {13, 13, kGreen, "under through the hole in top"},
        {17, 2, kWhite, "the later of equal z-orders over the earlier"},
        {35, 25, kBlue, "background"},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(panel.Pixel(p.x, p.y), p.color) << p.what;
    // The children are seen only through the panel.
    EXPECT_EQ(top.GetDC()->IsVisible(), 0);
    EXPECT_EQ(under.GetDC()->IsVisible(), 0);
    EXPECT_EQ(panel.GetChanged(), 0);
}

TEST_P(FrameSurfaceTest, WhichChildrenAreCopied)
{
    struct Case {
        const char* what;
        const char* cls;
        int left; // 50 lies outside the panel's window
        int shown, composed;
        int panelChanged;
        bool copied;
        int surfaceVisible;
    };
    const Case cases[] = {
        {"plain child", "TestBox", 0, 1, 1, 1, true, 0},
        {"not shown", "TestBox", 0, 0, 1, 1, false, 1},
        {"not composed", "TestBox", 0, 1, 0, 1, false, 1},
        {"outside the window", "TestBox", 50, 1, 1, 1, false, 0},
        {"panel unchanged", "TestBox", 0, 1, 1, 0, false, 1},
        {"arrow button, panel unchanged", "ScrollButton", 0, 1, 1, 0, true, 0},
    };
    for (const Case& c : cases) {
        TestPanel panel("panel", desktop.get(), 0, 0, 1, 40, 30, kBlue);
        panel.ClearDC(panel.GetDC()->ConvertGDIColor(kBlue));
        TestBox child("child", &panel, c.left, 0, 2, 10, 10, kRed, c.cls);
        child.SetShown(c.shown);
        child.SetComposed(c.composed);
        panel.SetChanged(c.panelChanged);
        panel.Compose();
        EXPECT_EQ(panel.Pixel(5, 5), c.copied ? kRed : kBlue) << c.what;
        EXPECT_EQ(child.GetDC()->IsVisible(), c.surfaceVisible) << c.what;
    }

    // Unchanged: only the arrow buttons and what lies above the first one.
    TestPanel panel("panel", desktop.get(), 0, 0, 1, 40, 30, kBlue);
    panel.ClearDC(panel.GetDC()->ConvertGDIColor(kBlue));
    TestBox below("below", &panel, 0, 0, 1, 10, 10, kRed);
    TestBox arrow("arrow", &panel, 10, 0, 2, 10, 10, kGreen, "ScrollButton");
    TestBox above("above", &panel, 20, 0, 3, 10, 10, kWhite);
    panel.SetChanged(0);
    panel.Compose();
    EXPECT_EQ(panel.Pixel(5, 5), kBlue);
    EXPECT_EQ(panel.Pixel(15, 5), kGreen);
    EXPECT_EQ(panel.Pixel(25, 5), kWhite);
}

TEST_P(FrameSurfaceTest, ChildrenCrossingTheEdgesAreCutWhereTheyLie)
{
    struct Case {
        int scrollX, scrollY, left, top;
        int drawnX, drawnY; // where the child's corner lies in the panel
    };
    const Case cases[] = {
        {0, 0, -5, 7, -5, 7},    // past the left edge
        {0, 0, 3, -4, 3, -4},    // past the top edge
        {0, 0, 35, 2, 35, 2},    // past the right edge
        {0, 0, 4, 25, 4, 25},    // past the bottom edge
        {0, 0, 36, 26, 36, 26},  // past the bottom right corner
        {10, 5, 20, 15, 10, 10}, // scrolled, inside
        {10, 0, 5, 0, -5, 0},    // scrolled past the left edge
        {0, 16, 0, 8, 0, -8},    // scrolled past the top edge
        {0, 0, 40, 0, 40, 0},    // only touching the right edge: outside
    };
    for (const Case& c : cases) {
        TestPanel panel("panel", desktop.get(), 0, 0, 1, 40, 30, kBlue);
        panel.SetScrollX(c.scrollX);
        panel.SetScrollY(c.scrollY);
        TestBox child("child", &panel, c.left, c.top, 2, 10, 10, kRed);
        child.PunchHole(0, 0, 1, 1);
        panel.CopyDCToParent();
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) {
                const bool inside = x >= c.drawnX && x < c.drawnX + 10 && y >= c.drawnY && y < c.drawnY + 10;
                const bool corner = x == c.drawnX && y == c.drawnY;
                ASSERT_EQ(panel.Pixel(x, y), inside && !corner ? kRed : kBlue)
                    << "child at " << c.left << "," << c.top << ", pixel " << x << "," << y;
            }
        EXPECT_EQ(child.GetDC()->IsVisible(), 0);
    }
}

// Row r of the 4 x 8 texture: red 8 + 32 r, exact in both formats.
COLORREF TextureRow(int r)
{
    return static_cast<COLORREF>(8 + 32 * (r % 8));
}

TEST_P(FrameSurfaceTest, TextureTiledBeforeTheFirstChildAndRotatedByTheRepaintCount)
{
    const auto dir = testsupport::FreshTempDir("frame-texture");
    const std::string texture = testsupport::WriteFile(dir / "texture.bmp", testsupport::BmpBytes(4, 8, [](int, int y) {
        return testsupport::Rgb{static_cast<std::uint8_t>(8 + 32 * y), 0, 0};
    }));

    TestPanel panel("panel", desktop.get(), 0, 0, 1, 8, 16, kBlue);
    panel.SetTexture(texture);
    TestBox first("first", &panel, 0, 0, 1, 2, 16, kGreen);
    TestBox second("second", &panel, 2, 0, 2, 2, 16, kWhite);

    // Expected rows of the panel's column 6 after each composition; the
    // rotation stays in the cached picture.
    struct Step {
        const char* what;
        int marks;    // MarkChanged calls before composing
        int rotation; // rows the texture shows rotated down by
    };
    const Step steps[] = {
        {"no repaint request: unrotated", 0, 0},
        {"two requests: two rows", 2, 2},
        {"one more", 1, 3},
        {"a count equal to the height is dropped", 8, 3},
        {"and starts again", 1, 4},
    };
    for (const Step& step : steps) {
        for (int i = 0; i < step.marks; ++i)
            panel.MarkChanged();
        panel.SetChanged(1);
        panel.CopyDCToParent();
        EXPECT_EQ(panel.GetRepaintCount(), 0u) << step.what;
        for (int y = 0; y < 16; ++y)
            EXPECT_EQ(panel.Pixel(6, y), TextureRow(y + 8 - step.rotation)) << step.what << ", row " << y;
        // The texture went down before the first child only.
        EXPECT_EQ(panel.Pixel(1, 5), kGreen) << step.what;
        EXPECT_EQ(panel.Pixel(3, 5), kWhite) << step.what;
    }

    // With every child hidden nothing is tiled: only the background.
    first.SetShown(0);
    second.SetShown(0);
    panel.SetChanged(1);
    panel.CopyDCToParent();
    EXPECT_EQ(panel.Pixel(6, 3), kBlue);
    EXPECT_EQ(panel.Pixel(1, 3), kBlue);
}

TEST_P(FrameSurfaceTest, RepaintsOfTheTextureAllocateNothing)
{
    const auto dir = testsupport::FreshTempDir("frame-texture");
    const auto write = [&dir](std::uint8_t green) {
        return testsupport::WriteFile(dir / "texture.bmp", testsupport::BmpBytes(4, 8, [green](int, int y) {
            return testsupport::Rgb{static_cast<std::uint8_t>(8 + 32 * y), green, 0};
        }));
    };
    const std::string texture = write(0);
    TestPanel panel("panel", desktop.get(), 0, 0, 1, 8, 16, kBlue);
    panel.FillTexture(panel.GetDC(), texture); // the first fill takes the picture

    struct Step {
        int marks;
        int rotation; // rows the texture shows rotated down by, in all
    };
    const Step steps[] = {{1, 1}, {2, 3}, {0, 3}, {1, 4}};
    for (const Step& step : steps) {
        for (int i = 0; i < step.marks; ++i)
            panel.MarkChanged();
        const std::size_t made = allocations::Count([&] { panel.FillTexture(panel.GetDC(), texture); });
        EXPECT_EQ(made, 0u) << step.marks << " repaint requests";
        for (int y = 0; y < 16; ++y)
            ASSERT_EQ(panel.Pixel(0, y), TextureRow(y + 8 - step.rotation)) << "row " << y;
    }

    // A picture the cache no longer holds is taken afresh.
    Resource::ReleaseAll();
    write(64);
    panel.FillTexture(panel.GetDC(), texture);
    EXPECT_EQ(panel.Pixel(0, 0), TextureRow(0) | 0x4000);
}

TEST_P(FrameSurfaceTest, SurfaceIsKeptWhileItsSizeHolds)
{
    struct Case {
        const char* what;
        int keep;
        int width;
        bool kept;
    };
    const Case cases[] = {
        {"kept", 1, 10, true},
        {"new size", 1, 12, false},
        {"keep-surface flag 0", 0, 10, false},
    };
    for (const Case& c : cases) {
        TestBox box("box", desktop.get(), 5, 6, 1, 10, 10, kRed);
        EXPECT_EQ(box.GetDC()->GetX(), 5) << "the surface sits at the absolute position";
        EXPECT_EQ(box.GetDC()->GetY(), 6);
        box.SetKeepDC(c.keep);
        box.SetWidth(c.width);
        box.CreateDC();
        EXPECT_EQ(box.GetDC()->GetWidth(), c.width) << c.what;
        EXPECT_EQ(box.GetDC()->GetPixel(1, 1), c.kept ? kRed : kBlack) << c.what;
        EXPECT_EQ(box.GetDC()->IsColorKeyed(), c.keep) << c.what;
    }

    // Visibility of a frame that is not shown leaves its surface alone.
    TestBox box("box", desktop.get(), 0, 0, 1, 10, 10, kRed);
    box.SetShown(0);
    box.SetVisible(0);
    EXPECT_EQ(box.GetDC()->IsVisible(), 1);
    box.SetShown(1);
    box.SetVisible(0);
    EXPECT_EQ(box.GetDC()->IsVisible(), 0);

    box.DeleteDC();
    EXPECT_EQ(box.GetDC(), nullptr);
    box.ClearDC(0); // nothing to clear
}

TEST_P(FrameSurfaceTest, UpdateLockRedrawsOnce)
{
    TestBox box("box", desktop.get(), 0, 0, 1, 10, 10, kRed);
    EXPECT_EQ(box.rebuilds, 1);
    box.SetColor(kGreen);
    EXPECT_EQ(box.rebuilds, 2);
    EXPECT_EQ(box.GetDC()->GetPixel(0, 0), kGreen);

    box.BeginUpdate(1);
    box.SetColor(kWhite);
    box.SetColor(kBlue);
    EXPECT_EQ(box.rebuilds, 2);
    EXPECT_EQ(box.GetDC()->GetPixel(0, 0), kGreen) << "nothing redrawn inside the update";
    box.EndUpdate();
    EXPECT_EQ(box.rebuilds, 3);
    EXPECT_EQ(box.GetDC()->GetPixel(0, 0), kBlue);
    box.EndUpdate();
    EXPECT_EQ(box.rebuilds, 3) << "a closed update redraws nothing";
}

INSTANTIATE_TEST_SUITE_P(BothFormats, FrameSurfaceTest, ::testing::Values(Mode::FullScreen16, Mode::Window32),
                         ModeName);

TEST(FrameSurfaceErrorsTest, NoSurfaceWithoutADisplay)
{
    ResetProcess();
    Frame frame(ObjectInfo("\\lonely", "\\Frame*", "\\test", "Frame"));
    frame.SetWidth(10);
    frame.SetHeight(10);
    EXPECT_THROW(frame.CreateDC(), Exception);
    EXPECT_EQ(frame.GetDC(), nullptr);
    ASSERT_FALSE(Exception::QueuedErrors().empty());
    EXPECT_NE(Exception::QueuedErrors().back().info.find("Not CreateSurface(...)"), std::string::npos);
    Exception::ClearErrors();
}

} // namespace
