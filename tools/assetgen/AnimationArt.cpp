// Animation frames, each its own picture (black = transparent):
//   fire1__1..16   46 x 46  a bomb exploding, shown 16 (ignition flash) down to 1 (last smoke)
//   fire2__1..32   46 x 46  an iron block burning, shown 32 (first flames) to 17 (full blaze) and back
//   del1__1..32    32 x 32  a number block bursting, shown 25 (starts) down to 1 (last sparkles)
//   electro1__1..32 32 x 32 the teleport's electric flash, shown 32 down to 1
#include "ArtKit.hpp"
#include "BlockDrawing.hpp"
#include "Draw.hpp"
#include "Folders.hpp"
#include "Noise.hpp"
#include "Palette.hpp"
#include "Rng.hpp"

#include <cmath>
#include <string>

using namespace palette;

namespace {

constexpr float kPi = 3.14159265f;

// A blob of radius r around (cx, cy) whose edge wobbles by rough * r.
bool InBlob(float x, float y, float cx, float cy, float r, float rough, std::uint32_t seed)
{
    const float dx = x - cx, dy = y - cy;
    const float a = std::atan2(dy, dx) / (2 * kPi) + 0.5f;
    const float wobble = PeriodicFractal(a, 0.37f, 7, 2, seed) - 0.5f;
    return std::hypot(dx, dy) < r * (1.0f + rough * wobble);
}

// Fire colour by heat 0..1: deep red, orange, yellow, white.
Color FireColor(float heat)
{
    heat = std::clamp(heat, 0.0f, 1.0f);
    if (heat < 0.35f)
        return Mix(Rgb(150, 24, 18), Rgb(232, 80, 22), heat / 0.35f);
    if (heat < 0.7f)
        return Mix(Rgb(232, 80, 22), Rgb(255, 196, 48), (heat - 0.35f) / 0.35f);
    return Mix(Rgb(255, 196, 48), Rgb(255, 250, 226), (heat - 0.7f) / 0.3f);
}

// Age 0 = the ignition flash, 1 = the last wisps of smoke.
Image Explosion(float age, int frame)
{
    Image img(46, 46);
    const float c = 23.0f;
    Rng rng(1000 + static_cast<std::uint64_t>(frame));
    // The fireball: grows fast, then breaks up and cools.
    if (age < 0.78f) {
        const float f = age / 0.78f;
        const float r = f < 0.55f ? 9.0f + 13.0f * std::sqrt(f / 0.55f) : 22.0f * (1.0f - (f - 0.55f) * 0.9f);
        const float heat = 1.0f - f * 0.8f;
        const float rough = 0.35f + f * 0.9f;
        const std::uint32_t seed = 300u + static_cast<std::uint32_t>(frame);
        FillImplicit(img, 0, 0, 46, 46, [&](float x, float y) { return InBlob(x, y, c, c, r, rough, seed); },
                     [&](float x, float y) {
                         const float d = std::hypot(x - c, y - c) / r;
                         return FireColor(heat * (1.15f - d * 0.9f));
                     });
        FillImplicit(img, 0, 0, 46, 46,
                     [&](float x, float y) { return InBlob(x, y, c, c, r * 0.55f, rough + 0.2f, seed + 9); },
                     [&](float x, float y) {
                         const float d = std::hypot(x - c, y - c) / (r * 0.55f);
                         return FireColor(heat * (1.25f - d * 0.5f));
                     });
    }
    // Smoke rolls over the dying fire, then thins and drifts up.
    if (age > 0.40f) {
        const float s = (age - 0.40f) / 0.60f;
        const int puffs = 11 - static_cast<int>(s * 6);
        Rng puffRng(77);
        for (int i = 0; i < 11; ++i) {
            const float ang = puffRng.Range(0, 2 * kPi);
            const float dist = puffRng.Range(6, 15) * (0.8f + 0.4f * s);
            const float rad = puffRng.Range(5.0f, 8.0f) * (1.15f - 0.6f * s);
            if (i >= puffs)
                continue;
            const float px = c + std::cos(ang) * dist;
            const float py = c + std::sin(ang) * dist * 0.8f - s * 6;
            const Color smoke = Mix(Rgb(84, 64, 56), Rgb(150, 150, 164), s);
            Fill(img, Circle(px, py, rad), Radial(px - rad * 0.4f, py - rad * 0.45f, rad * 1.6f, Lighten(smoke, 0.28f),
                                                  Scale(smoke, 0.72f)));
        }
    }
    // The ignition flash: a white star.
    if (age < 0.2f) {
        const float k = 1.0f - age / 0.2f;
        std::vector<Point> star;
        for (int i = 0; i < 16; ++i) {
            const float t = i * kPi / 8 + 0.2f;
            const float rr = (i % 2 == 0) ? 10.0f + 12.0f * k : 4.0f + 3.0f * k;
            star.push_back({c + std::cos(t) * rr, c + std::sin(t) * rr});
        }
        Fill(img, Polygon(star), Rgb(255, 244, 200));
        Fill(img, Circle(c, c, 4 + 5 * k), Rgb(255, 255, 246));
    }
    // Sparks thrown outwards.
    if (age > 0.05f && age < 0.6f) {
        for (int i = 0; i < 12; ++i) {
            const float ang = rng.Range(0, 2 * kPi);
            const float dist = 9 + age * 26 + rng.Range(-3, 3);
            const float px = c + std::cos(ang) * dist, py = c + std::sin(ang) * dist;
            Fill(img, Circle(px, py, 1.2f), FireColor(1.0f - age));
        }
    }
    return img;
}

// One flame tongue: wide at its base (bx, by), pointed at height h.
bool InFlame(float x, float y, float bx, float by, float w, float h, float lean)
{
    const float t = (by - y) / h;  // 0 at the base, 1 at the tip
    if (t < -0.25f || t > 1.0f)
        return false;
    const float cx = bx + lean * t * t * h;
    const float half = t < 0 ? w * std::sqrt(std::max(0.0f, 1 - (t / 0.25f) * (t / 0.25f))) : w * std::pow(1 - t, 0.8f);
    return std::fabs(x - cx) < half;
}

// Fire over an iron plate: blaze 0 = first flames, 1 = full blaze.
Image BurningIron(float blaze, int frame, float embers)
{
    Image img(46, 46);
    DrawIronPlate(img, 7, 7, 0, std::min(1.0f, 0.25f + blaze * 0.75f) * (1.0f - embers * 0.5f));
    if (embers > 0) {
        // Charring: darken the plate with soot blotches.
        Modulate(img, [&](int x, int y) {
            const float n = PeriodicFractal(x / 46.0f, y / 46.0f, 4, 3, 5u);
            return 1.0f - embers * 0.55f * std::clamp((n - 0.35f) * 3.0f, 0.0f, 1.0f);
        });
    }
    Rng rng(500 + static_cast<std::uint64_t>(frame));
    const int tongues = 5 + static_cast<int>(blaze * 4);
    const float height = (10 + blaze * 26) * (1.0f - embers * 0.7f);
    struct Tongue {
        float x, y, w, h, lean;
    };
    std::vector<Tongue> list;
    for (int i = 0; i < tongues; ++i) {
        const float x = 9 + (28.0f / (tongues - 1)) * i + rng.Range(-2, 2);
        const float base = 40 - blaze * 8 + rng.Range(-2, 2);
        list.push_back({x, base, 3.5f + blaze * 3 + rng.Range(0, 1.5f), height * rng.Range(0.65f, 1.1f), rng.Range(-0.25f, 0.25f)});
    }
    const int box = 46;
    for (const float layer : {1.0f, 0.62f, 0.32f}) {
        const float heat = layer > 0.9f ? 0.25f : (layer > 0.5f ? 0.6f : 0.92f);
        FillImplicit(img, 0, 0, box, box,
                     [&](float x, float y) {
                         for (const Tongue& t : list)
                             if (InFlame(x, y, t.x, t.y, t.w * layer, t.h * layer, t.lean))
                                 return true;
                         return false;
                     },
                     [&](float, float y) { return FireColor(heat + (y - 23) / 120.0f); });
    }
    return img;
}

// A number block bursting: p 0 = the block cracks open, 1 = almost gone;
// negative p glows up before the burst.
Image Burst(float p, int frame)
{
    Image img(32, 32);
    const Color hot = Rgb(255, 250, 226);
    if (p <= 0.0f) {
        const float g = 1.0f + p;  // 0..1 brightness of the glow
        Fill(img, RoundRect(1, 1, 31, 31, 4.5f), Mix(Rgb(170, 176, 196), hot, g));
        Fill(img, RoundRect(4, 4, 28, 28, 3), Mix(Rgb(210, 214, 228), Rgb(255, 255, 255), g));
        return img;
    }
    // Nine shards flying apart, shrinking and cooling.
    const float spread = p * 16;
    const float size = 7.0f * (1.0f - p * 0.87f);
    Rng rng(900);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const float ox = (i - 1) * 10.0f, oy = (j - 1) * 10.0f;
            const float wob = rng.Range(-1.5f, 1.5f);
            const float dirx = (i == 1 && j == 1) ? 0.0f : ox / std::hypot(ox, oy);
            const float diry = (i == 1 && j == 1) ? -0.4f : oy / std::hypot(ox, oy);
            const float cx = 16 + ox * (1 - p * 0.4f) + dirx * spread + wob * p;
            const float cy = 16 + oy * (1 - p * 0.4f) + diry * spread + wob * p;
            const float spin = kPi / 4 + p * rng.Range(1.5f, 3.5f);
            if (size < 0.9f)
                continue;
            std::vector<Point> pts;
            for (int k = 0; k < 4; ++k) {
                const float a = spin + k * kPi / 2;
                pts.push_back({cx + std::cos(a) * size, cy + std::sin(a) * size});
            }
            const Color col = Mix(hot, kAmber, std::min(1.0f, p * 1.3f));
            Fill(img, Polygon(pts), col);
        }
    // Twinkling four-point sparkles.
    Rng sparkRng(1300 + static_cast<std::uint64_t>(frame));
    const int sparkles = p < 0.9f ? 7 : 3;
    for (int i = 0; i < sparkles; ++i) {
        const float sx = sparkRng.Range(3, 29), sy = sparkRng.Range(3, 29);
        const float len = sparkRng.Range(2.0f, 4.5f) * (1.1f - p * 0.5f);
        Fill(img, Polygon({{sx, sy - len}, {sx + len * 0.28f, sy}, {sx, sy + len}, {sx - len * 0.28f, sy}}), hot);
        Fill(img, Polygon({{sx - len, sy}, {sx, sy - len * 0.28f}, {sx + len, sy}, {sx, sy + len * 0.28f}}), hot);
        Fill(img, Circle(sx, sy, 0.9f), kGoldPale);
    }
    return img;
}

// A jagged bolt from a to b.
std::vector<Point> Bolt(Point a, Point b, Rng& rng, int steps, float jag)
{
    std::vector<Point> pts{a};
    const float nx = -(b.y - a.y), ny = b.x - a.x;
    const float nl = std::hypot(nx, ny);
    for (int i = 1; i < steps; ++i) {
        const float t = static_cast<float>(i) / steps;
        const float off = rng.Range(-jag, jag);
        pts.push_back({a.x + (b.x - a.x) * t + nx / nl * off, a.y + (b.y - a.y) * t + ny / nl * off});
    }
    pts.push_back(b);
    return pts;
}

// The electric flash: q 0 = the first sparks, 1 = almost nothing left.
Image Electro(float q, int frame)
{
    Image img(32, 32);
    const float e = std::pow(std::max(0.0f, std::sin(kPi * std::clamp(q * 1.05f, 0.0f, 1.0f))), 0.7f);  // strength
    Rng rng(2000 + static_cast<std::uint64_t>(frame));
    const int bolts = 2 + static_cast<int>(e * 6);
    const Point centre{16, 16};
    std::vector<std::vector<Point>> paths;
    for (int i = 0; i < bolts; ++i) {
        const float a = rng.Range(0, 2 * kPi);
        const float reach = 7 + e * 9 + rng.Range(0, 3);
        const Point end{centre.x + std::cos(a) * reach, centre.y + std::sin(a) * reach};
        paths.push_back(Bolt(centre, end, rng, 4, 2.2f));
    }
    for (const auto& path : paths)
        for (std::size_t i = 1; i < path.size(); ++i)
            Fill(img, Segment(path[i - 1], path[i], 1.9f), Rgb(60, 110, 255));
    for (const auto& path : paths)
        for (std::size_t i = 1; i < path.size(); ++i)
            Fill(img, Segment(path[i - 1], path[i], 0.8f), Rgb(226, 240, 255));
    // The glowing core.
    const float r = 2.0f + e * 4.5f;
    Fill(img, Circle(16, 16, r + 1.2f), Rgb(50, 96, 230));
    Fill(img, Circle(16, 16, r), Radial(16, 16, r, Rgb(255, 255, 255), Rgb(100, 200, 255)));
    // A ring that widens with the flash.
    if (e > 0.35f)
        Fill(img, Outline(Circle(16, 16, 9 + e * 5), 1.0f), Rgb(130, 210, 255), 0.9f);
    return img;
}

} // namespace

void MakeAnimations(ArtKit& kit)
{
    const std::string& s = folders::kSprite;
    for (int i = 1; i <= 16; ++i)
        kit.Keep(s + "fire1__" + std::to_string(i) + ".bmp", Explosion((16 - i) / 15.0f, i));
    for (int n = 1; n <= 32; ++n) {
        // 32..17 grow from first flames to the full blaze; 1..16 (never
        // shown) let the fire die down to embers.
        const float blaze = n >= 17 ? (32 - n) / 15.0f : (n - 1) / 15.0f;
        const float embers = n >= 17 ? 0.0f : 1.0f - (n - 1) / 15.0f;
        kit.Keep(s + "fire2__" + std::to_string(n) + ".bmp", BurningIron(blaze, n, embers));
    }
    for (int n = 1; n <= 32; ++n) {
        const float p = n <= 25 ? (25 - n) / 24.0f : -(n - 25) / 7.0f;
        kit.Keep(s + "del1__" + std::to_string(n) + ".bmp", Burst(p, n));
    }
    for (int n = 1; n <= 32; ++n)
        kit.Keep(s + "electro1__" + std::to_string(n) + ".bmp", Electro((32 - n) / 31.0f, n));
}
