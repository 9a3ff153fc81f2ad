// Text in pictures: anti-aliased DejaVu lines with outline and shadow, and
// the game's own bitmap lettering filled with its gradient pictures.
#pragma once

#include "Draw.hpp"
#include "FontFace.hpp"
#include "SheetFont.hpp"

#include <string_view>

struct TextStyle {
    Shader fill = Solid(Rgb(255, 255, 255));
    float outline = 0.0f;  // outline radius in pixels, 0 for none
    Color outlineColor{};
    int shadowX = 0;  // shadow offset, 0/0 for none
    int shadowY = 0;
    Color shadowColor{};
    float tracking = 0.0f;
};

enum class Align { Left, Center, Right };

// Draws the text with its baseline at y; x is the left edge, the centre or
// the right edge. Returns the width drawn.
int DrawText(Image& img, const FontFace& face, std::string_view text, int pixelSize, float x, int baseline,
             const TextStyle& style, Align align = Align::Left);

// A shader that tiles a picture from the origin (ox, oy), as the game fills text.
Shader Tiled(const Image& picture, int ox, int oy);

// The game's lettering: the sheet font's text with its top-left at (x, y),
// ink filled with the fill picture tiled from (x, y), an optional outline.
int DrawSheetText(Image& img, const SheetFont& font, std::string_view text, int x, int y, const Image& fill,
                  float outline = 0.0f, Color outlineColor = Color{});
