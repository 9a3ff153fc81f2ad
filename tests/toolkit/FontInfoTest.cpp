// Font descriptions: defaults, keys and sheet names.
#include "toolkit/FontInfo.hpp"

#include <gtest/gtest.h>

namespace {

// Checks the values a FontInfo has when built without arguments, and how face, size, style and
// language are joined into its cache key and sheet file name.
TEST(FontInfoTest, FrameDefaults)
{
    FontInfo font;
    EXPECT_EQ(font.GetFace(), "Default");
    EXPECT_EQ(font.GetSize(), 40);
    EXPECT_EQ(font.GetStyle(), 0);
    EXPECT_EQ(font.GetCaptionColor(), 10000);
    EXPECT_EQ(font.GetBackgroundColor(), 0);
    EXPECT_EQ(font.GetLineHeight(), 44);
    EXPECT_EQ(font.GetFillPicture(), "");
}

TEST(FontInfoTest, KeysAndSheetNames)
{
    struct Case {
        const char* face;
        int size;
        int style;
        const char* language;
        const char* key;
        const char* file;
    };
    // The style appears only in the file name: 0, 1 and 2 add u, a and d, and 3 adds nothing, so
    // its file equals its key. The language "default" becomes "eng", but "Default" is kept.
    const Case cases[] = {
        {"Default", 40, 0, "eng", "Default_40.eng", "Default_40u.eng"},
        {"Verdana", 20, 1, "default", "Verdana_20.eng", "Verdana_20a.eng"},
        {"DigitalDream", 40, 2, "eng", "DigitalDream_40.eng", "DigitalDream_40d.eng"},
        {"Default", 40, 3, "Default", "Default_40.Default", "Default_40.Default"},
    };
    for (const Case& c : cases) {
        FontInfo font("", c.face, c.style, 0, 0, c.size, c.language);
        EXPECT_EQ(font.GetKey(), c.key);
        EXPECT_EQ(font.GetFileName(), c.file);
    }
}

} // namespace
