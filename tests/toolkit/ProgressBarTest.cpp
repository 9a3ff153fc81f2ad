// Progress bars: value to fill length and fill rectangle in both
// orientations and directions, the percentage and its hint text, small bars
// and large values, and which changes redraw.
#include "WidgetFixture.hpp"

#include "FrameFixtures.hpp"
#include "toolkit/ProgressBar.hpp"

#include <gtest/gtest.h>

namespace {

using namespace widgettest;

ObjectInfo Record()
{
    return ObjectInfo("\\test::bar", "\\ProgressBar*", "\\test", "ProgressBar");
}

// Each test of the suite runs once for each of the two modes. The order here matters: the parent
// frame is made after OpenWidgets and destroyed before CloseWidgets. The bars are locals of the
// tests, so they are gone before the parent they were given.
class ProgressBarTest : public ::testing::TestWithParam<Mode>, public WidgetFixture {
protected:
    void SetUp() override
    {
        OpenWidgets(GetParam());
        parent = std::make_unique<frametest::TestFrame>("parent", nullptr, 0, 0, 0, 64, 48);
    }
    void TearDown() override
    {
        parent.reset();
        CloseWidgets();
    }
    std::unique_ptr<frametest::TestFrame> parent;
};

INSTANTIATE_TEST_SUITE_P(BothFormats, ProgressBarTest, ::testing::Values(Mode::FullScreen16, Mode::Window32),
                         ModeName);

TEST_P(ProgressBarTest, WithoutDrawingTheValueIsKeptAndNothingDrawn)
{
    // Drawing is off before the bar is built, so neither the constructor nor the setters make a
    // surface, which is why GetDC is null below. The switch is static and not tied to this bar, so
    // it has to be turned on again before the last part of the test.
    Frame::SetDrawing(0);
    ProgressBar bar(Record(), parent.get(), 2, 3, 1, 10, 34);
    bar.SetMax(300);
    bar.SetValue(120);
    bar.SetFillColour(0xff);
    EXPECT_EQ(bar.GetValue(), 120u);
    // 120 of 300 is 40 percent: the percentage follows the value even while nothing is drawn.
    EXPECT_EQ(bar.Percent(), 40.0);
    EXPECT_EQ(bar.GetDC(), nullptr);
    Frame::SetDrawing(1);
    bar.SetValue(60);
    ASSERT_NE(bar.GetDC(), nullptr) << "drawn again with the next change";
    EXPECT_EQ(bar.GetDC()->GetHeight(), 34);
}

TEST_P(ProgressBarTest, ValueToFillInBothDirections)
{
    struct Rect {
        int x, y, w, h; // w 0: nothing filled
    };
    // The length is the percentage of the size along the bar less 4: half of 104 - 4 is 50, half
    // of 40 - 4 is 18. From the left or top the fill runs from pixel 3 up to, not including, pixel
    // "length", so length 50 fills 47. From the right or bottom it starts at size - 1 - length,
    // here 103 - 50 = 53, and ends before size - 3 = 101, so it fills 48.
    struct Case {
        const char* what;
        int orientation, direction, width, height;
        // In the large case value * 100 is 5000000000, more than 32 bits can hold. A maximum of 0
        // has to give 0% and no fill rather than a division by zero.
        unsigned max, value;
        int length;
        Rect fill;
        const char* hint;
    };
    const Case cases[] = {
        {"full, from the left", 0, 0, 104, 12, 100, 100, 100, {3, 2, 97, 8}, "100%"},
        {"half, from the left", 0, 0, 104, 12, 100, 50, 50, {3, 2, 47, 8}, "50%"},
        {"half, from the right", 0, 1, 104, 12, 100, 50, 50, {53, 2, 48, 8}, "50%"},
        {"full, from the right", 0, 1, 104, 12, 100, 100, 100, {3, 2, 98, 8}, "100%"},
        {"empty", 0, 0, 104, 12, 100, 0, 0, {0, 0, 0, 0}, "0%"},
        {"empty, from the right", 0, 1, 104, 12, 100, 0, 0, {0, 0, 0, 0}, "0%"},
        {"vertical, from the top", 1, 0, 8, 40, 100, 50, 18, {2, 3, 4, 15}, "50%"},
        {"vertical, from the bottom", 1, 1, 8, 40, 100, 50, 18, {2, 21, 4, 16}, "50%"},
        {"a third, truncated", 0, 0, 104, 12, 300, 100, 33, {3, 2, 30, 8}, "33%"},
        {"too narrow for its border", 0, 0, 3, 12, 100, 100, 0, {0, 0, 0, 0}, "100%"},
        {"too low for its border", 1, 1, 8, 2, 100, 100, 0, {0, 0, 0, 0}, "100%"},
        {"an empty range", 0, 0, 104, 12, 0, 0, 0, {0, 0, 0, 0}, "0%"},
        {"a large range in 64 bits", 0, 0, 104, 12, 100000000, 50000000, 50, {3, 2, 47, 8}, "50%"},
        {"no orientation", 2, 0, 104, 12, 100, 100, 0, {0, 0, 0, 0}, "100%"},
    };
    for (const Case& c : cases) {
        ProgressBar bar(Record(), parent.get(), 0, 0, 1, c.width, c.height);
        // The bar's own surface converts the fill colour, because the pixel format depends on the
        // mode. The border colour is handed over unconverted, and GetPixel must return both as
        // plain colours.
        const std::uint32_t fill = bar.GetDC()->ConvertGDIColor(kGreen);
        // The batch holds back the redraws of the setters, so their changes first show in the
        // drawing that SetValue makes.
        bar.BeginUpdate(1);
        bar.SetFillColour(static_cast<int>(fill));
        bar.SetBorderColour(static_cast<int>(kRed));
        bar.SetOrientation(c.orientation);
        bar.SetDirection(c.direction);
        bar.SetMax(c.max);
        bar.BeginUpdate(1); // the value redraws even inside a batch, keeping the re-create flag
        bar.SetValue(c.value);
        // Ending the batch by cancelling adds no further drawing, so the pixels checked below are
        // those SetValue drew.
        bar.CancelUpdate();
        EXPECT_EQ(bar.GetValue(), c.value) << c.what;
        EXPECT_EQ(bar.FillLength(), c.length) << c.what;
        // The hint follows the percentage and not the fill: the bar 3 pixels wide has length 0 but
        // still says 100%.
        EXPECT_EQ(bar.GetHintText(), c.hint) << c.what;
        EXPECT_EQ(bar.GetBarSurface(), nullptr) << "the bar surface lives only while drawing: " << c.what;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                const bool edge = x == 0 || y == 0 || x == c.width - 1 || y == c.height - 1;
                const bool filled = x >= c.fill.x && x < c.fill.x + c.fill.w && y >= c.fill.y && y < c.fill.y + c.fill.h;
                // The border wins over the fill. In the bar 2 pixels high every pixel is an edge,
                // so all of it must be red.
                const COLORREF expected = edge ? kRed : filled ? kGreen : kBlack;
                ASSERT_EQ(bar.GetDC()->GetPixel(x, y), expected) << c.what << ", pixel " << x << "," << y;
            }
    }
}

TEST_P(ProgressBarTest, WhatRedraws)
{
    ProgressBar bar(Record(), parent.get(), 0, 0, 1, 104, 12);
    EXPECT_EQ(bar.GetValue(), 0u);
    EXPECT_EQ(bar.GetMax(), 100u);
    EXPECT_EQ(bar.GetOrientation(), 0);
    EXPECT_EQ(parent->GetChanged(), 1);

    struct Step {
        const char* what;
        void (*change)(ProgressBar&);
        bool redrawn;
        unsigned value;
    };
    // The steps run in order on one bar, each starting from what the last one left. A value out of
    // range is dropped, not clamped: 101 leaves 40, and -1 becomes 4294967295 as an unsigned value
    // and is above the maximum too. SetMax does not redraw, although 40 is now 80% instead of 40%.
    const Step steps[] = {
        {"a value in range", [](ProgressBar& b) { b.SetValue(40); }, true, 40},
        {"a value above the maximum", [](ProgressBar& b) { b.SetValue(101); }, false, 40},
        {"a negative value", [](ProgressBar& b) { b.SetValue(static_cast<unsigned>(-1)); }, false, 40},
        {"the same fill colour", [](ProgressBar& b) { b.SetFillColour(static_cast<int>(ProgressBar::kDefaultColour)); },
         false, 40},
        {"another fill colour", [](ProgressBar& b) { b.SetFillColour(0x1234); }, true, 40},
        {"the same orientation", [](ProgressBar& b) { b.SetOrientation(0); }, false, 40},
        {"another direction", [](ProgressBar& b) { b.SetDirection(1); }, true, 40},
        {"a new maximum", [](ProgressBar& b) { b.SetMax(50); }, false, 40},
        {"a colour inside a batch", [](ProgressBar& b) {
             // The batch stays open when this step returns. The next step closes it, and the
             // held-back redraw happens there.
             b.BeginUpdate(0);
             b.SetBorderColour(0x00FF00);
         },
         false, 40},
        {"the batch ends", [](ProgressBar& b) { b.EndUpdate(); }, true, 40},
    };
    for (const Step& s : steps) {
        // Earlier drawing, the constructor's included, leaves the parent marked, so the mark is
        // cleared to show this step's effect alone.
        parent->SetChanged(0);
        s.change(bar);
        EXPECT_EQ(parent->GetChanged(), s.redrawn ? 1 : 0) << s.what;
        EXPECT_EQ(bar.GetValue(), s.value) << s.what;
    }
}

} // namespace
