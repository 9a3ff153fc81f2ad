// One TrueType face loaded through FreeType: anti-aliased text lines for
// the pictures, and one-bit glyphs for the font sheets.
#pragma once

#include "Mask.hpp"

#include <string>
#include <string_view>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;

// A line of text: its coverage and where its baseline lies in the mask.
struct TextLine {
    Mask mask;
    int baseline = 0;  // row of the baseline in the mask
    int ascent = 0;    // rows above the baseline
};

// One glyph rendered without anti-aliasing.
struct MonoGlyph {
    int left = 0;   // column of the bitmap's first column relative to the pen
    int top = 0;    // rows of the bitmap above the baseline
    int width = 0;
    int rows = 0;
    std::vector<unsigned char> bits;  // width x rows, 1 = ink
    bool Ink(int x, int y) const { return bits[static_cast<std::size_t>(y) * width + x] != 0; }
};

class FontFace {
public:
    explicit FontFace(const std::string& path);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& Path() const { return path_; }

    // The text at the given pixel size; extra spacing added after every glyph.
    TextLine Render(std::string_view text, int pixelSize, float tracking = 0.0f) const;
    int Width(std::string_view text, int pixelSize, float tracking = 0.0f) const;
    // Largest size from maxSize down at which the text fits maxWidth.
    int FitSize(std::string_view text, int maxSize, int maxWidth, float tracking = 0.0f) const;

    MonoGlyph RenderMono(char c, int pixelSize) const;

private:
    std::string path_;
    FT_LibraryRec_* library_ = nullptr;
    FT_FaceRec_* face_ = nullptr;
};
