// A display in either format and a font folder of small synthetic glyph
// sheets (size 8), made by the test: face "Tiny" with a style-0 and a
// style-1 sheet (no style-2 sheet), face "Grey" drawn in grey ink, and no
// sheets at all for any other face.
//
// Tiny's cells: character c lights columns 0 to Lit(c) - 1 of rows 0 to 3,
// so its width is Lit(c) + 1; 'E' is empty; 'H' lights column 2 plus two
// pixels outside the measured area; the sheet ends after 'z'.
#pragma once

#include "shell/DisplayFixture.hpp"
#include "shell/Resource.hpp"
#include "shell/XMLFile.hpp"
#include "shell/XPathInfo.hpp"
#include "support/TestPictures.hpp"
#include "toolkit/FontCache.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace fonttest {

using namespace displaytest;

constexpr int kSize = 8;
constexpr int kLastCell = 'z';
constexpr COLORREF kGreyInk = 0x00808080;

// Lit columns of Tiny's cells in style 0 and style 1.
inline int Lit(int c) { return 1 + c % 5; }
inline int LitStyle1(int c) { return 1 + c % 3; }
inline int TinyWidth(int c) { return c == ' ' ? kSize / 2 + 1 : Lit(c) + 1; }

inline std::string Sheet(int (*lit)(int), testsupport::Rgb ink, int lastCell)
{
    return testsupport::BmpBytes(kSize, (lastCell - 31) * kSize, [=](int x, int y) {
        const int c = 32 + y / kSize;
        const int row = y % kSize;
        bool on = c != ' ' && c != 'E' && row < 4 && x < lit(c);
        if (c == 'H')
            on = (x == 2 && row < 4) || (x == kSize - 2 && row == kSize - 2) || (x == kSize - 1 && row == 0);
        return on ? ink : testsupport::Rgb{};
    });
}

class FontFixture : public DisplayFixture {
protected:
    void OpenFonts(Mode mode)
    {
        Open(mode);
        dir_ = testsupport::FreshTempDir("fonts");
        std::filesystem::create_directories(dir_ / "fonts");
        const testsupport::Rgb white{255, 255, 255};
        testsupport::WriteFile(dir_ / "fonts" / "Tiny_8u.eng", Sheet(Lit, white, kLastCell));
        testsupport::WriteFile(dir_ / "fonts" / "Tiny_8a.eng", Sheet(LitStyle1, white, kLastCell));
        testsupport::WriteFile(dir_ / "fonts" / "Grey_8u.eng", Sheet(Lit, {0x80, 0x80, 0x80}, 126));
        XMLFile::ClearPathInfo();
        XMLFile::AddPathInfo(std::make_unique<XPathInfo>("$CurrentDir", dir_.string(), 1));
        XMLFile::AddPathInfo(std::make_unique<XPathInfo>("$Fonts", "/fonts", 1));
    }

    void CloseFonts()
    {
        FontCache::ReleaseAll();
        Resource::ReleaseAll();
        XMLFile::ClearPathInfo();
        Close();
        std::filesystem::remove_all(dir_);
    }

    std::string PicturePath(const std::string& name) const { return (dir_ / name).string(); }

    // A pixel value of the display's format for a colour.
    static int Pixel(COLORREF color)
    {
        return static_cast<int>(platform::MapRGB(DirectDraw::GetBackBuffer()->Format(),
                                                 static_cast<std::uint8_t>(color),
                                                 static_cast<std::uint8_t>(color >> 8),
                                                 static_cast<std::uint8_t>(color >> 16)));
    }

    std::filesystem::path dir_;
};

// Tiny 8 in the given style with the text.
inline FontInfo Tiny(std::string text, int style = 0)
{
    return FontInfo(std::move(text), "Tiny", style, 0xFFFFFF, 0, kSize, "eng");
}

} // namespace fonttest
