// Buttons and badges.
#include "UiDrawing.hpp"

#include "Draw.hpp"
#include "Lettering.hpp"
#include "Palette.hpp"

#include <algorithm>

using namespace palette;

// Both functions paint shapes back to front over one another, so each Fill covers or tints what
// lies below it. Button builds its frame first, then finds the caption size that fits the room
// left by corners and mark, centres caption and mark as one group, and draws them in reading
// order. DrawBadge paints into an image the caller owns, while Button returns a new one. In both,
// the flag changes colours and never the outer shape.
Image Button(const FontFace& bold, int width, int height, const std::string& caption, bool active, int maxText, int mark)
{
    Image img(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // Each inner layer is inset by one or two pixels and takes the same off this radius, which
    // keeps the corners concentric. Height 30 gives 9, height 16 gives 7.
    const float r = std::min(h / 2 - 1, 9.0f);
    if (active) {
        Fill(img, RoundRect(0, 0, w, h, r), Rgb(255, 240, 184));
        Fill(img, RoundRect(1, 1, w - 1, h - 1, r - 1),
             VerticalStops(1, h - 1, {{0, Rgb(255, 228, 120)}, {0.5f, Rgb(248, 170, 40)}, {1, Rgb(208, 104, 18)}}));
        Fill(img, RoundRect(2, 2, w - 2, h * 0.48f, r - 2), Rgb(255, 255, 255), 0.28f);
    } else {
        Fill(img, RoundRect(0, 0, w, h, r), kInk);
        Fill(img, RoundRect(1, 1, w - 1, h - 1, r - 1),
             VerticalStops(1, h - 1, {{0, Rgb(74, 84, 124)}, {1, Rgb(38, 44, 70)}}));
        Fill(img, Outline(RoundRect(1.5f, 1.5f, w - 1.5f, h - 1.5f, r - 1.5f), 1.0f), kSteel, 0.55f);
        Fill(img, RoundRect(2, 2, w - 2, h * 0.48f, r - 2), Rgb(255, 255, 255), 0.06f);
    }
    const float markSize = mark != 0 ? h * 0.22f : 0.0f;
    // At 120 x 30 with a mark, 120 - 18 - 21 leaves 81 pixels for the caption. The 10 below keeps
    // the width passed on positive on very narrow buttons.
    const int room = width - 2 * static_cast<int>(r) - (mark != 0 ? static_cast<int>(markSize * 2 + 8) : 0);
    const int size = bold.FitSize(caption, maxText, std::max(room, 10));
    // Centre the capitals: their height is about 0.73 of the size.
    const int baseline = static_cast<int>(h / 2 + size * 0.73f / 2 + 0.5f);
    const int textWidth = bold.Width(caption, size);
    const float total = textWidth + (mark != 0 ? markSize * 2 + 6 : 0);
    float x = (w - total) / 2;
    TextStyle style;
    if (active) {
        style.fill = Solid(Rgb(58, 30, 10));
        style.shadowX = 0;
        style.shadowY = 1;
        style.shadowColor = Rgb(255, 236, 170);
    } else {
        style.fill = Solid(kMist);
        style.shadowX = 1;
        style.shadowY = 1;
        style.shadowColor = kInk;
    }
    const Color markColor = active ? Rgb(58, 30, 10) : kMist;
    const float my = h / 2;
    // A left mark is drawn before the caption and moves x past itself; a right mark is placed
    // after the text and leaves x alone.
    if (mark < 0) {
        Fill(img, Polygon({{x + markSize * 2, my - markSize * 1.2f}, {x + markSize * 2, my + markSize * 1.2f}, {x, my}}), markColor);
        x += markSize * 2 + 6;
    }
    DrawText(img, bold, caption, size, x, baseline, style);
    if (mark > 0) {
        const float mx = x + textWidth + 6;
        Fill(img, Polygon({{mx, my - markSize * 1.2f}, {mx, my + markSize * 1.2f}, {mx + markSize * 2, my}}), markColor);
    }
    return img;
}

void DrawBadge(Image& img, float cx, float cy, float r, bool lit)
{
    Fill(img, Circle(cx, cy, r), kInk);
    Fill(img, Circle(cx, cy, r - 1), lit ? Linear(cx, cy - r, kGoldPale, cx, cy + r, kAmber)
                                         : Linear(cx, cy - r, kMist, cx, cy + r, kSteel));
    Fill(img, Circle(cx, cy, r - 3),
         Radial(cx - r * 0.3f, cy - r * 0.35f, r * 1.4f, lit ? Rgb(84, 96, 146) : Rgb(70, 80, 120), kNight));
}
