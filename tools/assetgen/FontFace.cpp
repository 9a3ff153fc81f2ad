// FreeType rendering of text lines and one-bit glyphs.
#include "FontFace.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <stdexcept>

// Turns characters into ink through one FreeType library and one face, both held from construction
// to destruction. Render asks Width how wide its mask must be, and FitSize calls Width for one
// size after another, so the two pen loops have to stay in step. Each measuring or drawing call
// sets the pixel size on the shared face first; const methods therefore still change it, and calls
// on one object must not overlap between threads.
FontFace::FontFace(const std::string& path) : path_(path)
{
    if (FT_Init_FreeType(&library_) != 0)
        throw std::runtime_error("FreeType cannot start");
    if (FT_New_Face(library_, path.c_str(), 0, &face_) != 0) {
        // The destructor does not run when a constructor throws, so the library has to be released
        // here.
        FT_Done_FreeType(library_);
        throw std::runtime_error("cannot load font " + path);
    }
}

FontFace::~FontFace()
{
    // The face goes first, because closing the library also destroys the faces it still owns.
    FT_Done_Face(face_);
    FT_Done_FreeType(library_);
}

TextLine FontFace::Render(std::string_view text, int pixelSize, float tracking) const
{
    FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixelSize));
    // FreeType metrics count 64ths of a pixel. The descender is negative, and shifting before
    // negating rounds it outwards: -288 (4.5 pixels) gives 5 rows.
    const int ascent = static_cast<int>(face_->size->metrics.ascender >> 6);
    const int descent = static_cast<int>(-(face_->size->metrics.descender >> 6));
    const int width = Width(text, pixelSize, tracking);
    TextLine line{Mask(width + 2, ascent + descent + 2), ascent + 1, ascent + 1};
    float pen = 1.0f;
    FT_UInt previous = 0;
    for (const char ch : text) {
        const FT_UInt index = FT_Get_Char_Index(face_, static_cast<unsigned char>(ch));
        if (previous != 0 && FT_HAS_KERNING(face_)) {
            FT_Vector k;
            if (FT_Get_Kerning(face_, previous, index, FT_KERNING_DEFAULT, &k) == 0)
                pen += k.x / 64.0f;
        }
        previous = index;
        // A glyph that fails to load leaves no ink and does not move the pen.
        if (FT_Load_Glyph(face_, index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0)
            continue;
        const FT_GlyphSlot g = face_->glyph;
        const FT_Bitmap& bm = g->bitmap;
        const int ox = static_cast<int>(std::lround(pen)) + g->bitmap_left;
        const int oy = line.baseline - g->bitmap_top;
        for (unsigned r = 0; r < bm.rows; ++r)
            for (unsigned c = 0; c < bm.width; ++c) {
                const unsigned char v = bm.buffer[r * bm.pitch + c];
                if (v)
                    line.mask.Max(ox + static_cast<int>(c), oy + static_cast<int>(r), v / 255.0f);
            }
        pen += g->advance.x / 64.0f + tracking;
    }
    return line;
}

int FontFace::Width(std::string_view text, int pixelSize, float tracking) const
{
    FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixelSize));
    float pen = 0.0f;
    float right = 0.0f;
    FT_UInt previous = 0;
    for (const char ch : text) {
        const FT_UInt index = FT_Get_Char_Index(face_, static_cast<unsigned char>(ch));
        if (previous != 0 && FT_HAS_KERNING(face_)) {
            FT_Vector k;
            if (FT_Get_Kerning(face_, previous, index, FT_KERNING_DEFAULT, &k) == 0)
                pen += k.x / 64.0f;
        }
        previous = index;
        if (FT_Load_Glyph(face_, index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) != 0)
            continue;
        const FT_GlyphSlot g = face_->glyph;
        const float inkRight = std::lround(pen) + (g->metrics.horiBearingX + g->metrics.width) / 64.0f;
        right = std::max(right, inkRight);
        pen += g->advance.x / 64.0f + tracking;
    }
    // Ink can reach past the last advance, so the larger of the two counts; the tracking added
    // after the last glyph is taken off.
    return static_cast<int>(std::ceil(std::max(right, pen - tracking)));
}

int FontFace::FitSize(std::string_view text, int maxSize, int maxWidth, float tracking) const
{
    int size = maxSize;
    // The search ends at 6 even if the text is still too wide.
    while (size > 6 && Width(text, size, tracking) > maxWidth)
        --size;
    return size;
}

MonoGlyph FontFace::RenderMono(char c, int pixelSize) const
{
    FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixelSize));
    MonoGlyph glyph;
    const FT_UInt index = FT_Get_Char_Index(face_, static_cast<unsigned char>(c));
    // Index 0 means the font has no such character; the empty glyph returned has zero rows and
    // columns.
    if (index == 0 || FT_Load_Glyph(face_, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0)
        return glyph;
    const FT_GlyphSlot g = face_->glyph;
    if (g->bitmap.pixel_mode != FT_PIXEL_MODE_MONO && g->bitmap.width != 0)
        FT_Render_Glyph(g, FT_RENDER_MODE_MONO);
    const FT_Bitmap& bm = g->bitmap;
    glyph.left = g->bitmap_left;
    glyph.top = g->bitmap_top;
    glyph.width = static_cast<int>(bm.width);
    glyph.rows = static_cast<int>(bm.rows);
    glyph.bits.assign(static_cast<std::size_t>(glyph.width) * glyph.rows, 0);
    for (int r = 0; r < glyph.rows; ++r)
        for (int x = 0; x < glyph.width; ++x) {
            // Eight pixels share a byte, leftmost in the highest bit: x = 10 reads byte 1 shifted
            // right by 5.
            const unsigned char byte = bm.buffer[r * bm.pitch + x / 8];
            glyph.bits[static_cast<std::size_t>(r) * glyph.width + x] = (byte >> (7 - x % 8)) & 1;
        }
    return glyph;
}
