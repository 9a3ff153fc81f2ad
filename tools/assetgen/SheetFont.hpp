// Reads a glyph sheet the way the game does: widths measured from the
// lit columns, glyphs drawn at their offsets, line height size + 4. Used by
// the checks (do the game's texts fit?) and to draw the game's own lettering
// into pictures.
#pragma once

#include "Image.hpp"
#include "Mask.hpp"

#include <array>
#include <string_view>

class SheetFont {
public:
    SheetFont(const Image& sheet, int size);

    int Size() const { return size_; }
    int LineHeight() const { return size_ + 4; }
    int Width(char c) const;
    int TextWidth(std::string_view text) const;
    // Lit pixels of the text as the game renders it (width TextWidth, height LineHeight).
    Mask Render(std::string_view text) const;

private:
    const Image& sheet_;
    int size_;
    std::array<int, 256> widths_{};
};
