// The tooltip box: its look and font, its place kept on the drawing area and
// the clip of a box larger than the area.
#include "shell/Settings.hpp"
#include "toolkit/FontFixture.hpp"
#include "toolkit/Hint.hpp"

#include <gtest/gtest.h>

namespace {

using namespace fonttest;

// No Verdana sheets here: every printable character is 21 wide, the blank 11.
constexpr int kChar = 21;
constexpr int kBlank = 11;
// The line height is the hint's font size plus four, 20 + 4, the same rule the label tests use
// with kSize + 4.
constexpr int kLine = 24;

class HintTest : public ::testing::TestWithParam<Mode>, public FontFixture {
protected:
    void SetUp() override
    {
        OpenFonts(GetParam());
        // The window area outlives a single test, so the old one is kept here and put back in
        // TearDown before the fonts are closed.
        oldArea_ = GetWindowArea();
    }
    void TearDown() override
    {
        SetWindowArea(oldArea_);
        CloseFonts();
    }

    std::unique_ptr<Hint> Make(int x, int y, const std::string& text)
    {
        // The hint works on the fixture's own font through this pointer and changes it, which lets
        // the tests read the hint's choice back from font_.
        return std::make_unique<Hint>(ObjectInfo("\\test::hint", "\\Hint*", "\\test", "Hint"), &font_, x, y, 999999,
                                      text);
    }

    // It starts in another face than the hint's, so a switch to Verdana can be seen.
    FontInfo font_ = Tiny("");
    AreaRect oldArea_;
};

INSTANTIATE_TEST_SUITE_P(BothFormats, HintTest, ::testing::Values(Mode::FullScreen16, Mode::Window32), ModeName);

TEST_P(HintTest, ABorderedBoxInTheHintFontDrawnAboveTheStaticSurfaces)
{
    SetWindowArea({0, 0, 400, 300});
    const auto hint = Make(10, 20, "ab");
    EXPECT_EQ(font_.GetFace(), "Verdana");
    EXPECT_EQ(font_.GetSize(), 20);
    EXPECT_EQ(font_.GetStyle(), 0);
    EXPECT_EQ(hint->GetText(), "ab");
    // The caption is padded with one blank on either side while GetText keeps the plain text. For
    // "ab" the width is 11 + 21 + 21 + 11 = 64.
    EXPECT_EQ(hint->GetCaption()->GetCaption(), " ab ");
    EXPECT_EQ(hint->GetWidth(), 2 * kBlank + 2 * kChar);
    EXPECT_EQ(hint->GetHeight(), kLine);

    DirectDrawSurface* box = hint->GetCaption()->GetSurface();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetX(), 10);
    EXPECT_EQ(box->GetY(), 20);
    EXPECT_EQ(box->GetZOrder(), 999999);
    EXPECT_EQ(box->IsVisible(), 1);
    EXPECT_EQ(box->IsStatic(), 0);
    EXPECT_EQ(box->GetClipFlag(), 1);
    const COLORREF border = box->GetPixel(0, 0);
    EXPECT_EQ(border, box->GetPixel(box->GetWidth() - 1, box->GetHeight() - 1));
    EXPECT_EQ(border, box->GetPixel(0, 5));
    // Both colours go through the same conversion because a 16-bit surface cannot hold every
    // 24-bit colour exactly; comparing them directly could fail on rounding alone.
    EXPECT_EQ(box->ConvertGDIColor(border), box->ConvertGDIColor(Hint::kBorderColor));
    // Inside the border: the background's raw value (no sheets, so no ink).
    const bool narrow = box->GetSurface()->Format() == platform::PixelFormat::RGB565;
    // The 16-bit value equals the low 16 bits of the 32-bit one, 0xFFFF0F cut to 0xFF0F, and not a
    // colour converted channel by channel.
    EXPECT_EQ(box->GetSurface()->GetPixel(3, 3), narrow ? 0xFF0Fu : 0xFFFF0Fu);
}

TEST_P(HintTest, TheBoxIsKeptOnTheDrawingArea)
{
    const int w = 2 * kBlank + 2 * kChar; // " ab "
    struct Case {
        const char* what;
        int areaWidth, areaHeight;
        int x, y;
        int boxX, boxY;
        // 1 means the box is shown whole and the clip sizes in the row are not checked; 0 means
        // the clip rectangle applies.
        int clipFlag;
        int clipWidth, clipHeight;
    };
    // The box is 64 x 24. At x 190 it would end at 254 in an area 200 wide, so it moves to 200 -
    // 64 = 136; at y 95 it would end at 119 of 100, so it moves to 76. A box larger than the area
    // goes to 0 on that axis and is clipped to the area's size there, keeping its full size on the
    // other axis: 50 x 24 when too wide, 64 x 20 when too tall.
    const Case cases[] = {
        {"fits", 200, 100, 30, 40, 30, 40, 1, 0, 0},
        {"moved left", 200, 100, 190, 40, 200 - w, 40, 1, 0, 0},
        {"moved up", 200, 100, 30, 95, 30, 100 - kLine, 1, 0, 0},
        {"wider than the area", 50, 100, 30, 40, 0, 40, 0, 50, kLine},
        {"taller than the area", 200, 20, 30, 10, 30, 0, 0, w, 20},
        {"both", 50, 20, 30, 10, 0, 0, 0, 50, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The area has to be set before the hint is made, since the place is checked straight
        // after construction.
        SetWindowArea({0, 0, c.areaWidth, c.areaHeight});
        const auto hint = Make(c.x, c.y, "ab");
        EXPECT_EQ(hint->GetX(), c.boxX);
        EXPECT_EQ(hint->GetY(), c.boxY);
        DirectDrawSurface* box = hint->GetCaption()->GetSurface();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->GetX(), c.boxX);
        EXPECT_EQ(box->GetY(), c.boxY);
        EXPECT_EQ(box->GetClipFlag(), c.clipFlag);
        if (c.clipFlag == 0) {
            // The clip rectangle starts at the box's own position, in the same coordinates, not at
            // 0, 0 within the box.
            EXPECT_EQ(box->GetClipX(), c.boxX);
            EXPECT_EQ(box->GetClipY(), c.boxY);
            EXPECT_EQ(box->GetClipWidth(), c.clipWidth);
            EXPECT_EQ(box->GetClipHeight(), c.clipHeight);
        }
    }
}

TEST_P(HintTest, AnUpdateRebuildsTheBox)
{
    SetWindowArea({0, 0, 400, 300});
    const auto hint = Make(10, 20, "a");
    // The widget's font is set back; the rebuild takes the hint font again.
    font_.SetFace("Tiny");
    font_.SetSize(kSize);
    // An update opened with 0 closes with success but rebuilds nothing, so the face stays Tiny;
    // one opened with 1 takes Verdana again.
    hint->BeginUpdate(0);
    EXPECT_EQ(hint->EndUpdate(), 1);
    EXPECT_EQ(font_.GetFace(), "Tiny");
    hint->BeginUpdate(1);
    hint->EndUpdate();
    EXPECT_EQ(font_.GetFace(), "Verdana");
    // One character between two blanks, 11 + 21 + 11 = 43.
    EXPECT_EQ(hint->GetWidth(), 2 * kBlank + kChar);
}

} // namespace
