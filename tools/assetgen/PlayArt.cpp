// The play screen's pictures: the lives heart and the clock of the top bar
// (64 x 64), the gravity indicator (48 x 48) and the four small buttons of
// the lower right corner (104 x 18, one every 20 pixels).
#include "ArtKit.hpp"
#include "Draw.hpp"
#include "Folders.hpp"
#include "Palette.hpp"
#include "UiDrawing.hpp"

#include <cmath>

using namespace palette;

namespace {

constexpr float kPi = 3.14159265f;

// Tests the implicit heart curve (X² + Y² - 1)³ < X²Y³, with s as its scale in pixels. Y is
// negated because image rows grow downwards; without that the heart would stand on its head.
bool InHeart(float x, float y, float cx, float cy, float s)
{
    const float X = (x - cx) / s;
    const float Y = -(y - cy) / s;
    const float a = X * X + Y * Y - 1;
    return a * a * a - X * X * Y * Y * Y < 0;
}

Image Heart()
{
    Image img(64, 64);
    const float cx = 32, cy = 34;
    // The larger dark heart goes first, so the smaller one on top leaves it showing as a rim.
    FillImplicit(img, 0, 0, 64, 64, [&](float x, float y) { return InHeart(x, y, cx, cy, 25.5f); }, Solid(Rgb(70, 12, 26)));
    FillImplicit(img, 0, 0, 64, 64, [&](float x, float y) { return InHeart(x, y, cx, cy, 23.5f); },
                 Radial(24, 20, 44, Rgb(255, 110, 120), Rgb(150, 14, 40)));
    // Glossy highlight on the upper left lobe.
    Fill(img, Ellipse(21, 19, 7, 4.5f), Rgb(255, 220, 226), 0.75f);
    Fill(img, Circle(29, 16, 1.6f), Rgb(255, 236, 240), 0.8f);
    return img;
}

Image Stopwatch()
{
    Image img(64, 64);
    // Crown and button come before the case, whose circle reaches up to y = 10 and so covers the
    // lower end of the stem at y = 12.
    const float cx = 32, cy = 36;
    // Crown and side button.
    Fill(img, RoundRect(26, 2, 38, 9, 2), kInk);
    Fill(img, RoundRect(27, 3, 37, 8, 1.5f), Linear(27, 3, kFrost, 37, 8, kSteel));
    Fill(img, RoundRect(29.5f, 7, 34.5f, 12, 1), kSteel);
    Fill(img, Segment({cx + 17, cy - 19}, {cx + 21, cy - 23}, 3.5f), kInk);
    Fill(img, Segment({cx + 17, cy - 19}, {cx + 21, cy - 23}, 2.3f), kMist);
    // Case and face.
    Fill(img, Circle(cx, cy, 26), kInk);
    Fill(img, Circle(cx, cy, 25), Linear(cx - 20, cy - 20, kFrost, cx + 20, cy + 20, kSteel));
    Fill(img, Circle(cx, cy, 21), kDeep);
    Fill(img, Circle(cx, cy, 20), Radial(cx - 6, cy - 7, 30, Rgb(250, 252, 255), Rgb(196, 206, 226)));
    for (int i = 0; i < 12; ++i) {
        // Angles run clockwise from twelve o'clock, hence sine for x and minus cosine for y: i = 3
        // gives a quarter turn and lands at three o'clock.
        const float a = i * kPi / 6;
        // Every third tick starts further in, so it is 4 pixels long instead of 2.
        const float r0 = (i % 3 == 0) ? 14.0f : 16.0f;
        Fill(img, Segment({cx + std::sin(a) * r0, cy - std::cos(a) * r0}, {cx + std::sin(a) * 18, cy - std::cos(a) * 18},
                          i % 3 == 0 ? 1.3f : 0.8f),
             kDeep);
    }
    // Hands at ten past ten, a red sweep hand.
    auto hand = [&](float turns, float len, float w, Color c) {
        // One turn is a full circle of the dial, so 2/12 points at the two, which is ten minutes
        // past.
        const float a = turns * 2 * kPi;
        Fill(img, Segment({cx, cy}, {cx + std::sin(a) * len, cy - std::cos(a) * len}, w), c);
    };
    hand(10.2f / 12, 10, 1.8f, kNight);
    hand(2.0f / 12, 14, 1.3f, kNight);
    hand(0.55f, 16, 0.7f, Rgb(220, 40, 46));
    Fill(img, Circle(cx, cy, 2.2f), Rgb(220, 40, 46));
    Fill(img, Circle(cx, cy, 0.9f), kFrost);
    return img;
}

// direction: 0 left, 1 right, 2 up, 3 down, 4 none.
Image Gravity(int direction)
{
    Image img(48, 48);
    DrawBadge(img, 24, 24, 23, false);
    // This case must return before the angle lookup below, which has entries for 0..3 only.
    if (direction == 4) {
        std::vector<Point> oct;
        for (int i = 0; i < 8; ++i) {
            // Starting at 22.5 degrees puts flat sides, not corners, at the top, bottom, left and
            // right.
            const float a = kPi / 8 + i * kPi / 4;
            oct.push_back({24 + std::cos(a) * 14, 24 + std::sin(a) * 14});
        }
        Fill(img, Grow(Polygon(oct), 1.2f), kInk);
        Fill(img, Polygon(oct), Radial(20, 19, 20, Rgb(255, 110, 100), Rgb(176, 24, 30)));
        Fill(img, RoundRect(15, 21.5f, 33, 26.5f, 1.5f), kFrost);
        return img;
    }
    // An arrow pointing right, turned to the direction.
    const float angles[4] = {kPi, 0, -kPi / 2, kPi / 2};
    const float a = angles[direction];
    const std::vector<Point> shape = {{-14, -4.5f}, {1, -4.5f}, {1, -11}, {15, 0}, {1, 11}, {1, 4.5f}, {-14, 4.5f}};
    std::vector<Point> pts;
    // Rotates about the centre (24, 24). With y growing downwards a positive angle turns
    // clockwise: for kPi / 2 the tip (15, 0) lands at (24, 39), so the arrow points down.
    for (const Point& p : shape)
        pts.push_back({24 + p.x * std::cos(a) - p.y * std::sin(a), 24 + p.x * std::sin(a) + p.y * std::cos(a)});
    Fill(img, Grow(Polygon(pts), 1.4f), kInk);
    const float dx = std::cos(a), dy = std::sin(a);
    // The gradient follows the arrow's own axis, so the tip is the bright end in every direction.
    Fill(img, Polygon(pts), Linear(24 - dx * 14, 24 - dy * 14, Rgb(40, 96, 214), 24 + dx * 15, 24 + dy * 15, Rgb(200, 236, 255)));
    return img;
}

} // namespace

void MakePlayScreen(ArtKit& kit)
{
    const std::string& p = folders::kPicture;
    kit.Keep(p + "life.bmp", Heart());
    kit.Keep(p + "clock.bmp", Stopwatch());
    // The order must match the direction numbers that Gravity takes, since the index is passed
    // straight to it.
    const char* const names[5] = {"gr_left.bmp", "gr_right.bmp", "gr_up.bmp", "gr_down.bmp", "gr_none.bmp"};
    for (int d = 0; d < 5; ++d)
        kit.Keep(p + names[d], Gravity(d));
    struct Small {
        const char* name;
        const char* caption;
    };
    for (const Small& b : {Small{"retry", "RETRY"}, Small{"load", "LOAD"}, Small{"main", "MAIN MENU"},
                           Small{"exit", "EXIT"}, Small{"end", "END"}}) {
        // Both states share size and caption and differ only in the flag, so the screen can swap
        // one for the other in place.
        kit.Keep(p + b.name + "_unactive.bmp", Button(kit.bold, 104, 18, b.caption, false, 12));
        kit.Keep(p + b.name + "_active.bmp", Button(kit.bold, 104, 18, b.caption, true, 12));
    }
}
