// Rendering of the glyph sheets.
#include "FontSheets.hpp"

#include <algorithm>
#include <cstring>

int GlyphDrawOffset(char c)
{
    static const char kLow[] = "(),/;@[\\]_gjpqy{|}";
    if (c == '$' || c == ':')
        return 2;
    return std::strchr(kLow, c) != nullptr && c != '\0' ? 4 : 0;
}

std::string SheetFileName(const SheetFace& face, char style)
{
    return face.face + "_" + std::to_string(face.size) + style + ".eng";
}

namespace {

bool UsesDigitFace(const SheetFace& face, char c)
{
    return face.digits != nullptr && ((c >= '0' && c <= '9') || c == ':');
}

// The plain glyph of c drawn into the cell at rows [top, top + size).
void DrawPlain(Image& sheet, const SheetFace& face, char c, int top, int& rightmost)
{
    const bool digit = UsesDigitFace(face, c);
    const FontFace& font = digit ? *face.digits : *face.text;
    const MonoGlyph g = font.RenderMono(c, digit ? face.digitSize : face.textSize);
    const int baseline = (digit ? face.digitBaseline : face.baseline) - GlyphDrawOffset(c);
    const int left = std::clamp(g.left, 0, face.maxLeft);
    rightmost = -1;
    for (int r = 0; r < g.rows; ++r)
        for (int x = 0; x < g.width; ++x)
            if (g.Ink(x, r)) {
                const int cx = left + x;
                const int cy = baseline - g.top + r;
                // Ink outside the cell would bleed into the next glyph; the
                // checks report glyphs that do not fit.
                if (cx < 0 || cx >= face.size || cy < 0 || cy >= face.size)
                    continue;
                sheet.Set(cx, top + cy, Rgb(255, 255, 255));
                rightmost = std::max(rightmost, cx);
            }
}

} // namespace

Image BuildSheet(const SheetFace& face, char style)
{
    Image sheet(face.size, face.size * kCharCount);
    for (int code = kFirstChar + 1; code <= kLastChar; ++code) {
        const char c = static_cast<char>(code);
        const int top = (code - kFirstChar) * face.size;
        int rightmost = -1;
        DrawPlain(sheet, face, c, top, rightmost);
        if (style == 'a' && rightmost >= 0) {
            const int row = std::min(face.baseline - GlyphDrawOffset(c) + 2, face.size - 3);
            for (int x = 0; x <= rightmost; ++x)
                sheet.Set(x, top + row, Rgb(255, 255, 255));
        } else if (style == 'd') {
            // Keep the rightmost column lit so the measured width stays.
            for (int y = 0; y < face.size; ++y)
                for (int x = 0; x < rightmost; ++x)
                    if (((x + y) & 1) != 0 && sheet.IsSet(x, top + y))
                        sheet.Unset(x, top + y);
        }
    }
    return sheet;
}
