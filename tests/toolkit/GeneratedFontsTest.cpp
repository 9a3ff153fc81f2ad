// The generated font sheets as the game reads them: every printable
// character has a glyph and a width, and the texts the screens show fit the
// room their layouts give them.
#include "shell/DisplayFixture.hpp"
#include "shell/Resource.hpp"
#include "shell/XMLFile.hpp"
#include "support/TempDir.hpp"
#include "toolkit/FontCache.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

using namespace displaytest;

const std::string kData = QT_GAME_DATA_DIR;

class GeneratedFontsTest : public ::testing::TestWithParam<Mode>, public DisplayFixture {
protected:
    // Once GTEST_SKIP leaves SetUp, the test body does not run, but GoogleTest still calls
    // TearDown, so inside_ can be null there; resetting a null unique_ptr does nothing.
    void SetUp() override
    {
        if (!std::filesystem::exists(kData + "/environment.xml"))
            GTEST_SKIP() << "no generated data in " << kData;
        Open(GetParam());
        // The folder is entered first because the next line names environment.xml by a relative
        // path.
        inside_ = std::make_unique<testsupport::ScopedCurrentDir>(kData);
        ASSERT_EQ(XMLFile::LoadPathInfo("environment.xml"), 1);
    }
    void TearDown() override
    {
        // The font and resource caches are emptied while the display is still open; Close comes
        // last.
        FontCache::ReleaseAll();
        Resource::ReleaseAll();
        XMLFile::Shutdown();
        inside_.reset();
        Close();
    }

    std::unique_ptr<testsupport::ScopedCurrentDir> inside_;
};

INSTANTIATE_TEST_SUITE_P(BothFormats, GeneratedFontsTest, ::testing::Values(Mode::FullScreen16, Mode::Window32),
                         ModeName);

TEST_P(GeneratedFontsTest, EveryCharacterShownHasAGlyph)
{
    std::string printable;
    // This covers codes 33 to 126, 94 characters; the blank is left out because its width has its
    // own check below.
    for (int c = '!'; c <= '~'; ++c)
        printable += static_cast<char>(c);
    struct Face {
        const char* face;
        int size;
        std::string characters;
    };
    const Face faces[] = {
        {"Default", 40, printable},
        {"Verdana", 20, printable},
        {"DigitalDream", 40, "0123456789:"}, // the level clock
    };
    for (const Face& f : faces) {
        SCOPED_TRACE(f.face);
        FontInfo font("", f.face, 0, 0xFFFFFF, 0, f.size, "eng");
        FontCache::Create(&font);
        // Create and Find meet through the key of the same FontInfo, so the descriptor must not
        // change between the two calls.
        const FontItem* item = FontCache::Find(font.GetKey());
        ASSERT_NE(item, nullptr);
        for (int style = 0; style < FontItem::kStyleCount; ++style)
            EXPECT_NE(item->GetSheet(style), nullptr) << style;
        // Integer division gives 40 / 2 + 1 = 21 for the size 40 faces and 20 / 2 + 1 = 11 for
        // Verdana.
        EXPECT_EQ(item->GetGlyphWidth(' '), f.size / 2 + 1);
        for (unsigned char c : f.characters) {
            EXPECT_NE(item->GetGlyphSurface(c), nullptr) << c;
            EXPECT_GE(item->GetGlyphWidth(c), 2) << c;
            // No glyph may be wider than the font size, so a size 20 character takes between 2 and
            // 20 pixels.
            EXPECT_LE(item->GetGlyphWidth(c), f.size) << c;
        }
    }
}

TEST_P(GeneratedFontsTest, ShownTextsFitTheirRoom)
{
    struct Case {
        const char* text;
        const char* face;
        // The largest width in pixels the text may take at size 40.
        int room;
    };
    const Case cases[] = {
        {"LOADING...", "Default", 165},
        {"COMPLETE !!!", "Default", 215},
        {"Gravitation", "Default", 190},
        {"0:00", "DigitalDream", 140},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        FontInfo font(c.text, c.face, 0, 0xFFFFFF, 0, 40, "eng");
        const auto text = FontCache::Get(&font);
        ASSERT_NE(text, nullptr);
        // Measuring without drawing must agree with the built surface, or a layout computed from
        // TextWidth would not match what is drawn.
        EXPECT_EQ(text->GetWidth(), FontCache::TextWidth(&font));
        EXPECT_LE(text->GetWidth(), c.room);
        // Without this lower bound, a text that came out with zero width would pass the room
        // check.
        EXPECT_GT(text->GetWidth(), 0);
    }
}

} // namespace
