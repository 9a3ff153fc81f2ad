// Tiled and thumbnail pictures: the six seamless desktop textures
// (256 x 256 JPEG) with their 200 x 200 thumbnails, the overlay box's
// texture, the scroll strips' grid and the level-group tiles. No texture
// holds black: the game keys black out when it tiles them.
#include "ArtKit.hpp"
#include "Draw.hpp"
#include "Folders.hpp"
#include "Lettering.hpp"
#include "Noise.hpp"
#include "Palette.hpp"
#include "Rng.hpp"

#include <cmath>
#include <string>

using namespace palette;

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kTile = 256;

float Wrap(float v, float period)
{
    // fmod keeps the sign of v, so negative results are lifted: -3 with period 16 gives 13.
    v = std::fmod(v, period);
    return v < 0 ? v + period : v;
}

// Shortest wrapped difference.
float WrapDelta(float d, float period)
{
    // After fmod the value lies within one period of zero, so a single correction is enough: 250
    // with period 256 becomes -6.
    d = std::fmod(d, period);
    if (d > period / 2)
        d -= period;
    if (d < -period / 2)
        d += period;
    return d;
}

// Calls f with the centre of each pixel as a fraction of the picture. One picture is thus one
// period of the noise functions, which is what makes the results tile.
Image PerPixel(int size, const std::function<Color(float, float)>& f)
{
    Image img(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            img.Set(x, y, f((x + 0.5f) / size, (y + 0.5f) / size));
    return img;
}

// 1: a deep blue nebula with stars.
Image Nebula()
{
    Image img = PerPixel(kTile, [](float u, float v) {
        const float n = PeriodicFractal(u, v, 4, 5, 101u);
        // The offsets do not spoil the seams, because the noise repeats at every whole unit
        // wherever it starts.
        const float m = PeriodicFractal(u + 0.3f, v + 0.1f, 3, 4, 202u);
        // Noise below 0.3 stays at the first colour and above about 0.75 at the second, which
        // gives more contrast than a plain blend.
        Color c = Mix(Rgb(22, 26, 58), Rgb(54, 48, 120), std::clamp((n - 0.3f) * 2.2f, 0.0f, 1.0f));
        // The cap of 0.7 lets the base colour show through even in the strongest clouds.
        c = Mix(c, Rgb(36, 92, 130), std::clamp((m - 0.55f) * 3.0f, 0.0f, 0.7f));
        return c;
    });
    Rng rng(7);
    for (int i = 0; i < 140; ++i) {
        const float x = rng.Range(0, kTile), y = rng.Range(0, kTile);
        // One value sets size, colour and opacity together, so bright stars are also the large
        // ones; about 8% pass 0.92.
        const float b = rng.Unit();
        const float r = b > 0.92f ? 1.3f : 0.7f;
        const Color star = Mix(Rgb(150, 170, 220), Rgb(255, 250, 236), b);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                // Draw each star at its wrapped copies so it crosses the seams.
                Fill(img, Circle(x + dx * kTile, y + dy * kTile, r), star, 0.6f + 0.4f * b);
            }
    }
    return img;
}

// 2: teal hexagon tiles, 7 across and 8 down so the pattern wraps.
Image HexTiles()
{
    // The row count must be even: row 7 is shifted and row 0 is not, so the half-column offset
    // still alternates across the seam.
    const float dx = kTile / 7.0f, dy = kTile / 8.0f;
    return PerPixel(kTile, [=](float u, float v) {
        const float x = u * kTile, y = v * kTile;
        // Nearest hex centre (rows offset by half a column).
        float best = 1e9f, second = 1e9f;
        int bi = 0, bj = 0;
        for (int j = 0; j < 8; ++j)
            for (int i = 0; i < 7; ++i) {
                const float cx = i * dx + (j % 2 ? dx / 2 : 0);
                const float cy = j * dy;
                // Wrapped distances let a hexagon cut by the edge find the same centre, and so the
                // same shade, on both sides.
                const float d = std::hypot(WrapDelta(x - cx, kTile), WrapDelta(y - cy, kTile));
                if (d < best) {
                    // The old nearest becomes the second nearest before it is overwritten; losing
                    // it would falsify the border distance below.
                    second = best;
                    best = d;
                    bi = i;
                    bj = j;
                } else if (d < second) {
                    second = d;
                }
            }
        const float edge = (second - best) / 2;  // distance to the cell border
        // Hashing the cell indices gives each tile one constant brightness between 0.82 and 1.12.
        const float shade = 0.82f + 0.3f * Hash01(bi, bj, 33u);
        Color c = Scale(Rgb(34, 96, 96), shade);
        c = Mix(c, Rgb(24, 52, 58), 0.25f * PeriodicFractal(u, v, 8, 3, 44u));
        if (edge < 1.6f)
            return Rgb(18, 36, 40);
        // Highlight beside the joint, fading from about 0.17 at edge = 1.6 to nothing at 3.5.
        if (edge < 3.5f)
            return Lighten(c, 0.18f * (3.5f - edge) / 2);
        return c;
    });
}

// 3: a basket weave of warm wooden planks.
Image Parquet()
{
    return PerPixel(kTile, [](float u, float v) {
        const float x = u * kTile, y = v * kTile;
        // Blocks of 64 pixels, four each way, hold four planks of 16. Four is even, so the
        // alternating direction also continues over the seam.
        const int cx = static_cast<int>(x) / 64, cy = static_cast<int>(y) / 64;
        const bool across = (cx + cy) % 2 == 0;
        // From here on the pattern is computed along and across the plank, so both directions
        // share the same code.
        const float along = across ? x : y;
        const float side = across ? y : x;
        // For side = 100, wrapping to the block gives 36 and so plank 2.
        const int plank = static_cast<int>(Wrap(side, 64)) / 16;
        const float inPlank = Wrap(side, 16);
        // With cx, cy and plank all in 0..3, the sum differs for each of the 64 planks, so no two
        // share a grain seed.
        const std::uint32_t seed = 500u + static_cast<std::uint32_t>(cx * 31 + cy * 7 + plank);
        const float grain = PeriodicFractal(along / kTile, inPlank / 64.0f + plank * 0.25f, 3, 4, seed);
        // The grain shifts the phase of the sine by up to 14 radians, which bends straight stripes
        // into wood rings.
        const float rings = 0.5f + 0.5f * std::sin((inPlank * 0.9f + grain * 14.0f));
        const float tone = 0.78f + 0.28f * Hash01(cx * 4 + plank, cy, 71u);
        Color c = Mix(Rgb(92, 52, 28), Rgb(140, 86, 46), rings * 0.6f + grain * 0.4f);
        c = Scale(c, tone);
        // Dark gap along one side and one end of each plank; the neighbours supply the other two.
        // The next test lights the pixel beside the long gap as a bevel.
        if (inPlank < 1.0f || Wrap(along, 64) < 1.0f)
            return Rgb(46, 26, 18);
        if (inPlank < 2.0f)
            return Lighten(c, 0.12f);
        return c;
    });
}

// 4: dark plum marble with pale veins.
Image Marble()
{
    return PerPixel(kTile, [](float u, float v) {
        const float t = PeriodicFractal(u, v, 3, 5, 808u);
        // u and v are multiplied by whole numbers, so crossing the tile adds full turns and the
        // veins meet at the seams. The noise term only bends them.
        const float vein = std::fabs(std::sin(2 * kPi * (u + 2 * v) + t * 9.0f));
        const float fine = std::fabs(std::sin(2 * kPi * (3 * u - v) + PeriodicFractal(u, v, 5, 4, 909u) * 7.0f));
        Color c = Mix(Rgb(44, 22, 46), Rgb(78, 38, 74), PeriodicFractal(u, v, 4, 4, 707u));
        // Veins sit where the sine crosses zero. The high power keeps them thin: at vein = 0.1 the
        // strength is already down to about 15%.
        c = Mix(c, Rgb(196, 160, 196), std::pow(1 - vein, 18.0f) * 0.75f);
        c = Mix(c, Rgb(130, 92, 130), std::pow(1 - fine, 30.0f) * 0.5f);
        return c;
    });
}

// 5: brushed steel tread plate: raised lentils turned alternately.
Image TreadPlate()
{
    Image img = PerPixel(kTile, [](float u, float v) {
        // Stretching v by 16 makes the noise change much faster downwards than across, which reads
        // as horizontal brushing. The factor is whole, so the tile still wraps.
        const float streak = PeriodicNoise(u, v * 16, 64, 1212u);
        const float cloud = PeriodicFractal(u, v, 4, 3, 1313u);
        return Scale(Rgb(74, 82, 100), 0.88f + 0.14f * streak + 0.12f * cloud);
    });
    constexpr int kStep = 16;
    for (int j = 0; j < kTile / kStep; ++j)
        for (int i = 0; i < kTile / kStep; ++i) {
            const float cx = i * kStep + kStep / 2.0f, cy = j * kStep + kStep / 2.0f;
            // Neighbours lean 45 degrees in opposite directions. With 16 lentils each way the
            // alternation carries on across the seam.
            const float a = ((i + j) % 2 ? 1.0f : -1.0f) * kPi / 4;
            const float ux = std::cos(a) * 5.0f, uy = std::sin(a) * 5.0f;
            for (const int wy : {-kTile, 0, kTile})
                for (const int wx : {-kTile, 0, kTile}) {
                    const Point p0{cx - ux + wx, cy - uy + wy}, p1{cx + ux + wx, cy + uy + wy};
                    // The shadow goes down before the body, shifted right and down, so only its
                    // lower right edge stays visible.
                    Fill(img, Segment({p0.x + 1, p0.y + 1.2f}, {p1.x + 1, p1.y + 1.2f}, 2.2f), Rgb(36, 40, 52));
                    Fill(img, Segment(p0, p1, 2.0f),
                         Linear(cx + wx - 2, cy + wy - 2, Rgb(156, 166, 188), cx + wx + 2, cy + wy + 2, Rgb(86, 94, 114)));
                }
        }
    return img;
}

// 6: mossy cobblestones (a wrapped Voronoi pattern).
Image Cobbles()
{
    constexpr int cells = 7;
    std::vector<Point> seeds;
    Rng rng(4242);
    // Each stone centre stays within the middle 15..85% of its own cell, so neighbours in a row
    // are at least 0.3 of a cell, about 11 pixels, apart.
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i)
            seeds.push_back({(i + rng.Range(0.15f, 0.85f)) * kTile / cells, (j + rng.Range(0.15f, 0.85f)) * kTile / cells});
    // Capturing by reference is fine here, as PerPixel finishes all calls before it returns.
    return PerPixel(kTile, [&](float u, float v) {
        const float x = u * kTile, y = v * kTile;
        float best = 1e9f, second = 1e9f;
        std::size_t bi = 0;
        for (std::size_t k = 0; k < seeds.size(); ++k) {
            const float d = std::hypot(WrapDelta(x - seeds[k].x, kTile), WrapDelta(y - seeds[k].y, kTile));
            if (d < best) {
                second = best;
                best = d;
                bi = k;
            } else if (d < second) {
                second = d;
            }
        }
        const float edge = (second - best) / 2;
        const float moss = PeriodicFractal(u, v, 6, 4, 5151u);
        // The joints return first, blended towards green by the moss noise, so the stone shading
        // below only sees edge values of 2.2 and more.
        if (edge < 2.2f)
            return Mix(Rgb(26, 38, 26), Rgb(44, 66, 34), moss);
        const float tone = 0.8f + 0.35f * Hash01(static_cast<int>(bi), 3, 61u);
        Color stone = Scale(Rgb(62, 68, 64), tone * (0.9f + 0.2f * PeriodicFractal(u, v, 12, 3, 5252u)));
        // Rounded stones: lighter towards the middle.
        stone = Lighten(stone, std::clamp((edge - 2.2f) / 40.0f, 0.0f, 0.12f));
        // Darkens the outer rim of the stone, from 2.2 to 4 pixels, to set it off from the joint.
        if (edge < 4.0f)
            stone = Scale(stone, 0.8f);
        // Moss appears on the stone where the noise passes 0.6 and covers at most half of its
        // colour, from 0.85 upwards.
        return Mix(stone, Rgb(50, 78, 40), std::clamp((moss - 0.6f) * 2.0f, 0.0f, 0.5f));
    });
}

// The overlay box behind "LEVEL nn COMPLETE": dark brushed blue steel.
Image OverlayTexture()
{
    return PerPixel(64, [](float u, float v) {
        const float streak = PeriodicNoise(u, v * 8, 16, 77u);
        // Four diagonal stripes per tile; a whole number is needed for them to meet at the edges.
        const float diag = 0.5f + 0.5f * std::sin(2 * kPi * (u + v) * 4);
        return Scale(Rgb(40, 48, 78), 0.86f + 0.12f * streak + 0.08f * diag);
    });
}

Image Thumbnail(const Image& texture)
{
    // The texture is scaled to the full 200 pixels but only its middle 192 are copied, so the
    // frame hides 4 pixels on each side.
    Image img = Downscaled(texture, 200, 200);
    Image framed(200, 200);
    Fill(framed, RoundRect(0, 0, 200, 200, 6), kInk);
    Fill(framed, RoundRect(1, 1, 199, 199, 5), Linear(0, 0, kMist, 200, 200, kSlate));
    for (int y = 4; y < 196; ++y)
        for (int x = 4; x < 196; ++x)
            framed.Set(x, y, img.At(x, y));
    // Drawn last, over the line where the copied picture meets the frame.
    Fill(framed, Outline(RoundRect(4, 4, 196, 196, 2), 1.0f), kInk, 0.8f);
    return framed;
}

// The level-group tile, closed (grey, locked) or open (bright). The centre
// stays plain for the "LEVEL" and range captions the screen puts on it.
Image GroupTile(bool open)
{
    Image img(200, 200);
    const Color rim = open ? Rgb(255, 206, 84) : Rgb(112, 118, 136);
    const Color top = open ? Rgb(40, 110, 150) : Rgb(62, 66, 80);
    const Color bottom = open ? Rgb(24, 58, 96) : Rgb(40, 42, 54);
    // Each rectangle is inset from the one before, leaving a dark edge, a coloured rim, a thin
    // dark line and then the panel.
    Fill(img, RoundRect(2, 2, 198, 198, 18), kInk);
    Fill(img, RoundRect(3, 3, 197, 197, 17), Linear(0, 3, Lighten(rim, 0.3f), 0, 197, Scale(rim, 0.6f)));
    Fill(img, RoundRect(8, 8, 192, 192, 13), kInk);
    Fill(img, RoundRect(9, 9, 191, 191, 12), VerticalStops(9, 191, {{0, top}, {1, bottom}}));
    Fill(img, RoundRect(12, 12, 188, 100, 10), Rgb(255, 255, 255), open ? 0.07f : 0.04f);
    // Three small number tiles in the top right corner.
    for (int i = 0; i < 3; ++i) {
        const float x = 126 + i * 20.0f, y = 16;
        // Picks number colours 1, 4 and 7: red, lime and blue.
        const Color c = open ? NumberColor(i * 3 + 1) : Rgb(96, 100, 114);
        Fill(img, RoundRect(x, y, x + 17, y + 17, 3), Scale(c, 0.45f));
        Fill(img, RoundRect(x + 1, y + 1, x + 16, y + 16, 2.5f), Linear(x, y, Lighten(c, 0.35f), x, y + 17, Scale(c, 0.8f)));
    }
    // The padlock at the bottom: shut on a closed tile, open on an open one.
    const float lx = 100, ly = 172;
    const Color metal = open ? kGold : Rgb(150, 156, 172);
    // The open shackle sits 6 pixels higher and, below, 8 pixels further right.
    const float shackleY = open ? ly - 24 : ly - 18;
    // The rectangle cuts the ring just below its centre, leaving an arch. The straight legs drawn
    // next start at that centre height and have the same 3.4 pixel width.
    const Shape shackle = Intersect(Outline(Circle(open ? lx + 8 : lx, shackleY + 8, 8), 3.4f),
                                    RoundRect(lx - 14, shackleY - 4, lx + 22, shackleY + 9, 0));
    Fill(img, Grow(shackle, 1.0f), kInk);
    Fill(img, shackle, Lighten(metal, 0.2f));
    if (open)
        Fill(img, RoundRect(lx + 14.3f, shackleY + 8, lx + 17.7f, ly - 10, 1), Lighten(metal, 0.2f));
    else
        for (const float sx : {lx - 8.0f, lx + 8.0f})
            Fill(img, RoundRect(sx - 1.7f, shackleY + 8, sx + 1.7f, ly - 10, 1), Lighten(metal, 0.2f));
    // The body comes after the shackle, so it covers the lower ends of the legs where they meet
    // it.
    Fill(img, RoundRect(lx - 13, ly - 11, lx + 13, ly + 12, 3), kInk);
    Fill(img, RoundRect(lx - 12, ly - 10, lx + 12, ly + 11, 2.5f), Linear(lx, ly - 10, Lighten(metal, 0.35f), lx, ly + 11, Scale(metal, 0.65f)));
    Fill(img, Circle(lx, ly - 1, 2.6f), kInk);
    Fill(img, RoundRect(lx - 1, ly, lx + 1, ly + 6, 0.5f), kInk);
    return img;
}

} // namespace

void MakeTextures(ArtKit& kit)
{
    const std::string& t = folders::kTextures;
    // Each texture is rendered once and serves both the full tile and its thumbnail, so the two
    // cannot differ.
    const Image textures[6] = {Nebula(), HexTiles(), Parquet(), Marble(), TreadPlate(), Cobbles()};
    for (int n = 1; n <= 6; ++n) {
        kit.Keep(t + std::to_string(n) + ".jpg", textures[n - 1]);
        kit.Keep(folders::kSkins + "back" + std::to_string(n) + ".bmp", Thumbnail(textures[n - 1]));
    }
    kit.Keep(folders::kPicture + "def_texture.jpg", OverlayTexture());
    Image grid(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            grid.Set(x, y, (x == 0 || y == 0) ? Rgb(62, 70, 104) : ((x + y) % 2 ? Rgb(30, 34, 54) : Rgb(34, 38, 60)));
    kit.Keep(t + "grid_texture.bmp", grid);
    kit.Keep(folders::kSkins + "level_texture.bmp", GroupTile(false));
    kit.Keep(folders::kSkins + "level_texture_open.bmp", GroupTile(true));
}
