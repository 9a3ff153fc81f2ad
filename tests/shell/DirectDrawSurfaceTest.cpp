// Surfaces in both display formats: colours and pixels, the z-ordered draw,
// hidden surfaces, colour keys, clipping, the refused blit, tiling.
#include "shell/DisplayFixture.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

namespace {

using namespace displaytest;

// Runs each surface test in both display formats, opening the display for the given mode before
// the test and closing it afterwards. Tests create filled surfaces with Solid, then change their
// order, position, clip or colour key. DrawAll puts the registered surfaces together in the back
// buffer, which Back reads; the blit and tile calls instead write straight into a target surface,
// whose pixels are read with GetPixel. DrawAll only draws when something asked for it, so the
// order of changes and draws matters.
class SurfaceTest : public ::testing::TestWithParam<Mode>, public DisplayFixture {
protected:
    void SetUp() override { Open(GetParam()); }
    void TearDown() override { Close(); }
};

INSTANTIATE_TEST_SUITE_P(BothFormats, SurfaceTest, ::testing::Values(Mode::FullScreen16, Mode::Window32), ModeName);

TEST_P(SurfaceTest, ConvertGDIColorGivesTheFormatsPixelValue)
{
    DirectDrawSurface* s = Solid(4, 4, kBlack);
    ASSERT_TRUE(s);
    const bool is16 = GetParam() == Mode::FullScreen16;
    EXPECT_EQ(DirectDraw::GetDesktopBitsPerPixel(), is16 ? 16 : 32);
    struct Case {
        COLORREF color;
        std::uint32_t pixel16, pixel32;
    };
    // The colours have red in the lowest byte, the 32-bit pixels have it in the third. For
    // 0x00405060 red is 0x60, green 0x50 and blue 0x40; in 16 bits they keep their top 5, 6 and 5
    // bits, 12, 20 and 8, which pack to 0x6000 + 0x0280 + 0x0008 = 0x6288.
    const Case cases[] = {
        {0x000000FF, 0xF800, 0x00FF0000}, // red
        {0x0000FF00, 0x07E0, 0x0000FF00}, // green
        {0x00FF0000, 0x001F, 0x000000FF}, // blue
        {0x00FFFFFF, 0xFFFF, 0x00FFFFFF},
        {0x00000000, 0x0000, 0x00000000},
        {0x00405060, 0x6288, 0x00605040},
    };
    for (const Case& c : cases)
        EXPECT_EQ(s->ConvertGDIColor(c.color), is16 ? c.pixel16 : c.pixel32) << std::hex << c.color;

    // -1 stands for the top-left pixel, whatever it holds.
    s->SetPixel(0, 0, 0x00123456);
    s->SetPixel(1, 0, 0x00FFFFFF);
    EXPECT_EQ(s->ConvertGDIColor(0xFFFFFFFF), s->ConvertGDIColor(0x00123456));
    EXPECT_EQ(s->SetColorKey(0xFFFFFFFF), DD_OK);
    EXPECT_EQ(s->IsColorKeyed(), 1);
    // The surface stores its key as a pixel value in its own format, not as the colour that was
    // passed in.
    EXPECT_EQ(s->GetSurface()->ColorKey(), s->ConvertGDIColor(0x00123456));

    DirectDrawSurface bare; // no pixels: not registered, converts to 0
    EXPECT_EQ(bare.ConvertGDIColor(0x00FFFFFF), 0u);
}

TEST_P(SurfaceTest, SetPixelAndGetPixelStayInsideTheSurface)
{
    DirectDrawSurface* s = Solid(5, 3, kGreen);
    ASSERT_TRUE(s);
    struct Case {
        int x, y;
        HRESULT result;
    };
    // For 5 x 3 the last valid pixel is (4, 2); the width and the height themselves are already
    // outside.
    const Case cases[] = {{0, 0, DD_OK}, {4, 2, DD_OK}, {5, 0, E_INVALIDARG}, {0, 3, E_INVALIDARG},
                          {-1, 0, E_INVALIDARG}, {0, -1, E_INVALIDARG}};
    for (const Case& c : cases) {
        EXPECT_EQ(s->SetPixel(c.x, c.y, kRed), c.result) << c.x << "," << c.y;
        // Reading outside gives 0, which is also the value of black, so only the result of
        // SetPixel tells a refusal from a black pixel.
        EXPECT_EQ(s->GetPixel(c.x, c.y), c.result == DD_OK ? kRed : 0u) << c.x << "," << c.y;
    }
    EXPECT_EQ(s->GetPixel(1, 1), kGreen) << "nothing else changed";
    EXPECT_EQ(s->GetPixel(4, 0), kGreen) << "x = width changed nothing";

    // The colour's top byte is not part of it.
    EXPECT_EQ(s->SetPixel(2, 2, 0x02000000 | kBlue), DD_OK);
    EXPECT_EQ(s->GetPixel(2, 2), kBlue);
    // Colours round down to what the format holds.
    s->SetPixel(3, 1, 0x00FFFFFF);
    // In 16 bits white is read back as 31 * 8 = 0xF8 for red and blue and 63 * 4 = 0xFC for green;
    // the bits that were lost come back as zeros.
    EXPECT_EQ(s->GetPixel(3, 1), GetParam() == Mode::FullScreen16 ? 0x00F8FCF8u : 0x00FFFFFFu);
}

TEST_P(SurfaceTest, DrawBorderDrawsTheSelectedEdges)
{
    DirectDrawSurface* s = Solid(4, 3, kBlack);
    ASSERT_TRUE(s);
    s->DrawBorder(kWhite, 1, 0, 1, 0); // left and top
    // The surface is turned into text, one character for each pixel and a bar after each row, so a
    // failure shows the shape that was really drawn.
    std::string picture;
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x)
            picture += s->GetPixel(x, y) == kWhite ? '#' : '.';
        picture += '|';
    }
    EXPECT_EQ(picture, "####|#...|#...|");
    // The first and third flags chose left and top; the second and fourth choose right and bottom.
    // The corners (3, 0) and (0, 2) belong to both borders and take the later colour, while (0, 1)
    // lies only on the left edge and stays white.
    s->DrawBorder(kRed, 0, 1, 0, 1);
    EXPECT_EQ(s->GetPixel(3, 0), kRed);
    EXPECT_EQ(s->GetPixel(0, 2), kRed);
    EXPECT_EQ(s->GetPixel(0, 1), kWhite);
}

TEST_P(SurfaceTest, DrawAllDrawsInZOrderAndEqualZInArrivalOrder)
{
    // The squares overlap by five columns: a covers 0 to 9, b 5 to 14 and c 10 to 19. Column 7
    // therefore decides between a and b, column 12 between b and c, and column 17 shows c alone.
    DirectDrawSurface* a = Solid(10, 10, kRed, 0, 0);
    DirectDrawSurface* b = Solid(10, 10, kGreen, 5, 0);
    DirectDrawSurface* c = Solid(10, 10, kBlue, 10, 0);
    ASSERT_TRUE(a && b && c);
    a->SetZOrder(3);
    b->SetZOrder(2);
    c->SetZOrder(1);
    ASSERT_EQ(DirectDraw::DrawAll(), DD_OK);
    EXPECT_EQ(Back(7, 0), kRed) << "a (z 3) over b (z 2)";
    EXPECT_EQ(Back(12, 0), kGreen) << "b (z 2) over c (z 1)";
    EXPECT_EQ(Back(17, 0), kBlue);
    EXPECT_EQ(Back(30, 30), kBlack) << "cleared to 0";

    // Equal z-orders: the one that reached it last is drawn last.
    c->SetZOrder(3);
    a->SetZOrder(3);
    // Changing a z-order asks for a redraw, and a DrawAll that succeeds clears the request again.
    EXPECT_EQ(DirectDrawSurface::GetRedrawFlag(), 1);
    ASSERT_EQ(DirectDraw::DrawAll(), DD_OK);
    EXPECT_EQ(Back(12, 0), kBlue) << "c over b";
    EXPECT_EQ(Back(7, 0), kRed) << "a re-sorted after c";
    EXPECT_EQ(DirectDrawSurface::GetRedrawFlag(), 0);
}

TEST_P(SurfaceTest, HidingMovesASurfaceBehindTheVisibleOnes)
{
    DirectDrawSurface* s = Solid(4, 4, kRed);
    ASSERT_TRUE(s);
    struct Step {
        int zBefore, visible, zAfter;
    };
    // Hiding adds 10000000 to a z-order below that number, and showing takes it off one above it;
    // everything else stays. So 5 becomes 10000005 and returns to 5, hiding twice adds it only
    // once, exactly 10000000 never moves, and -3 becomes 9999997.
    const Step steps[] = {
        {5, 0, 10000005},  {10000005, 0, 10000005}, {10000005, 1, 5}, {5, 1, 5},
        {10000000, 0, 10000000}, {10000000, 1, 10000000}, {-3, 0, 9999997},
    };
    for (const Step& st : steps) {
        // The z-order is set before the visibility, since SetVisible works out the new place from
        // the z-order it finds.
        s->SetZOrder(st.zBefore);
        s->SetVisible(st.visible);
        EXPECT_EQ(s->GetZOrder(), st.zAfter) << st.zBefore << " visible " << st.visible;
        EXPECT_EQ(s->IsVisible(), st.visible);
    }
}

TEST_P(SurfaceTest, AHiddenSurfaceEndsTheDraw)
{
    // Hidden at the initial z-order it keeps its place, and the draw stops
    // there: a visible surface of the same z-order after it is not drawn.
    DirectDrawSurface* shown = Solid(8, 8, kRed, 0, 0);
    DirectDrawSurface* hidden = Solid(8, 8, kGreen, 10, 0);
    DirectDrawSurface* after = Solid(8, 8, kBlue, 20, 0);
    ASSERT_TRUE(shown && hidden && after);
    hidden->SetVisible(0);
    EXPECT_EQ(hidden->GetZOrder(), DirectDrawSurface::kHiddenOffset);
    // Stopping at a hidden surface is a normal end of the draw, not an error, so the result is
    // still DD_OK.
    ASSERT_EQ(DirectDraw::DrawAll(), DD_OK);
    EXPECT_EQ(Back(1, 1), kRed);
    EXPECT_EQ(Back(11, 1), kBlack);
    EXPECT_EQ(Back(21, 1), kBlack) << "not reached";

    // Given a z-order below the offset, the visible ones draw again.
    shown->SetZOrder(1);
    after->SetZOrder(2);
    ASSERT_EQ(DirectDraw::DrawAll(), DD_OK);
    EXPECT_EQ(Back(21, 1), kBlue);
    EXPECT_EQ(Back(11, 1), kBlack);
}

TEST_P(SurfaceTest, ColourKeyLeavesHoles)
{
    DirectDrawSurface* under = Solid(16, 16, kBlue);
    DirectDrawSurface* over = Solid(16, 16, kBlack);
    ASSERT_TRUE(under && over);
    under->SetZOrder(1);
    over->SetZOrder(2);
    for (int i = 0; i < 16; ++i)
        over->SetPixel(i, i, kWhite); // a white diagonal on black
    ASSERT_EQ(DirectDraw::DrawAll(), DD_OK);
    EXPECT_EQ(Back(3, 5), kBlack) << "not keyed: black covers";
    ASSERT_EQ(over->SetColorKey(kBlack), DD_OK);
    // The redraw flag is raised by hand so that this pass is sure to draw; without a request
    // DrawAll would leave the previous picture standing.
    DirectDrawSurface::SetRedrawFlag(1);
    ASSERT_EQ(DirectDraw::DrawAll(), DD_OK);
    EXPECT_EQ(Back(3, 5), kBlue) << "keyed: black is a hole";
    EXPECT_EQ(Back(5, 5), kWhite);

    // The same through a surface-to-surface blit.
    DirectDrawSurface* target = Solid(16, 16, kGreen);
    ASSERT_EQ(DirectDraw::BltSurface(0, 0, target, over, nullptr), DD_OK);
    EXPECT_EQ(target->GetPixel(3, 5), kGreen);
    EXPECT_EQ(target->GetPixel(7, 7), kWhite);
}

TEST_P(SurfaceTest, ClippedSurfacesDrawThroughTheirClipRectangle)
{
    // A 20 x 20 surface at (10, 10) seen through the clip (15, 12, 5 x 4).
    DirectDrawSurface* s = Solid(20, 20, kRed, 10, 10);
    ASSERT_TRUE(s);
    // The white column sits exactly at the clip's left edge, so a source rectangle that is off by
    // one column would show red at (15, 12).
    for (int y = 0; y < 20; ++y)
        s->SetPixel(5, y, kWhite); // its column 5 is screen column 15
    s->SetClipX(15);
    s->SetClipY(12);
    s->SetClipWidth(5);
    s->SetClipHeight(4);
    // A flag of 0 means drawing through the clip, and it is only kept when the clip lies inside
    // the surface. Columns 15 to 19 and rows 12 to 15 do lie within 10 to 29, so the position and
    // size of the clip have to be set before this call.
    s->UpdateClipFlag(0);
    ASSERT_EQ(s->GetClipFlag(), 0);
    int x = 0, y = 0;
    SurfaceRect rect;
    DirectDraw::GetBlitRect(*s, x, y, rect);
    EXPECT_EQ(x, 15);
    EXPECT_EQ(y, 12);
    // The rectangle is the clip relative to the surface: 15 - 10 = 5 and 12 - 10 = 2, plus the
    // size 5 x 4, giving 10 and 6. Right and bottom are the first column and row no longer drawn.
    EXPECT_EQ(rect.left, 5);
    EXPECT_EQ(rect.top, 2);
    EXPECT_EQ(rect.right, 10);
    EXPECT_EQ(rect.bottom, 6);
    ASSERT_EQ(DirectDraw::DrawAll(), DD_OK);
    EXPECT_EQ(Back(15, 12), kWhite);
    EXPECT_EQ(Back(19, 15), kRed);
    EXPECT_EQ(Back(14, 12), kBlack) << "left of the clip";
    EXPECT_EQ(Back(15, 16), kBlack) << "below the clip";
    EXPECT_EQ(Back(20, 12), kBlack) << "right of the clip";
}

TEST_P(SurfaceTest, ClipFlagTurnsWholeWhenTheClipReachesOutside)
{
    struct Case {
        int clipFlag, cx, cy, cw, ch, value, expected;
    };
    // The surface: (10, 10), 20 x 20.
    const Case cases[] = {
        {0, 10, 10, 20, 20, 0, 0}, // exactly the surface
        {0, 9, 10, 5, 5, 0, 1},    // left of it
        {0, 10, 9, 5, 5, 0, 1},    // above it
        {0, 26, 10, 5, 5, 0, 1},   // past the right edge
        {0, 10, 26, 5, 5, 0, 1},   // past the bottom edge
        {1, 9, 10, 5, 5, 0, 0},    // a flag of 1 takes the value
        {0, 12, 12, 5, 5, 1, 1},   // inside: takes the value
    };
    for (const Case& c : cases) {
        // Every row gets a new surface and deletes it at the end, because the flag depends on the
        // calls made before and must not carry over.
        DirectDrawSurface* s = Solid(20, 20, kRed, 10, 10);
        ASSERT_TRUE(s);
        s->SetClipX(c.cx);
        s->SetClipY(c.cy);
        s->SetClipWidth(c.cw);
        s->SetClipHeight(c.ch);
        // Bring the flag to its starting value: 1 always sticks, and a 0
        // asked for while the flag is 1 sticks too.
        s->UpdateClipFlag(1);
        if (c.clipFlag == 0)
            s->UpdateClipFlag(0);
        ASSERT_EQ(s->GetClipFlag(), c.clipFlag);
        s->UpdateClipFlag(c.value);
        EXPECT_EQ(s->GetClipFlag(), c.expected) << c.cx << "," << c.cy << " flag " << c.clipFlag;
        delete s;
    }
}

TEST_P(SurfaceTest, BlitsReachingOutsideAreRefusedAndDrawNothing)
{
    DirectDrawSurface* target = Solid(10, 10, kGreen);
    DirectDrawSurface* source = Solid(4, 4, kRed);
    ASSERT_TRUE(target && source);
    struct Case {
        const char* what;
        int x, y;
        SurfaceRect rect;
    };
    // The first three rows have a sound rectangle but a bad place in the 10 x 10 target: 7 + 4 =
    // 11 and 8 + 4 = 12 go past its end. The last two are refused for the rectangle alone, one
    // reaching past the 4 x 4 source and one without width.
    const Case cases[] = {
        {"past the right edge", 7, 0, {0, 0, 4, 4}},
        {"past the bottom edge", 0, 8, {0, 0, 4, 4}},
        {"negative position", -1, 2, {0, 0, 4, 4}},
        {"rectangle outside the source", 0, 0, {2, 2, 6, 6}},
        {"empty rectangle", 0, 0, {1, 1, 1, 3}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DirectDraw::BltSurface(c.x, c.y, target, source, &c.rect), DDERR_INVALIDRECT) << c.what;
        // CopySurface takes no position, so rows that only have a bad position succeed here. Only
        // a rectangle that leaves the source or is empty is refused.
        EXPECT_EQ(DirectDraw::CopySurface(target, source, &c.rect),
                  c.rect.right > 4 || c.rect.left == c.rect.right ? DDERR_INVALIDRECT : DD_OK)
            << c.what;
        // The copies that succeed paint over the target, so it is made green again for the next
        // row.
        target->Clear(target->ConvertGDIColor(kGreen));
    }
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            ASSERT_EQ(target->GetPixel(x, y), kGreen);
    // 6 + 4 = 10 ends exactly at the border and is allowed. A null rectangle stands for the whole
    // source in BltSurface, whereas CopySurface refuses it, as checked at the end.
    EXPECT_EQ(DirectDraw::BltSurface(6, 6, target, source, nullptr), DD_OK) << "touching the corner";
    EXPECT_EQ(target->GetPixel(9, 9), kRed);

    // A registered surface reaching off the screen fails the whole draw.
    source->SetX(62);
    source->SetZOrder(1);
    target->SetVisible(0);
    EXPECT_EQ(DirectDraw::DrawAll(), DDERR_INVALIDRECT);
    EXPECT_EQ(DirectDrawSurface::GetRedrawFlag(), 1) << "tried again next pass";

    EXPECT_EQ(DirectDraw::BltSurface(0, 0, nullptr, source, nullptr), E_INVALIDARG);
    EXPECT_EQ(DirectDraw::CopySurface(target, source, nullptr), E_INVALIDARG);
}

TEST_P(SurfaceTest, BltSurfaceClippedHonoursAlphaAndTheClipRectangle)
{
    DirectDrawSurface* target = Solid(10, 10, kGreen);
    // The source's own position does not decide where it lands, since the target position is
    // passed in. It matters for the clip, which is given in the same coordinates as that position.
    DirectDrawSurface* source = Solid(6, 6, kRed, 100, 100);
    ASSERT_TRUE(target && source);
    source->SetPixel(2, 3, kWhite);

    // An alpha of 1 makes the call succeed without drawing, and with 0 the surface is drawn.
    source->SetAlpha(1);
    EXPECT_EQ(DirectDraw::BltSurfaceClipped(target, source, 0, 0), DD_OK);
    EXPECT_EQ(target->GetPixel(0, 0), kGreen) << "alpha 1: nothing drawn";

    source->SetAlpha(0);
    // Six pixels from (1, 1) cover 1 to 6, so (6, 6) is the last one painted and (7, 7) the first
    // left green.
    EXPECT_EQ(DirectDraw::BltSurfaceClipped(target, source, 1, 1), DD_OK);
    EXPECT_EQ(target->GetPixel(1, 1), kRed) << "whole, clip flag 1";
    EXPECT_EQ(target->GetPixel(6, 6), kRed);
    EXPECT_EQ(target->GetPixel(7, 7), kGreen);

    // Through the clip (102, 103, 2 x 2): source pixels (2..3, 3..4).
    target->Clear(target->ConvertGDIColor(kGreen));
    // The clip starts at 102 - 100 = 2 and 103 - 100 = 3, right on the white pixel, so that pixel
    // must appear at the target position (4, 4). The 2 x 2 block ends at (5, 5).
    source->SetClipX(102);
    source->SetClipY(103);
    source->SetClipWidth(2);
    source->SetClipHeight(2);
    source->UpdateClipFlag(0);
    EXPECT_EQ(DirectDraw::BltSurfaceClipped(target, source, 4, 4), DD_OK);
    EXPECT_EQ(target->GetPixel(4, 4), kWhite);
    EXPECT_EQ(target->GetPixel(5, 5), kRed);
    EXPECT_EQ(target->GetPixel(6, 6), kGreen);
    EXPECT_EQ(target->GetPixel(3, 4), kGreen);
}

TEST_P(SurfaceTest, TileSurfaceCoversTheDestinationAndKeysItBlack)
{
    // A 32 x 32 source with a distinct corner pixel, onto 100 x 70.
    DirectDrawSurface* source = Solid(32, 32, kBlue);
    DirectDrawSurface* target = Solid(100, 70, kRed);
    ASSERT_TRUE(source && target);
    source->SetPixel(0, 0, kWhite);
    source->SetPixel(31, 31, kBlack);
    // The count is taken after both test surfaces exist, so any difference after the call comes
    // from TileSurface itself.
    const std::size_t registered = DirectDrawSurface::GetRegisteredCount();

    ASSERT_EQ(DirectDraw::TileSurface(target, source, 0), DD_OK);
    EXPECT_EQ(DirectDrawSurface::GetRegisteredCount(), registered) << "temporary surfaces deleted";
    int corners = 0;
    for (int y = 0; y < 70; ++y)
        for (int x = 0; x < 100; ++x) {
            const COLORREF p = target->GetPixel(x, y);
            // A tile starts at every multiple of 32 and its last pixel lies at remainder 31. With
            // 100 = 3 * 32 + 4 and 70 = 2 * 32 + 6, the starts fall on columns 0, 32, 64 and 96
            // and on rows 0, 32 and 64, which makes twelve.
            const bool corner = x % 32 == 0 && y % 32 == 0;
            const bool black = x % 32 == 31 && y % 32 == 31;
            ASSERT_EQ(p, corner ? kWhite : black ? kBlack : kBlue) << x << "," << y;
            corners += corner;
        }
    EXPECT_EQ(corners, 4 * 3) << "4 columns, 3 rows: the last 4 wide, the last 6 high";
    EXPECT_EQ(target->IsColorKeyed(), 1);
    EXPECT_EQ(target->GetSurface()->ColorKey(), 0u) << "black is transparent";

    // An offset past the height is no rotation either.
    ASSERT_EQ(DirectDraw::TileSurface(target, source, 32), DD_OK);
    EXPECT_EQ(target->GetPixel(64, 32), kWhite);
    EXPECT_EQ(source->GetPixel(0, 0), kWhite);
}

TEST_P(SurfaceTest, TileSurfaceOfAKeyedPictureLeavesBlackWhereItsKeyIs)
{
    // A blue picture with one black and one white pixel, keyed on either,
    // over a red destination.
    for (const COLORREF key : {kBlack, kWhite}) {
        SCOPED_TRACE(key == kBlack ? "black key" : "white key");
        DirectDrawSurface* source = Solid(4, 4, kBlue);
        DirectDrawSurface* target = Solid(10, 6, kRed);
        ASSERT_TRUE(source && target);
        source->SetPixel(1, 1, kBlack);
        source->SetPixel(2, 2, kWhite);
        source->SetColorKey(key);
        ASSERT_EQ(DirectDraw::TileSurface(target, source, 0), DD_OK);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 10; ++x) {
                const COLORREF picture = source->GetPixel(x % 4, y % 4);
                // Pixels in the source's key colour arrive as black, and the target is keyed on
                // black, so holes stay holes whatever key the source used. With the white key,
                // target pixel (6, 2) comes from source pixel (2, 2) and turns from white to
                // black; the picture's own black pixel stays black and is a hole as well.
                ASSERT_EQ(target->GetPixel(x, y), picture == key ? kBlack : picture) << x << "," << y;
            }
        EXPECT_EQ(target->GetSurface()->ColorKey(), 0u);
        delete source;
        delete target;
    }
}

TEST_P(SurfaceTest, TileSurfaceWithAnOffsetRotatesTheSourceDown)
{
    DirectDrawSurface* source = Solid(2, 4, kBlack);
    DirectDrawSurface* target = Solid(4, 8, kGreen);
    ASSERT_TRUE(source && target);
    // Each row has a colour of its own, so every shift gives a different order and can be told
    // apart.
    const COLORREF rows[] = {kRed, kGreen, kBlue, kWhite};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 2; ++x)
            source->SetPixel(x, y, rows[y]);

    // The rotation changes the source surface itself, and the target is then tiled from the
    // result. That is why both are checked, the target in its second tile, where row y + 4 repeats
    // row y.
    ASSERT_EQ(DirectDraw::TileSurface(target, source, 1), DD_OK);
    // The last row moves to the top: white, red, green, blue.
    const COLORREF rotated[] = {kWhite, kRed, kGreen, kBlue};
    for (int y = 0; y < 4; ++y) {
        EXPECT_EQ(source->GetPixel(1, y), rotated[y]) << "source row " << y;
        EXPECT_EQ(target->GetPixel(3, y + 4), rotated[y]) << "target row " << y + 4;
    }
    EXPECT_EQ(target->IsColorKeyed(), 0) << "the key is left alone";

    // Two more rows: the rotation adds up.
    ASSERT_EQ(DirectDraw::TileSurface(target, source, 2), DD_OK);
    EXPECT_EQ(source->GetPixel(0, 0), kGreen);
    EXPECT_EQ(target->GetPixel(0, 7), kRed);

    EXPECT_EQ(DirectDraw::TileSurface(nullptr, source, 0), E_INVALIDARG);
}

TEST_P(SurfaceTest, APassWithoutChangesDrawsNothing)
{
    DirectDrawSurface* s = Solid(8, 8, kRed, 2, 2);
    ASSERT_TRUE(s);
    // This first draw uses up the redraw request that creating the surface left, so the next pass
    // starts without one.
    ASSERT_EQ(DirectDraw::DrawAll(), DD_OK);
    ASSERT_EQ(Back(3, 3), kRed);
    // Paint into the back buffer behind the display's back: a pass without
    // the redraw flag and without dynamic surfaces must leave it alone.
    const_cast<platform::PixelBuffer*>(DirectDraw::GetBackBuffer())->SetPixel(3, 3, 0);
    s->Clear(s->ConvertGDIColor(kBlue)); // a content change does not ask for a redraw
    ASSERT_EQ(DirectDraw::DrawAll(), DD_OK);
    EXPECT_EQ(Back(3, 3), kBlack);
    EXPECT_EQ(Back(4, 4), kRed);
    ASSERT_EQ(DirectDraw::Present(), DD_OK);

    s->SetX(3); // moving a static surface does
    ASSERT_EQ(DirectDraw::DrawAll(), DD_OK);
    // The move from column 2 to 3 uncovers (2, 2), which must be cleared. At (3, 3) the planted
    // pixel gives way to blue, so the new content appears along with the redraw that the move
    // caused.
    EXPECT_EQ(Back(2, 2), kBlack);
    EXPECT_EQ(Back(3, 3), kBlue);
}

// The cache flag stays on for good once a surface turns dynamic, so this
// runs in a child process of its own.
TEST(SurfaceCacheTest, DynamicSurfacesDrawOverTheCachedStaticPicture)
{
    // Failed expectations inside the child process would not reach the parent test. The body
    // therefore prints each failed check and counts it, and the count becomes the exit code, so 0
    // means that all checks held.
    auto body = [] {
        DisplayFixture f;
        f.Open(Mode::Window32);
        int failures = 0;
        auto check = [&failures](bool ok, const char* what) {
            if (!ok) {
                std::cerr << "failed: " << what << "\n";
                ++failures;
            }
        };
        DirectDrawSurface* back = DisplayFixture::Solid(64, 48, kBlue);
        DirectDrawSurface* sprite = DisplayFixture::Solid(4, 4, kRed, 10, 10);
        back->SetZOrder(1);
        sprite->SetZOrder(2);
        // Turning a surface dynamic switches the cache on: the static surfaces are drawn once into
        // an extra surface, and each pass copies that picture and draws the dynamic ones over it.
        sprite->SetDynamic();
        check(DirectDrawSurface::GetCacheFlag() == 1, "cache on");
        check(DirectDraw::DrawAll() == DD_OK, "first pass");
        check(f.Back(11, 11) == kRed && f.Back(20, 20) == kBlue, "sprite over background");
        // Moving the sprite needs no redraw: the cache is copied under it.
        sprite->SetX(30);
        check(DirectDrawSurface::GetRedrawFlag() == 0, "no redraw for a dynamic move");
        check(DirectDraw::DrawAll() == DD_OK, "second pass");
        check(f.Back(11, 11) == kBlue, "no trail left behind");
        check(f.Back(31, 11) == kRed, "sprite moved");
        const platform::PixelBuffer* extra = DirectDraw::GetExtraSurface();
        // The sprite now covers columns 30 to 33, so (31, 11) in the cache would differ from the
        // plain background at (20, 20) if the sprite had been drawn into it.
        check(extra->GetPixel(31, 11) == extra->GetPixel(20, 20), "the cache holds the static picture only");
        // The display is closed by hand because std::exit ends the process without destroying
        // local objects such as f.
        f.Close();
        std::exit(failures);
    };
    EXPECT_EXIT(body(), ::testing::ExitedWithCode(0), "");
}

} // namespace
