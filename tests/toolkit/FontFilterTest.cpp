// Colouring rendered texts: caption and background colours (mode 0), the
// fill picture inside the ink (mode 1), and what gives no surface.
#include "toolkit/FontFilter.hpp"
#include "toolkit/FontFixture.hpp"

#include <gtest/gtest.h>

namespace {

using namespace fonttest;

constexpr COLORREF kGrey = 0x00808080;
constexpr COLORREF kWhiteIn = 0x00FFFFFF;

class FontFilterTest : public ::testing::TestWithParam<Mode>, public FontFixture {
protected:
    void SetUp() override { OpenFonts(GetParam()); }
    void TearDown() override
    {
        glyphs_.reset();
        CloseFonts();
    }

    // One row: white ink, black, grey, white ink.
    DirectDrawSurface* Glyphs()
    {
        glyphs_.reset(Solid(4, 1, kBlack));
        glyphs_->SetPixel(0, 0, kWhiteIn);
        glyphs_->SetPixel(2, 0, kGrey);
        glyphs_->SetPixel(3, 0, kWhiteIn);
        return glyphs_.get();
    }

    static FontFilter Filter() { return FontFilter(ObjectInfo("\\test", "\\FontFilter*", "\\test", "FontFilter")); }

    std::unique_ptr<DirectDrawSurface> glyphs_;
};

INSTANTIATE_TEST_SUITE_P(BothFormats, FontFilterTest, ::testing::Values(Mode::FullScreen16, Mode::Window32),
                         ModeName);

std::vector<COLORREF> Row(const DirectDrawSurface& s)
{
    std::vector<COLORREF> row;
    for (int x = 0; x < s.GetWidth(); ++x)
        row.push_back(s.GetPixel(x, 0));
    return row;
}

TEST_P(FontFilterTest, ColoursInkAndBackground)
{
    FontFilter filter = Filter();
    const COLORREF grey = [&] { return Glyphs()->GetPixel(2, 0); }();
    const COLORREF white = glyphs_->GetPixel(0, 0);
    struct Case {
        COLORREF background;
        COLORREF caption;
        std::vector<COLORREF> row;
    };
    const Case cases[] = {
        {kBlue, kRed, {kRed, kBlue, grey, kRed}},
        // Background 0 and white ink: a copy of the glyphs.
        {kBlack, kWhiteIn, {white, kBlack, grey, white}},
        // A white background turns everything into the caption colour.
        {kWhiteIn, kGreen, {kGreen, kGreen, grey, kGreen}},
    };
    for (const Case& c : cases) {
        FontInfo font = Tiny("");
        font.SetBackgroundColor(Pixel(c.background));
        font.SetCaptionColor(Pixel(c.caption));
        const auto out = filter.GetFontFilter(0, &font, Glyphs());
        ASSERT_NE(out, nullptr);
        std::vector<COLORREF> expected;
        for (COLORREF e : c.row)
            expected.push_back(e == kWhiteIn ? white : e);
        EXPECT_EQ(Row(*out), expected);
        EXPECT_EQ(out->GetHeight(), 1);
    }
}

TEST_P(FontFilterTest, FillPictureShowsInsideTheInk)
{
    // A 2 x 1 picture tiled over the text: red, green, red, green.
    const std::string picture = testsupport::WriteFile(
        PicturePath("fill.bmp"), testsupport::BmpBytes(2, 1, [](int x, int) {
            return x == 0 ? testsupport::Rgb{0xF8, 0, 0} : testsupport::Rgb{0, 0xFC, 0};
        }));
    // Tiny is measured before Grey, whose grey ink must not change Tiny's.
    FontInfo font = Tiny("");
    FontCache::Create(&font);
    FontInfo grey("", "Grey", 0, 0, 0, kSize, "eng");
    FontCache::Create(&grey);

    FontFilter filter = Filter();
    const COLORREF keptGrey = Glyphs()->GetPixel(2, 0);
    font.SetFillPicture(picture);
    font.SetBackgroundColor(Pixel(kBlue));
    auto out = filter.GetFontFilter(1, &font, Glyphs());
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(Row(*out), (std::vector<COLORREF>{kRed, kBlue, keptGrey, kGreen}));
    EXPECT_EQ(Resource::Find(picture, 0, 0, 0)->IsVisible(), 0);

    // Background 0: the picture inside the glyphs and black around them.
    font.SetBackgroundColor(0);
    out = filter.GetFontFilter(1, &font, Glyphs());
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(Row(*out), (std::vector<COLORREF>{kRed, kBlack, keptGrey, kGreen}));

    // Grey's own ink is grey: there the grey pixel shows the picture.
    grey.SetFillPicture(picture);
    out = filter.GetFontFilter(1, &grey, Glyphs());
    ASSERT_NE(out, nullptr);
    const COLORREF white = glyphs_->GetPixel(0, 0);
    EXPECT_EQ(Row(*out), (std::vector<COLORREF>{white, kBlack, kRed, white}));

    // A fill picture that cannot be loaded leaves the ink black.
    font.SetFillPicture(PicturePath("missing.bmp"));
    EXPECT_NO_THROW(out = filter.GetFontFilter(1, &font, Glyphs()));
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(Row(*out), (std::vector<COLORREF>{kBlack, kBlack, keptGrey, kBlack}));
}

TEST_P(FontFilterTest, WhatGivesNoSurface)
{
    FontFilter filter = Filter();
    FontInfo font = Tiny("");
    font.SetCaptionColor(Pixel(kRed));
    EXPECT_EQ(filter.GetFontFilter(2, &font, Glyphs()), nullptr);
    EXPECT_EQ(filter.GetFontFilter(-1, &font, Glyphs()), nullptr);
    EXPECT_EQ(filter.GetFontFilter(0, &font, nullptr), nullptr);
    // Without a font the result is all black.
    const auto black = filter.GetFontFilter(0, nullptr, Glyphs());
    ASSERT_NE(black, nullptr);
    EXPECT_EQ(Row(*black), (std::vector<COLORREF>{kBlack, kBlack, kBlack, kBlack}));
}

} // namespace
