// Text drawing for the pictures.
#include "Lettering.hpp"

#include <cmath>

// Turns text into a coverage mask and paints it in layers from back to front: shadow, outline,
// then the filled body. DrawSheetText does the same without a shadow, and takes its fill from
// Tiled, anchored at the text's own corner so the pattern starts with the text.
int DrawText(Image& img, const FontFace& face, std::string_view text, int pixelSize, float x, int baseline,
             const TextStyle& style, Align align)
{
    // Dilated keeps the mask's size, so room for the outline is added first: a radius of 1.6 gives
    // 2 + 1 = 3 pixels.
    const int pad = static_cast<int>(std::ceil(style.outline)) + 1;
    TextLine line = face.Render(text, pixelSize, style.tracking);
    // Leaves out one column on either side of the mask; ox steps back by that column and the
    // padding.
    const int width = line.mask.Width() - 2;
    float left = x;
    if (align == Align::Center)
        left = x - width / 2.0f;
    else if (align == Align::Right)
        left = x - width;
    const int ox = static_cast<int>(std::lround(left)) - 1 - pad;
    const int oy = baseline - line.baseline - pad;
    const Mask body = line.mask.Padded(pad);
    if (style.shadowX != 0 || style.shadowY != 0) {
        const Mask shadow = style.outline > 0 ? body.Dilated(style.outline) : body;
        PaintMask(img, shadow, ox + style.shadowX, oy + style.shadowY, style.shadowColor);
    }
    if (style.outline > 0)
        PaintMask(img, body.Dilated(style.outline), ox, oy, style.outlineColor);
    PaintMask(img, body, ox, oy, style.fill);
    return width;
}

Shader Tiled(const Image& picture, int ox, int oy)
{
    // The picture is captured by reference and must outlive the shader.
    return [&picture, ox, oy](float x, float y) {
        const int w = picture.Width(), h = picture.Height();
        // The remainder of a negative number is negative, hence the second step: for w = 16, -3
        // becomes 13.
        const int px = ((static_cast<int>(std::floor(x)) - ox) % w + w) % w;
        const int py = ((static_cast<int>(std::floor(y)) - oy) % h + h) % h;
        return picture.At(px, py);
    };
}

int DrawSheetText(Image& img, const SheetFont& font, std::string_view text, int x, int y, const Image& fill,
                  float outline, Color outlineColor)
{
    const Mask ink = font.Render(text);
    if (outline > 0) {
        const int pad = static_cast<int>(std::ceil(outline)) + 1;
        PaintMask(img, ink.Padded(pad).Dilated(outline), x - pad, y - pad, outlineColor);
    }
    PaintMask(img, ink, x, y, Tiled(fill, x, y));
    return ink.Width();
}
