// The menu screens' pictures: the title, the list-item icons (40 x 40), the
// volume bar's speakers, the big buttons (170 x 40), the high-score caption
// and the frame of the name entry.
#include "ArtKit.hpp"
#include "Draw.hpp"
#include "Folders.hpp"
#include "Lettering.hpp"
#include "Palette.hpp"
#include "UiDrawing.hpp"

#include <cmath>
#include <string>

using namespace palette;

namespace {

// Draws the menu pictures from simple shapes laid over one another, so the order of the fills
// decides what stays visible. The helpers start from an empty image, leave the background unset
// and return the finished picture. MakeMenus calls them and stores the results under their file
// names, passing on the kit's bold face where there is lettering. Picture sizes are fixed here and
// listed again in the inventory, so both must change together.
constexpr float kPi = 3.14159265f;

Image Title(const FontFace& bold)
{
    Image img(400, 120);
    // "QUORVAN" on a row of number-block tiles.
    const std::string top = "QUORVAN";
    const int tile = 42, gap = 4;
    // Seven tiles and six gaps take 7 * 42 + 6 * 4 = 318 pixels, so the row starts at (400 - 318)
    // / 2 = 41.
    const int rowWidth = static_cast<int>(top.size()) * tile + (static_cast<int>(top.size()) - 1) * gap;
    const int x0 = (400 - rowWidth) / 2;
    // One entry per letter of the word; the loop indexes both with i, so a longer word needs more
    // colours.
    const int colours[7] = {1, 2, 3, 4, 6, 7, 9};
    for (std::size_t i = 0; i < top.size(); ++i) {
        const float x = static_cast<float>(x0 + static_cast<int>(i) * (tile + gap));
        const float y = 4;
        const Color c = NumberColor(colours[i]);
        Fill(img, RoundRect(x, y, x + tile, y + tile, 6), Scale(c, 0.40f));
        Fill(img, RoundRect(x + 1, y + 1, x + tile - 1, y + tile - 1, 5), Scale(c, 0.66f));
        // Ends two pixels short of the darker layer at the right and bottom. That strip stays
        // dark, while the light one shows at the left and top once the face covers the middle,
        // giving a raised tile.
        Fill(img, RoundRect(x + 1, y + 1, x + tile - 3, y + tile - 3, 5), Lighten(c, 0.42f));
        Fill(img, RoundRect(x + 3, y + 3, x + tile - 3, y + tile - 3, 4),
             VerticalStops(y + 3, y + tile - 3, {{0, Lighten(c, 0.22f)}, {0.5f, c}, {1, Scale(c, 0.84f)}}));
        Fill(img, Ellipse(x + tile / 2.0f, y + 12, tile * 0.36f, 6), Lighten(c, 0.5f), 0.22f);
        TextStyle letter;
        letter.fill = VerticalStops(y + 10, y + 36, {{0, Rgb(255, 255, 255)}, {1, Lighten(c, 0.7f)}});
        letter.outline = 1.6f;
        letter.outlineColor = Scale(c, 0.3f);
        letter.shadowX = 1;
        letter.shadowY = 2;
        letter.shadowColor = Scale(c, 0.42f);
        // Letters are drawn one at a time, so that each is centred on its own tile whatever its
        // width.
        DrawText(img, bold, std::string(1, top[i]), 30, x + tile / 2.0f, static_cast<int>(y) + 33, letter, Align::Center);
    }
    // "TESSALINE" in gold below.
    TextStyle gold;
    // The gradient ends at 104, the baseline passed to DrawText below; moving the text means
    // moving both stops.
    gold.fill = VerticalStops(66, 104, {{0, kGoldPale}, {0.45f, kGold}, {0.6f, kAmber}, {1, Rgb(255, 214, 110)}});
    gold.outline = 2.4f;
    gold.outlineColor = Rgb(60, 28, 12);
    gold.shadowX = 2;
    gold.shadowY = 3;
    gold.shadowColor = kInk;
    gold.tracking = 4;
    const int w = DrawText(img, bold, "TESSALINE", 44, 200, 104, gold, Align::Center);
    // Small gold rules on either side of the second word.
    const float left = 200 - w / 2.0f - 14, right = 200 + w / 2.0f + 14;
    for (const float sx : {left, right}) {
        // dir points away from the word, so one body draws both sides. For a word 300 wide the
        // left rule runs from x = 36 to 14, and its diamond from 14 to 6.
        const float dir = sx < 200 ? -1.0f : 1.0f;
        // The wider dark stroke goes first and shows as an edge around the gold one.
        Fill(img, Segment({sx, 88}, {sx + dir * 22, 88}, 2.2f), Rgb(60, 28, 12));
        Fill(img, Segment({sx, 88}, {sx + dir * 22, 88}, 1.1f), kGold);
        Fill(img, Polygon({{sx + dir * 26, 84}, {sx + dir * 30, 88}, {sx + dir * 26, 92}, {sx + dir * 22, 88}}), kGold);
    }
    return img;
}

enum class Icon { Speaker, Volume, Check, FullScreen, ResolutionDim, ResolutionLit, Key };

// Six corners placed around (cx, cy) and scaled by s: a small box at the left that opens into a
// cone. At s = 1 it spans cx - 7 to cx + 2.5 and is 16 high.
void Speaker(Image& img, float cx, float cy, float s, Color c)
{
    Fill(img, Polygon({{cx - 7 * s, cy - 3.5f * s}, {cx - 3 * s, cy - 3.5f * s}, {cx + 2.5f * s, cy - 8 * s},
                       {cx + 2.5f * s, cy + 8 * s}, {cx - 3 * s, cy + 3.5f * s}, {cx - 7 * s, cy + 3.5f * s}}),
         c);
}

Image MenuIcon(Icon icon)
{
    Image img(40, 40);
    // ResolutionDim is the only icon drawn unlit; this picks both the badge and the ink.
    const bool lit = icon != Icon::ResolutionDim;
    DrawBadge(img, 20, 20, 19, lit);
    const Color ink = lit ? kGoldPale : kMist;
    switch (icon) {
    case Icon::Speaker:
        Speaker(img, 17, 20, 1.0f, ink);
        for (int i = 0; i < 2; ++i) {
            const float r = 5.0f + i * 4.0f;
            // The rings, of radius 5 and 9, are centred on the speaker's right edge at 17 + 2.5 =
            // 19.5. The rectangle keeps just the part from x = 21.5 on, leaving sound waves to the
            // right.
            Fill(img, Intersect(Outline(Circle(19.5f, 20, r), 1.8f), RoundRect(21.5f, 8, 34, 32, 0)), ink);
        }
        break;
    case Icon::Volume:
        for (int i = 0; i < 4; ++i) {
            const float x = 10.5f + i * 5.5f;
            // Bars of height 5, 9, 13 and 17 stand on the same bottom line, y = 29. The last one
            // is in steel, so the level reads as three of four.
            const float hgt = 5 + i * 4.0f;
            Fill(img, RoundRect(x, 29 - hgt, x + 3.8f, 29, 1), i < 3 ? ink : kSteel);
        }
        break;
    case Icon::Check:
        Fill(img, Segment({12, 20.5f}, {17.5f, 26.5f}, 3.0f), Rgb(150, 240, 110));
        Fill(img, Segment({17.5f, 26.5f}, {28.5f, 12.5f}, 3.0f), Rgb(150, 240, 110));
        break;
    case Icon::FullScreen:
    case Icon::ResolutionDim:
    case Icon::ResolutionLit:
        Fill(img, RoundRect(9, 11, 31, 26, 1.5f), ink);
        // The dark screen lies 1.5 pixels inside the ink rectangle, which leaves a frame. Arrows
        // and grid are drawn on top, so this must come before them.
        Fill(img, RoundRect(10.5f, 12.5f, 29.5f, 24.5f, 1), kNight);
        Fill(img, RoundRect(17.5f, 26, 22.5f, 29, 0), ink);
        Fill(img, RoundRect(14, 29, 26, 31, 1), ink);
        if (icon == Icon::FullScreen) {
            // Four arrows out to the corners of the screen.
            for (int i = 0; i < 4; ++i) {
                // i walks the corners: 0 top left, 1 top right, 2 bottom left, 3 bottom right. For
                // i = 0 the arrow's corner is at (12, 13.5), with its sides running back towards
                // the middle.
                const float sx = (i % 2) ? 1.0f : -1.0f, sy = (i < 2) ? -1.0f : 1.0f;
                const float tx = 20 + sx * 8, ty = 18.5f + sy * 5;
                Fill(img, Polygon({{tx, ty}, {tx - sx * 4, ty}, {tx, ty - sy * 3.2f}}), Rgb(120, 200, 255));
            }
        } else {
            const Color grid = icon == Icon::ResolutionLit ? Rgb(120, 210, 255) : kSteel;
            // The screen is 19 wide, so quarters of 4.75 put the lines at 15.25, 20 and 24.75. The
            // two rows below split its height of 12 into thirds.
            for (int i = 1; i < 4; ++i)
                Fill(img, RoundRect(10.5f + i * 4.75f - 0.4f, 12.5f, 10.5f + i * 4.75f + 0.4f, 24.5f, 0), grid);
            for (int j = 1; j < 3; ++j)
                Fill(img, RoundRect(10.5f, 12.5f + j * 4 - 0.4f, 29.5f, 12.5f + j * 4 + 0.4f, 0), grid);
        }
        break;
    case Icon::Key:
        Fill(img, RoundRect(9, 10, 31, 31, 4), kInk);
        Fill(img, RoundRect(10, 11, 30, 30, 3.5f), Linear(10, 11, kFrost, 30, 30, kSteel));
        Fill(img, RoundRect(12.5f, 12.5f, 27.5f, 26, 2.5f), Linear(12, 12, Rgb(250, 252, 255), 28, 26, kMist));
        Fill(img, Polygon({{20, 14.5f}, {24.5f, 20.5f}, {21.8f, 20.5f}, {21.8f, 24}, {18.2f, 24}, {18.2f, 20.5f}, {15.5f, 20.5f}}),
             kSlate);
        break;
    }
    return img;
}

Image SmallSpeaker(bool plus)
{
    Image img(20, 30);
    const float s = plus ? 1.0f : 0.72f;
    const float cx = 7.5f, cy = 15;
    // The same outline as Speaker, kept as a list because it is filled twice: grown in ink as a
    // rim, then at its true size.
    const std::vector<Point> body = {{cx - 7 * s, cy - 3.5f * s}, {cx - 3 * s, cy - 3.5f * s}, {cx + 2.5f * s, cy - 8 * s},
                                     {cx + 2.5f * s, cy + 8 * s}, {cx - 3 * s, cy + 3.5f * s}, {cx - 7 * s, cy + 3.5f * s}};
    Fill(img, Grow(Polygon(body), 1.2f), kInk);
    Fill(img, Polygon(body), Linear(0, cy - 8, kGoldPale, 0, cy + 8, kAmber));
    // Its sign: minus or plus.
    const float sx = 15.5f;
    // Both dark strokes come before the pale ones; otherwise the upright's dark edge would cut
    // across the pale bar where they cross.
    Fill(img, Segment({sx - 3.2f, cy}, {sx + 3.2f, cy}, 2.2f), kInk);
    if (plus)
        Fill(img, Segment({sx, cy - 3.2f}, {sx, cy + 3.2f}, 2.2f), kInk);
    Fill(img, Segment({sx - 3.0f, cy}, {sx + 3.0f, cy}, 1.1f), kGoldPale);
    if (plus)
        Fill(img, Segment({sx, cy - 3.0f}, {sx, cy + 3.0f}, 1.1f), kGoldPale);
    return img;
}

Image HighScores(const FontFace& bold)
{
    Image img(270, 44);
    TextStyle gold;
    gold.fill = VerticalStops(10, 36, {{0, kGoldPale}, {0.45f, kGold}, {0.65f, kAmber}, {1, Rgb(255, 214, 110)}});
    gold.outline = 2.0f;
    gold.outlineColor = Rgb(60, 28, 12);
    gold.shadowX = 1;
    gold.shadowY = 2;
    gold.shadowColor = kInk;
    gold.tracking = 1.5f;
    // FitSize gets the same 1.5 as gold.tracking, so keep the two equal. At a width of 206 the
    // stars are centred on 16 and 254, and their radius of 9 keeps them inside the 270 pixels.
    const int w = DrawText(img, bold, "HIGH SCORES", bold.FitSize("HIGH SCORES", 30, 206, 1.5f), 135, 34, gold, Align::Center);
    for (const float sx : {135 - w / 2.0f - 16, 135 + w / 2.0f + 16}) {
        std::vector<Point> star;
        for (int i = 0; i < 10; ++i) {
            // Ten corners, 36 degrees apart, starting straight up because y grows downwards. Even
            // ones lie at radius 9 and odd ones at 3.8, which makes five points.
            const float a = -kPi / 2 + i * kPi / 5;
            const float r = (i % 2 == 0) ? 9.0f : 3.8f;
            star.push_back({sx + std::cos(a) * r, 22 + std::sin(a) * r});
        }
        Fill(img, Grow(Polygon(star), 1.4f), Rgb(60, 28, 12));
        Fill(img, Polygon(star), Linear(sx, 13, kGoldPale, sx, 31, kAmber));
    }
    return img;
}

Image RegisterFrame()
{
    Image img(380, 64);
    // The rectangles shrink by one to three pixels a step, so each leaves a thin border of the one
    // beneath: ink, a light rim, steel, ink again, then the dark field.
    Fill(img, RoundRect(0, 0, 380, 64, 10), kInk);
    Fill(img, RoundRect(1, 1, 379, 63, 9), Linear(0, 0, kMist, 0, 64, kSlate));
    Fill(img, RoundRect(3, 3, 377, 61, 8), Linear(0, 3, kSteel, 0, 61, kDeep));
    Fill(img, RoundRect(6, 6, 374, 58, 6), kInk);
    Fill(img, RoundRect(7, 7, 373, 57, 5), VerticalStops(7, 57, {{0, Rgb(22, 26, 44)}, {1, Rgb(36, 42, 68)}}));
    // A faint inner shadow under the top edge.
    Fill(img, RoundRect(7, 7, 373, 11, 3), kNight, 0.8f);
    return img;
}

} // namespace

void MakeMenus(ArtKit& kit)
{
    const std::string& p = folders::kPicture;
    kit.Keep(p + "title.bmp", Title(kit.bold));
    kit.Keep(p + "sound_active.bmp", MenuIcon(Icon::Speaker));
    kit.Keep(p + "volume_unactive.bmp", MenuIcon(Icon::Volume));
    kit.Keep(p + "apply.bmp", MenuIcon(Icon::Check));
    kit.Keep(p + "fullscreen_active.bmp", MenuIcon(Icon::FullScreen));
    kit.Keep(p + "resolution_unactive.bmp", MenuIcon(Icon::ResolutionDim));
    kit.Keep(p + "resolution_active.bmp", MenuIcon(Icon::ResolutionLit));
    kit.Keep(p + "keys.bmp", MenuIcon(Icon::Key));
    kit.Keep(p + "sound_min.bmp", SmallSpeaker(false));
    kit.Keep(p + "sound_max.bmp", SmallSpeaker(true));
    struct Big {
        const char* name;
        const char* caption;
    };
    // File name and caption are separate because they can differ: loadlevel carries the word LOAD.
    for (const Big& b : {Big{"apply", "APPLY"}, Big{"back", "BACK"}, Big{"loadlevel", "LOAD"}, Big{"accept", "ACCEPT"}}) {
        kit.Keep(p + b.name + "_unactive.bmp", Button(kit.bold, 170, 40, b.caption, false, 20));
        kit.Keep(p + b.name + "_active.bmp", Button(kit.bold, 170, 40, b.caption, true, 20));
    }
    kit.Keep(p + "high_scores.bmp", HighScores(kit.bold));
    kit.Keep(p + "register_edit.bmp", RegisterFrame());
}
