// Glyph sheets: characters 32 to 126 in cells of size x size stacked from
// the top, pure white ink on black, no anti-aliasing. The game measures a
// glyph as its rightmost lit column + 2 (columns 0..size-2 of rows
// 0..size-3) and draws some glyphs lower, so those are placed higher.
#pragma once

#include "FontFace.hpp"
#include "Image.hpp"

#include <string>

constexpr int kFirstChar = 32;
constexpr int kLastChar = 126;
constexpr int kCharCount = kLastChar - kFirstChar + 1;

// How many pixels below the line top the game draws the glyph of c.
int GlyphDrawOffset(char c);

struct SheetFace {
    std::string face;  // "Default"
    int size = 40;     // cell edge
    const FontFace* text = nullptr;
    int textSize = 0;  // FreeType pixel size
    int baseline = 0;  // baseline row in the cell of a glyph drawn at offset 0
    int maxLeft = 0;   // the glyph's left bearing is kept up to this many columns
    // Optional face for the digits and the colon (the clock's seven segments).
    const FontFace* digits = nullptr;
    int digitSize = 0;
    int digitBaseline = 0;
};

// Style 'u' is the plain face; 'a' underlines and 'd' thins the ink to a
// checkerboard, both inside the columns the plain glyph measures.
Image BuildSheet(const SheetFace& face, char style);

// The file name the game asks for: face + "_" + size + style + ".eng".
std::string SheetFileName(const SheetFace& face, char style);
