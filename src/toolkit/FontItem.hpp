// One loaded bitmap font: the glyph sheets of its three styles and the width
// and vertical offset of every glyph, measured once when the font is loaded.
// It renders and measures the text of the FontInfo it is bound to.
//
// Sheets hold square cells of size x size pixels, one under the other, for
// the characters 32 to 126 in order; ink is any non-black pixel. Any other
// byte has width 0 and no glyph.
#pragma once

#include "shell/DirectDrawSurface.hpp"
#include "toolkit/FontInfo.hpp"

#include <array>
#include <memory>

class FontItem {
public:
    static constexpr int kFirstChar = 32;
    static constexpr int kLastChar = 126;
    static constexpr int kStyleCount = 3;
    // The ink value before any lit pixel was measured.
    static constexpr COLORREF kDefaultInk = 0x00FFFFFF;

    // Bound to the font, no sheets loaded, every width and offset 0.
    explicit FontItem(FontInfo* font);
    FontItem(const FontItem&) = delete;
    FontItem& operator=(const FontItem&) = delete;
    virtual ~FontItem();

    // The texts rendered and measured are those of the bound font, in its
    // style. The item does not own the font.
    void Bind(FontInfo* font) { font_ = font; }
    FontInfo* GetFontInfo() const { return font_; }

    // Loads the three sheets of the bound font through the picture cache
    // (a sheet that cannot be loaded stays null), then measures the glyphs
    // on the sheet of the font's style.
    void Load();
    // Load when bound, else nothing.
    virtual void Reload();
    void MeasureGlyphs();

    // The text of the bound font, white on black, sum of the widths by the
    // line height; null for an empty text or when a glyph cannot be drawn.
    std::unique_ptr<DirectDrawSurface> RenderText() const;
    int TextWidth() const;
    // The character boundary nearest to x: returns its pixel position and
    // stores the number of characters before it in index.
    int IndexAtX(int x, int& index) const;

    // The character's whole cell, or cut to the character's width; null for
    // a character outside 32 to 126, a style other than 0 to 2, no bound
    // font or a missing cell.
    std::unique_ptr<DirectDrawSurface> GetGlyphCell(int character) const;
    std::unique_ptr<DirectDrawSurface> GetGlyphSurface(int character) const;
    // A new width x height surface holding the sheet's rectangle at (x, y)
    // less its last column and row, which stay black; null when it cannot
    // be made or the rectangle does not lie on the sheet.
    static std::unique_ptr<DirectDrawSurface> CutCell(DirectDrawSurface* sheet, int x, int y, int width, int height);

    // The value of the last lit pixel the measurement met.
    COLORREF GetLastPixel() const { return ink_; }
    int GetGlyphWidth(unsigned char character) const { return widths_[character]; }
    int GetGlyphOffset(unsigned char character) const { return offsets_[character]; }
    // The sheet of the style; null when not loaded or out of range.
    DirectDrawSurface* GetSheet(int style) const;

private:
    std::unique_ptr<DirectDrawSurface> GlyphOfWidth(int character, int width) const;

    FontInfo* font_;
    // The picture cache shares them; holding them keeps them alive.
    std::array<std::shared_ptr<DirectDrawSurface>, kStyleCount> sheets_;
    std::array<int, 256> widths_{};
    std::array<int, 256> offsets_{};
    COLORREF ink_ = kDefaultInk;
};
