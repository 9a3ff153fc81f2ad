// Number tiles, iron plates, the bomb, the teleport pads and the cursor.
#include "BlockDrawing.hpp"

#include "Draw.hpp"
#include "Lettering.hpp"
#include "Noise.hpp"
#include "Palette.hpp"

#include <cmath>
#include <string>

using namespace palette;

namespace {

// A raised bevelled square: dark rim, light upper-left edge, shaded
// lower-right edge, and the face given by the shader.
void Bevel(Image& img, float x0, float y0, float x1, float y1, float r, Color base, const Shader& face,
           float depth = 1.5f)
{
    // The four shapes are painted over one another, and what stays visible of the lower ones forms
    // the bevel. The light layer stops depth short at the lower right, which leaves the shade
    // showing there. The face starts depth further in, which leaves the light at the upper left.
    // With a square from 1 to 31 and depth 1.5, the face runs from 3.5 to 28.5.
    Fill(img, RoundRect(x0, y0, x1, y1, r), Scale(base, 0.40f));
    Fill(img, RoundRect(x0 + 1, y0 + 1, x1 - 1, y1 - 1, r - 1), Scale(base, 0.66f));
    Fill(img, RoundRect(x0 + 1, y0 + 1, x1 - 1 - depth, y1 - 1 - depth, r - 1), Lighten(base, 0.42f));
    Fill(img, RoundRect(x0 + 1 + depth, y0 + 1 + depth, x1 - 1 - depth, y1 - 1 - depth, r - 1.5f), face);
}

// The dark disc lies a little to the lower right and is painted first, so that it shows as a
// shadow beside the head. The gradient's centre is moved to the upper left, matching the light on
// the bevels.
void Rivet(Image& img, float cx, float cy, Color base)
{
    Fill(img, Circle(cx + 0.6f, cy + 0.7f, 2.3f), Scale(base, 0.42f));
    Fill(img, Circle(cx, cy, 2.1f), Radial(cx - 0.8f, cy - 0.8f, 2.8f, Lighten(base, 0.7f), Scale(base, 0.75f)));
}

// Red heat by brightness: dark parts glow deep red, light parts yellow.
Color HeatColor(float luma)
{
    // Brightness of 200 or more gives the full yellow. A luma of 50 gives t = 0.25, which is
    // halfway from deep red to orange.
    const float t = std::clamp(luma / 200.0f, 0.0f, 1.0f);
    if (t < 0.5f)
        return Mix(Rgb(120, 20, 16), Rgb(236, 84, 24), t * 2);
    return Mix(Rgb(236, 84, 24), Rgb(255, 214, 120), (t - 0.5f) * 2);
}

} // namespace

Image NumberTile(const FontFace& bold, int number, int look)
{
    Image img(32, 32);
    // The look changes the colour before the face, gloss, outline and shadow are derived from it,
    // so a new look needs its tint set here.
    Color c = NumberColor(number);
    if (look == 1)
        c = Lighten(c, 0.10f);
    else if (look == 2)
        c = Lighten(c, 0.20f);
    else if (look == 3)
        c = Scale(Desaturate(c, 0.5f), 0.80f);
    const Shader face = VerticalStops(3, 29, {{0, Lighten(c, 0.22f)}, {0.5f, c}, {1, Scale(c, 0.84f)}});
    // The corner radius of 4.5 leaves pixel (1, 1) undrawn: its centre is about 5.7 from the
    // corner arc's centre. CheckPicture demands that this pixel is black in the plain look.
    Bevel(img, 1, 1, 31, 31, 4.5f, c, face);
    // A soft gloss over the upper half.
    Fill(img, Ellipse(16, 9, 11, 5), Lighten(c, 0.5f), 0.22f);
    // Striped before the digit is drawn, so the digit keeps its full brightness. The stripes are
    // three diagonals wide: x + y of 12 to 14 is darkened, 15 to 17 is not. The limits 4 and 27
    // spare the bevel.
    if (look == 3) {
        // Busy: diagonal stripes across the face.
        Modulate(img, [](int x, int y) { return (x >= 4 && x <= 27 && y >= 4 && y <= 27 && ((x + y) / 3) % 2 == 0) ? 0.84f : 1.0f; });
    }

    TextStyle digit;
    digit.fill = VerticalStops(8, 25, {{0, Rgb(255, 255, 255)}, {1, Lighten(c, 0.72f)}});
    digit.outline = 1.3f;
    digit.outlineColor = Scale(c, 0.30f);
    digit.shadowX = 1;
    digit.shadowY = 1;
    digit.shadowColor = Scale(c, 0.42f);
    // Replaces the tinted fill set above; the outline and the shadow keep the block's own colour.
    if (look == 2)
        digit.fill = VerticalStops(8, 25, {{0, Rgb(255, 252, 224)}, {1, kGoldPale}});
    DrawText(img, bold, std::to_string(number), 24, 16, 25, digit, Align::Center);

    // The frames come after the digit and the face, since they have to lie on top.
    if (look == 1) {
        DrawCursor(img, 0, 0);
    } else if (look == 2) {
        // Grabbed: a heavy gold frame with bright corners.
        Fill(img, Outline(RoundRect(1, 1, 31, 31, 4.5f), 2.6f), kGold);
        Fill(img, Outline(RoundRect(2.6f, 2.6f, 29.4f, 29.4f, 3), 0.8f), Scale(kUmber, 1.0f));
        for (const Point p : {Point{2.5f, 2.5f}, Point{29.5f, 2.5f}, Point{2.5f, 29.5f}, Point{29.5f, 29.5f}})
            Fill(img, Circle(p.x, p.y, 1.4f), kGoldPale);
    } else if (look == 3) {
        // Busy: a dashed light frame.
        Image ring(32, 32);
        // The ring is drawn on a picture of its own because the dashes are cut while copying: of
        // every eight diagonals, those with (x + y) % 8 from 0 to 4 are taken and 5 to 7 leave the
        // tile showing.
        Fill(ring, Outline(RoundRect(1, 1, 31, 31, 4.5f), 2.0f), kFrost);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                if (ring.IsSet(x, y) && ((x + y) % 8) < 5)
                    img.Set(x, y, ring.At(x, y));
    }
    return img;
}

void DrawFloor(Image& img, int x, int y)
{
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    // The radius is 0 so that the corners are covered too. CheckFloor reports floor pixels that
    // turn black at 16 bits; the darkest colour used here, (11, 12, 20), still keeps 8, 12 and 16.
    Fill(img, RoundRect(fx, fy, fx + 32, fy + 32, 0),
         VerticalStops(fy, fy + 32, {{0, Rgb(16, 18, 30)}, {1, Rgb(26, 29, 46)}}));
    // A groove along the edges: dark above and to the left, a faint light
    // edge below and to the right, so that the tiles read as a grid.
    for (int i = 0; i < 32; ++i) {
        // The order settles the shared corners. The first pass puts the light colour on the upper
        // right and lower left, the last pass overwrites both with the dark one, and the lower
        // right ends light.
        img.Set(x + i, y, Rgb(11, 12, 20));
        img.Set(x, y + i, Rgb(11, 12, 20));
        img.Set(x + i, y + 31, Rgb(40, 45, 70));
        img.Set(x + 31, y + i, Rgb(40, 45, 70));
    }
}

// This frame is also the whole picture of the active empty cell, where CheckFloor accepts drawn
// pixels only within 4 pixels of the edges. A thicker frame or brackets further in would fail that
// check.
void DrawCursor(Image& img, int x, int y)
{
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    Fill(img, Outline(RoundRect(fx + 1, fy + 1, fx + 31, fy + 31, 4.5f), 2.0f), kFrost);
    // Heavier white corner brackets.
    const float l = 8.0f;
    // The order matters: even indexes are the left corners and the first two are the upper ones,
    // from which the signs below point both arms inwards. For a cell at 0, 0, index 1 is (31, 1),
    // and its arms run left to x = 23 and down to y = 9.
    const Point corners[4] = {{fx + 1, fy + 1}, {fx + 31, fy + 1}, {fx + 1, fy + 31}, {fx + 31, fy + 31}};
    for (int i = 0; i < 4; ++i) {
        const Point c = corners[i];
        const float sx = (i % 2 == 0) ? 1.0f : -1.0f;
        const float sy = (i < 2) ? 1.0f : -1.0f;
        Fill(img, Segment({c.x + sx * 1.2f, c.y + sy * 1.2f}, {c.x + sx * l, c.y + sy * 1.2f}, 1.3f), Rgb(255, 255, 255));
        Fill(img, Segment({c.x + sx * 1.2f, c.y + sy * 1.2f}, {c.x + sx * 1.2f, c.y + sy * l}, 1.3f), Rgb(255, 255, 255));
    }
}

void DrawIronPlate(Image& img, int x, int y, int type, float heat)
{
    // The plate is built on a picture of its own, so that the modulation and the heat change its
    // pixels alone and not what img already holds below.
    Image plate(32, 32);
    const Color bases[3] = {Rgb(134, 144, 166), Rgb(96, 104, 126), Rgb(150, 158, 178)};
    // A type outside 0 to 2 takes the nearest base colour, and its pattern is the tread of the
    // last branch.
    const Color base = bases[std::clamp(type, 0, 2)];
    const Shader face = VerticalStops(2, 30, {{0, Lighten(base, 0.12f)}, {1, Scale(base, 0.86f)}});
    Bevel(plate, 0, 0, 32, 32, 2.0f, base, face, 1.0f);
    if (type == 0) {
        // Brushed steel: fine horizontal streaks.
        Modulate(plate, [](int px, int py) {
            if (px < 3 || px > 28 || py < 3 || py > 28)
                return 1.0f;
            // The noise runs over one unit across the plate but four units down it, which
            // stretches it into horizontal streaks. The test above keeps the bevel free of them.
            return 0.93f + 0.12f * PeriodicNoise(px / 32.0f, py / 8.0f, 4, 11u);
        });
    } else if (type == 1) {
        // Gunmetal with raised cross braces and a centre boss.
        for (const auto& seg : {std::pair{Point{5, 5}, Point{27, 27}}, std::pair{Point{27, 5}, Point{5, 27}}}) {
            // The shadow goes first, moved to the lower right. The second brace's shadow therefore
            // falls across the first brace.
            Fill(plate, Segment({seg.first.x + 0.8f, seg.first.y + 0.9f}, {seg.second.x + 0.8f, seg.second.y + 0.9f}, 2.0f),
                 Scale(base, 0.52f));
            Fill(plate, Segment(seg.first, seg.second, 1.8f), Lighten(base, 0.22f));
        }
        Fill(plate, Circle(16.6f, 16.7f, 4.2f), Scale(base, 0.5f));
        Fill(plate, Circle(16, 16, 4.0f), Radial(14.5f, 14.5f, 5.5f, Lighten(base, 0.55f), Scale(base, 0.9f)));
    } else {
        // Tread plate: staggered raised diamonds.
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 5; ++col) {
                // Odd rows shift by 2.4, half the spacing of 4.8. Their last diamond would be
                // centred at 6.5 + 19.2 + 2.4 = 28.1, beyond 27, and is skipped.
                const float cx = 6.5f + col * 4.8f + (row % 2 ? 2.4f : 0.0f);
                const float cy = 6.5f + row * 4.8f;
                // The first and last diamonds of the outer rows are left out as well, which makes
                // room for the corner rivets.
                if (cx > 27 || (row == 0 && (col == 0 || col == 4)) || (row == 4 && (col == 0 || col >= 4)))
                    continue;
                auto diamond = [](float dx, float dy, float s) {
                    return Polygon({{dx, dy - s}, {dx + s * 0.6f, dy}, {dx, dy + s}, {dx - s * 0.6f, dy}});
                };
                Fill(plate, diamond(cx + 0.6f, cy + 0.6f, 1.9f), Scale(base, 0.55f));
                Fill(plate, diamond(cx, cy, 1.9f), Lighten(base, 0.35f));
            }
    }
    // Riveted after the pattern, so that the heads lie above braces and streaks, but before the
    // heat, so that they glow too.
    for (const Point p : {Point{5.5f, 5.5f}, Point{26.5f, 5.5f}, Point{5.5f, 26.5f}, Point{26.5f, 26.5f}})
        Rivet(plate, p.x, p.y, base);
    if (heat > 0.0f)
        for (int py = 0; py < 32; ++py)
            for (int px = 0; px < 32; ++px)
                if (plate.IsSet(px, py)) {
                    const Color c = plate.At(px, py);
                    // Heat both brightens the pixel and raises the share of the glow. At 0.5 the
                    // luma is unchanged and the share is 45 percent; at 1 the luma grows by 1.3
                    // and a tenth of the metal's colour remains.
                    plate.Set(px, py, Mix(c, HeatColor(Luma(c) * (0.7f + 0.6f * heat)), std::min(1.0f, heat * 0.9f)));
                }
    Blit(img, plate, x, y);
}

Image IronSprite(int type, bool active)
{
    Image img(32, 32);
    // A heat of 0 skips the recolouring, so this is the cold plate.
    DrawIronPlate(img, 0, 0, type, 0.0f);
    if (active)
        DrawCursor(img, 0, 0);
    return img;
}

Image BombSprite(bool active)
{
    Image img(32, 32);
    const float cx = 14.0f, cy = 19.0f, r = 11.5f;
    // The body.
    Fill(img, Circle(cx, cy, r + 1.0f), kInk);
    Fill(img, Circle(cx, cy, r), Radial(cx - 4.5f, cy - 5, r * 1.7f, Rgb(122, 132, 172), Rgb(30, 34, 54)));
    // The circle cut away is moved to the upper left, so what remains is a crescent along the
    // lower right edge, about 3 pixels at its thickest.
    Fill(img, Subtract(Circle(cx, cy, r), Circle(cx - 1.6f, cy - 1.8f, r - 0.6f)), Rgb(84, 94, 134), 0.8f);
    Fill(img, Ellipse(cx - 4.6f, cy - 5.2f, 3.4f, 2.3f), Rgb(236, 242, 255), 0.9f);
    // The fuse collar standing out of the body, up and to the right.
    const float a = -0.80f;
    // Since y grows downwards, the negative angle points up: the direction is about (0.70, -0.72).
    // The collar's base then lies near (20.3, 12.5), 2.5 inside the body's edge, so no gap opens
    // between them.
    const float ux = std::cos(a), uy = std::sin(a);
    const float bx = cx + ux * (r - 2.5f), by = cy + uy * (r - 2.5f);
    // Builds a rectangle along the fuse direction: two distances from the base and half the width
    // across. The collar, box(0, 5, 3.4), is 5 long and 6.8 wide.
    auto box = [&](float along0, float along1, float half) {
        const float nx = -uy, ny = ux;
        return Polygon({{bx + ux * along0 + nx * half, by + uy * along0 + ny * half},
                        {bx + ux * along1 + nx * half, by + uy * along1 + ny * half},
                        {bx + ux * along1 - nx * half, by + uy * along1 - ny * half},
                        {bx + ux * along0 - nx * half, by + uy * along0 - ny * half}});
    };
    Fill(img, Grow(box(0, 5.0f, 3.4f), 1.0f), kInk);
    Fill(img, box(0, 5.0f, 3.4f), Linear(bx - 3, by - 3, Lighten(kSteel, 0.6f), bx + 3, by + 3, Scale(kSteel, 0.6f)));
    Fill(img, box(3.6f, 5.0f, 3.4f), Lighten(kSteel, 0.3f));
    // The fuse: a short cord from the collar to the spark.
    const Point f0{bx + ux * 5.0f, by + uy * 5.0f};
    const Point f1{25.2f, 4.2f};
    const Point f2{26.8f, 3.6f};
    // The dark, wider cord goes under the light one, which leaves a rim on both sides.
    Fill(img, Segment(f0, f1, 2.0f), kUmber);
    Fill(img, Segment(f1, f2, 1.8f), kUmber);
    Fill(img, Segment(f0, f1, 1.1f), Rgb(226, 192, 128));
    // The spark: an orange star with a white-hot centre.
    const float sx = 27.6f, sy = 3.6f;
    std::vector<Point> star;
    for (int i = 0; i < 16; ++i) {
        const float t = i * 3.14159265f / 8;
        // The points alternate between tips and valleys, 22.5 degrees apart. Indexes 0, 4, 8 and
        // 12 are the long tips along the axes, 2, 6, 10 and 14 the shorter diagonal ones. The
        // right tip reaches 27.6 + 3.6 = 31.2, just inside the picture.
        const float rr = (i % 2 == 0) ? ((i % 4 == 0) ? 3.6f : 2.6f) : 1.1f;
        star.push_back({sx + std::cos(t) * rr, sy + std::sin(t) * rr});
    }
    Fill(img, Polygon(star), kAmber);
    Fill(img, Circle(sx, sy, 1.7f), kGold);
    Fill(img, Circle(sx, sy, 0.9f), Rgb(255, 255, 236));
    if (active)
        DrawCursor(img, 0, 0);
    return img;
}

Image TelePad(const FontFace& bold, int pair, bool entry, bool active)
{
    Image img(32, 32);
    const Color p = PairColor(pair);
    const Color metal = Rgb(60, 66, 96);
    // The metal is the same for all pairs; the pair's colour appears in the portal, arrow and
    // label.
    Bevel(img, 1, 1, 31, 31, 5, metal, VerticalStops(3, 29, {{0, Rgb(64, 70, 102)}, {1, Rgb(34, 38, 60)}}), 1.0f);
    // The portal: a glowing ring around a deep well.
    const float ex = 16, ey = 21.5f;
    Fill(img, Ellipse(ex, ey, 12.5f, 6.8f), Scale(p, 0.30f));
    Fill(img, Ellipse(ex, ey + 0.8f, 9.5f, 4.6f), Radial(ex, ey + 1, 9, Mix(p, Rgb(255, 255, 255), 0.25f), Scale(p, 0.45f)));
    Fill(img, Outline(Ellipse(ex, ey, 12.0f, 6.4f), 1.8f), Lighten(p, 0.15f));
    Fill(img, Outline(Ellipse(ex, ey - 0.6f, 12.0f, 6.0f), 0.7f), Lighten(p, 0.7f), 0.7f);
    // Any other pair number gets a plain dot in place of arrow and label, and entry then has no
    // effect.
    if (pair >= 1 && pair <= 3) {
        const Color arrow = Lighten(p, 0.75f);
        // IN points down into the portal, OUT up out of it.
        std::vector<Point> pts;
        if (entry)
            pts = {{14.2f, 11.5f}, {17.8f, 11.5f}, {17.8f, 17.5f}, {21.0f, 17.5f}, {16, 23.5f}, {11.0f, 17.5f}, {14.2f, 17.5f}};
        else
            pts = {{14.2f, 24.0f}, {17.8f, 24.0f}, {17.8f, 18.0f}, {21.0f, 18.0f}, {16, 12.0f}, {11.0f, 18.0f}, {14.2f, 18.0f}};
        // The same outline grown by 1 and painted first gives the arrow a dark edge against the
        // glowing well.
        Fill(img, Grow(Polygon(pts), 1.0f), kInk);
        Fill(img, Polygon(pts), arrow);
        TextStyle label;
        label.fill = Solid(Lighten(p, 0.55f));
        DrawText(img, bold, entry ? "IN" : "OUT", 9, 16, 10, label, Align::Center);
    } else {
        Fill(img, Circle(ex, ey, 2.2f), Lighten(p, 0.6f));
    }
    if (active)
        DrawCursor(img, 0, 0);
    return img;
}
