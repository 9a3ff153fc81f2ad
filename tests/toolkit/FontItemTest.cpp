// Bitmap fonts on synthetic size-8 sheets: measured widths and offsets,
// rendering, the caret mapping, the shared tables of one key, fonts without
// sheets, and the ink value of each font.
#include "toolkit/FontFixture.hpp"
#include "toolkit/FontItem.hpp"

#include <gtest/gtest.h>

namespace {

using namespace fonttest;

class FontItemTest : public ::testing::TestWithParam<Mode>, public FontFixture {
protected:
    void SetUp() override { OpenFonts(GetParam()); }
    void TearDown() override { CloseFonts(); }
};

INSTANTIATE_TEST_SUITE_P(BothFormats, FontItemTest, ::testing::Values(Mode::FullScreen16, Mode::Window32), ModeName);

bool Lit(const DirectDrawSurface& s, int x, int y)
{
    return s.GetPixel(x, y) != 0;
}

TEST_P(FontItemTest, WidthsOffsetsAndGlyphs)
{
    FontInfo font = Tiny("");
    FontCache::Create(&font);
    FontItem* item = FontCache::Find("Tiny_8.eng");
    ASSERT_NE(item, nullptr);
    struct Case {
        int c;
        int width;
        int offset;
        bool glyph;
    };
    const Case cases[] = {
        {' ', 5, 0, true},                    // the blank: size / 2 + 1
        {'!', TinyWidth('!'), 0, true},
        {'a', TinyWidth('a'), 0, true},
        {'z', TinyWidth('z'), 0, true},       // the last cell of the sheet
        {'g', TinyWidth('g'), 4, true},
        {'(', TinyWidth('('), 4, true},
        {'|', kSize + 1, 4, false},           // past the end of the sheet
        {'~', kSize + 1, 0, false},
        {':', TinyWidth(':'), 2, true},
        {'$', TinyWidth('$'), 2, true},
        {'E', 0, 0, false},                   // an empty cell keeps width 0
        {'H', 4, 0, true},                    // ink outside the measured area is not counted
        {127, 0, 0, false},                   // bytes outside 32..126
        {200, 0, 0, false},
        {255, 0, 0, false},
        {0, 0, 0, false},
        {'\n', 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.c);
        EXPECT_EQ(item->GetGlyphWidth(static_cast<unsigned char>(c.c)), c.width);
        EXPECT_EQ(item->GetGlyphOffset(static_cast<unsigned char>(c.c)), c.offset);
        EXPECT_EQ(item->GetGlyphSurface(c.c) != nullptr, c.glyph);
    }
    // A cell exists for 'E' even though it measures nothing; none past the sheet.
    EXPECT_NE(item->GetGlyphCell('E'), nullptr);
    EXPECT_EQ(item->GetGlyphCell('|'), nullptr);
    EXPECT_EQ(item->GetGlyphCell(127), nullptr);
}

TEST_P(FontItemTest, RenderedTextSizeAndPlacement)
{
    FontInfo font = Tiny("a b");
    const auto text = FontCache::Get(&font);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetWidth(), TinyWidth('a') + 5 + TinyWidth('b'));
    EXPECT_EQ(text->GetHeight(), kSize + 4);
    EXPECT_EQ(FontCache::TextWidth(&font), text->GetWidth());

    // 'a' at the top of the line, 'g' four pixels lower, ':' two lower.
    font.SetText("ag:");
    const auto low = FontCache::Get(&font);
    ASSERT_NE(low, nullptr);
    const int g = TinyWidth('a');
    const int colon = g + TinyWidth('g');
    EXPECT_TRUE(Lit(*low, 0, 0));
    EXPECT_FALSE(Lit(*low, 0, 4));
    EXPECT_FALSE(Lit(*low, g, 3));
    EXPECT_TRUE(Lit(*low, g, 4));
    EXPECT_TRUE(Lit(*low, g, 7));
    EXPECT_FALSE(Lit(*low, colon, 1));
    EXPECT_TRUE(Lit(*low, colon, 2));
    // The glyph's last column is the gap to the next one.
    EXPECT_FALSE(Lit(*low, g - 1, 0));
    EXPECT_EQ(low->GetPixel(0, 0), low->GetPixel(g, 4));
}

TEST_P(FontItemTest, CharactersWithoutGlyphKeepTheirPlace)
{
    // '|' has a width but no cell, byte 200 neither: 'b' lands where the
    // measured width puts it.
    FontInfo font = Tiny("a|\xC8" "b");
    const auto text = FontCache::Get(&font);
    ASSERT_NE(text, nullptr);
    const int b = TinyWidth('a') + kSize + 1;
    EXPECT_EQ(text->GetWidth(), b + TinyWidth('b'));
    EXPECT_TRUE(Lit(*text, b, 0));
    for (int x = TinyWidth('a'); x < b; ++x)
        EXPECT_FALSE(Lit(*text, x, 0)) << x;
}

TEST_P(FontItemTest, EmptyTextRendersNothing)
{
    FontInfo font = Tiny("");
    EXPECT_EQ(FontCache::Get(&font), nullptr);
    EXPECT_EQ(FontCache::TextWidth(&font), 0);
    int index = 7;
    EXPECT_EQ(FontCache::IndexAtX(&font, 5, index), 0);
    EXPECT_EQ(index, 0);
}

TEST_P(FontItemTest, IndexAtXFindsTheNearestBoundary)
{
    FontInfo font = Tiny("ab");
    // Not cached yet: nothing is measured and the index is left alone.
    int index = -1;
    EXPECT_EQ(FontCache::TextWidth(&font), 0);
    EXPECT_EQ(FontCache::IndexAtX(&font, 3, index), 0);
    EXPECT_EQ(index, -1);
    FontCache::Create(&font);

    const int a = TinyWidth('a'); // 4
    const int b = TinyWidth('b'); // 5
    struct Case {
        int x;
        int index;
        int position;
    };
    const Case cases[] = {
        {-3, 0, 0},
        {0, 0, 0},
        {a - a / 2, 0, 0},          // the middle of 'a' still goes left
        {a - a / 2 + 1, 1, a},
        {a + b - b / 2, 1, a},
        {a + b - b / 2 + 1, 2, a + b},
        {a + b + 50, 2, a + b},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(FontCache::IndexAtX(&font, c.x, index), c.position);
        EXPECT_EQ(index, c.index);
    }
}

TEST_P(FontItemTest, OneKeySharesTheTablesOfTheStyleItWasLoadedIn)
{
    // 'c' lights five columns on the style-0 sheet and one on the style-1
    // sheet. Loaded in style 0, style 1 draws its own glyph in the style-0 width.
    FontInfo regular = Tiny("c", 0);
    FontInfo other = Tiny("c", 1);
    ASSERT_NE(FontCache::Get(&regular), nullptr);
    const auto text = FontCache::Get(&other);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(FontCache::GetCount(), 1u);
    EXPECT_EQ(text->GetWidth(), TinyWidth('c'));
    EXPECT_TRUE(Lit(*text, 0, 0));
    EXPECT_FALSE(Lit(*text, 1, 0));
    EXPECT_EQ(FontCache::Find("Tiny_8.eng")->GetFontInfo(), &other);

    // Loaded in style 1 first, the style-1 widths hold for every style.
    FontCache::ReleaseAll();
    FontCache::Create(&other);
    EXPECT_EQ(FontCache::TextWidth(&regular), LitStyle1('c') + 1);

    // Style 2 has no sheet: a black text of the full width.
    FontInfo missing = Tiny("c", 2);
    const auto black = FontCache::Get(&missing);
    ASSERT_NE(black, nullptr);
    EXPECT_EQ(black->GetWidth(), LitStyle1('c') + 1);
    EXPECT_FALSE(Lit(*black, 0, 0));
}

TEST_P(FontItemTest, AFontWithoutSheetsDrawsBlackAndRaisesNothing)
{
    FontInfo font("A b", "Nope", 0, 0xFFFFFF, 0, kSize, "eng");
    std::unique_ptr<DirectDrawSurface> text;
    EXPECT_NO_THROW(text = FontCache::Get(&font));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetWidth(), (kSize + 1) + (kSize / 2 + 1) + (kSize + 1));
    EXPECT_EQ(text->GetHeight(), kSize + 4);
    for (int y = 0; y < text->GetHeight(); ++y)
        for (int x = 0; x < text->GetWidth(); ++x)
            ASSERT_FALSE(Lit(*text, x, y)) << x << "," << y;
    EXPECT_EQ(FontCache::Find("Nope_8.eng")->GetLastPixel(), FontItem::kDefaultInk);
}

TEST_P(FontItemTest, EachFontKeepsItsOwnInk)
{
    FontInfo tiny = Tiny("a");
    FontInfo grey("a", "Grey", 0, 0xFFFFFF, 0, kSize, "eng");
    FontCache::Create(&tiny);
    FontCache::Create(&grey);
    FontInfo none("a", "Nope", 0, 0xFFFFFF, 0, kSize, "eng");
    FontCache::Create(&none);
    EXPECT_EQ(FontCache::Find("Grey_8.eng")->GetLastPixel(), kGreyInk);
    EXPECT_EQ(FontCache::Find("Tiny_8.eng")->GetLastPixel(), FontCache::Find("Tiny_8.eng")->GetSheet(0)->GetPixel(0, 8));
    EXPECT_EQ(FontCache::Find("Nope_8.eng")->GetLastPixel(), FontItem::kDefaultInk);
}

TEST_P(FontItemTest, SheetsAreHiddenAndReleaseAllEmptiesTheCache)
{
    FontInfo font = Tiny("a");
    FontCache::Create(&font);
    FontItem* item = FontCache::Find("Tiny_8.eng");
    ASSERT_NE(item->GetSheet(0), nullptr);
    ASSERT_NE(item->GetSheet(1), nullptr);
    EXPECT_EQ(item->GetSheet(2), nullptr);
    EXPECT_EQ(item->GetSheet(0)->IsVisible(), 0);
    EXPECT_EQ(item->GetSheet(1)->IsVisible(), 0);
    // A second FontInfo of the same key does not load again.
    FontInfo same = Tiny("b", 1);
    FontCache::Create(&same);
    EXPECT_EQ(FontCache::Find("Tiny_8.eng"), item);
    FontCache::ReleaseAll();
    EXPECT_EQ(FontCache::GetCount(), 0u);
    EXPECT_EQ(FontCache::Find("Tiny_8.eng"), nullptr);
}

} // namespace
