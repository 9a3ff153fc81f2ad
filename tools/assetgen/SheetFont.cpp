// The game's reading of a glyph sheet.
#include "SheetFont.hpp"

#include "FontSheets.hpp"

// Measures every glyph once from a sheet of size x size cells stacked in code order, then lays out
// and draws text from those widths. The sheet is kept by reference and must outlive this object.
// Codes without a cell keep width 0, apart from the space set below.
SheetFont::SheetFont(const Image& sheet, int size) : sheet_(sheet), size_(size)
{
    for (int code = kFirstChar + 1; code <= kLastChar; ++code) {
        const int top = (code - kFirstChar) * size;
        int width = size + 1;
        // Scans from the right for the last lit column: at size 20, column 9 gives width 11. A
        // blank cell keeps size + 1, which no lit column can produce.
        for (int x = size - 2; x >= 0 && width == size + 1; --x)
            for (int y = 0; y <= size - 3; ++y)
                if (sheet.IsSet(x, top + y)) {
                    width = x + 2;
                    break;
                }
        widths_[static_cast<unsigned char>(code)] = width;
    }
    widths_[' '] = size / 2 + 1;
}

int SheetFont::Width(char c) const
{
    return widths_[static_cast<unsigned char>(c)];
}

int SheetFont::TextWidth(std::string_view text) const
{
    int w = 0;
    for (const char c : text)
        w += Width(c);
    return w;
}

Mask SheetFont::Render(std::string_view text) const
{
    Mask out(TextWidth(text), LineHeight());
    int pen = 0;
    for (const char c : text) {
        const int code = static_cast<unsigned char>(c);
        const int w = Width(c);
        if (code > kFirstChar && code <= kLastChar) {
            const int top = (code - kFirstChar) * size_;
            const int dy = GlyphDrawOffset(c);
            // The game copies columns 0..w-2 and rows 0..size-2 of the cell.
            for (int y = 0; y <= size_ - 2; ++y)
                for (int x = 0; x <= w - 2 && x < size_; ++x)
                    if (sheet_.IsSet(x, top + y))
                        out.Max(pen + x, y + dy, 1.0f);
        }
        // The pen moves even when nothing was drawn, which is how a space takes up room.
        pen += w;
    }
    return out;
}
