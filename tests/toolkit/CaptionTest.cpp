// Captions: rendering and size, when a change re-renders (texts, colours,
// update batches), the fill picture, a missing font, and the property text.
#include "shell/Exception.hpp"
#include "shell/XMLText.hpp"
#include "toolkit/Caption.hpp"
#include "toolkit/FontFixture.hpp"

#include <gtest/gtest.h>

namespace {

using namespace fonttest;

class CaptionTest : public ::testing::TestWithParam<Mode>, public FontFixture {
protected:
    void SetUp() override
    {
        OpenFonts(GetParam());
        font_ = Tiny("");
    }
    void TearDown() override { CloseFonts(); }

    std::unique_ptr<Caption> Make(const std::string& text, FontInfo* font = nullptr)
    {
        return std::make_unique<Caption>(ObjectInfo("\\test::caption", "\\Caption*", "\\test", "Caption"),
                                         font ? font : &font_, 3, 4, 50, text);
    }

    // The colour of the caption's first ink pixel ('a' lights (0, 0)).
    static COLORREF Ink(const Caption& c) { return c.GetSurface()->GetPixel(0, 0); }
    // A background pixel: the glyph's empty last column.
    static COLORREF Background(const Caption& c) { return c.GetSurface()->GetPixel(TinyWidth('a') - 1, 0); }

    FontInfo font_;
};

INSTANTIATE_TEST_SUITE_P(BothFormats, CaptionTest, ::testing::Values(Mode::FullScreen16, Mode::Window32), ModeName);

TEST_P(CaptionTest, RendersTheTextHiddenAndKeyedAtItsPlace)
{
    font_.SetCaptionColor(Pixel(kRed));
    const auto caption = Make("ab");
    DirectDrawSurface* s = caption->GetSurface();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(caption->GetWidth(), TinyWidth('a') + TinyWidth('b'));
    EXPECT_EQ(caption->GetHeight(), kSize + 4);
    EXPECT_EQ(s->GetWidth(), caption->GetWidth());
    EXPECT_EQ(s->GetX(), 3);
    EXPECT_EQ(s->GetY(), 4);
    EXPECT_EQ(s->IsVisible(), 0);
    EXPECT_EQ(s->IsColorKeyed(), 1);
    // A new caption draws in the font's colours.
    EXPECT_EQ(Ink(*caption), kRed);
    EXPECT_EQ(Background(*caption), kBlack);
    EXPECT_EQ(font_.GetText(), "ab");
}

TEST_P(CaptionTest, EmptyTextAndMissingSheetsGiveNoTextOrABackground)
{
    const auto empty = Make("");
    EXPECT_EQ(empty->GetSurface(), nullptr);
    EXPECT_EQ(empty->GetWidth(), 0);
    EXPECT_EQ(empty->GetHeight(), 0);
    // The text comes later and gets its size.
    empty->SetCaption("a");
    ASSERT_NE(empty->GetSurface(), nullptr);
    EXPECT_EQ(empty->GetWidth(), TinyWidth('a'));

    // No sheets: the full width in the background colour only.
    FontInfo none("", "Nope", 0, Pixel(kRed), Pixel(kBlue), kSize, "eng");
    std::unique_ptr<Caption> missing;
    EXPECT_NO_THROW(missing = Make("ab", &none));
    ASSERT_NE(missing->GetSurface(), nullptr);
    EXPECT_EQ(missing->GetWidth(), 2 * (kSize + 1));
    EXPECT_EQ(Ink(*missing), kBlue);
}

TEST_P(CaptionTest, TheSameTextChangesNothing)
{
    const auto caption = Make("a");
    caption->BeginUpdate(0);
    caption->EndUpdate();
    ASSERT_EQ(caption->IsDirty(), 0);
    // A re-render would show the font's new colour.
    font_.SetCaptionColor(Pixel(kGreen));
    caption->SetCaption("a");
    EXPECT_EQ(caption->IsDirty(), 0);
    EXPECT_NE(Ink(*caption), kGreen);
    caption->SetCaption("ab");
    EXPECT_EQ(Ink(*caption), kGreen);
    EXPECT_EQ(caption->GetWidth(), TinyWidth('a') + TinyWidth('b'));
}

TEST_P(CaptionTest, ColourSettersPushBothColoursIntoTheFont)
{
    const auto caption = Make("a");
    font_.SetCaptionColor(Pixel(kGreen));
    // The caption's own background is already 0: nothing happens.
    caption->SetBackgroundColor(0);
    EXPECT_EQ(font_.GetCaptionColor(), Pixel(kGreen));
    EXPECT_EQ(caption->IsDirty(), 1);

    caption->SetBackgroundColor(Pixel(kBlue));
    EXPECT_EQ(font_.GetBackgroundColor(), Pixel(kBlue));
    EXPECT_EQ(font_.GetCaptionColor(), 0xFFFFFF);
    EXPECT_EQ(Background(*caption), kBlue);
    caption->SetCaptionColor(Pixel(kRed));
    EXPECT_EQ(Ink(*caption), kRed);
    EXPECT_EQ(Background(*caption), kBlue);
}

TEST_P(CaptionTest, UpdateBatches)
{
    const auto caption = Make("a");
    // Two colour changes inside a batch show only at its end.
    caption->BeginUpdate(0);
    caption->SetBackgroundColor(Pixel(kBlue));
    caption->SetCaptionColor(Pixel(kRed));
    EXPECT_EQ(Background(*caption), kBlack);
    EXPECT_EQ(caption->EndUpdate(), 1);
    EXPECT_EQ(Ink(*caption), kRed);
    EXPECT_EQ(Background(*caption), kBlue);
    EXPECT_EQ(caption->IsDirty(), 0);

    // A fill picture set on the font directly waits for a dirty caption.
    const std::string picture = testsupport::WriteFile(
        PicturePath("green.bmp"), testsupport::BmpBytes(4, 4, [](int, int) { return testsupport::Rgb{0, 0xFC, 0}; }));
    font_.SetFillPicture(picture);
    caption->BeginUpdate(0);
    caption->EndUpdate();
    EXPECT_EQ(Ink(*caption), kRed);
    // Begun with 1, the batch re-renders even without a change.
    caption->BeginUpdate(1);
    EXPECT_EQ(caption->IsUpdating(), 1);
    caption->EndUpdate();
    EXPECT_EQ(Ink(*caption), kGreen);
    EXPECT_EQ(Background(*caption), kBlue);
    EXPECT_EQ(caption->IsUpdating(), 0);
}

TEST_P(CaptionTest, FillPictureOnBackgroundZeroShowsOnlyInsideTheGlyphs)
{
    const std::string picture = testsupport::WriteFile(
        PicturePath("green.bmp"), testsupport::BmpBytes(4, 4, [](int, int) { return testsupport::Rgb{0, 0xFC, 0}; }));
    font_.SetFillPicture(picture);
    const auto caption = Make("a");
    EXPECT_EQ(Ink(*caption), kGreen);
    EXPECT_EQ(Background(*caption), kBlack);
    EXPECT_EQ(caption->GetSurface()->IsColorKeyed(), 1);
}

TEST_P(CaptionTest, WithoutAFontEveryRebuildRaises)
{
    EXPECT_THROW(std::make_unique<Caption>(ObjectInfo("n", "t", "f", "Caption"), nullptr, 0, 0, 0, "a"), Exception);
}

TEST_P(CaptionTest, PropertyTextRoundTrip)
{
    const auto caption = Make("a<&\"b");
    caption->SetBackgroundColor(Pixel(kBlue));
    const std::string file = PicturePath("caption.xml");
    ASSERT_EQ(XMLBeginFile(file, "<?xml version=\"1.0\"?>\n<Widgets>"), 1);
    EXPECT_EQ(caption->SaveProperties(), 1);
    ASSERT_EQ(XMLFinishFile("</Widgets>"), 1);

    const auto copy = Make("zz");
    copy->BeginUpdate(0);
    copy->EndUpdate();
    XMLSetReadFile(file);
    EXPECT_EQ(copy->LoadProperties(), 1);
    XMLSetReadFile("");
    EXPECT_EQ(copy->GetCaption(), "a<&\"b");
    EXPECT_EQ(copy->GetBackgroundColor(), Pixel(kBlue));
    EXPECT_EQ(copy->GetCaptionColor(), 0xFFFFFF);
    EXPECT_EQ(copy->GetLeft(), 3);
    EXPECT_EQ(copy->GetTop(), 4);
    EXPECT_EQ(copy->GetZOrder(), 50);
    EXPECT_EQ(copy->GetWidth(), caption->GetWidth());
    EXPECT_EQ(copy->GetHeight(), kSize + 4);
    // Loading stores without re-rendering: the surface still shows "zz".
    EXPECT_EQ(copy->GetSurface()->GetWidth(), 2 * TinyWidth('z'));
    EXPECT_EQ(copy->IsDirty(), 0);
}

} // namespace
