// The toolkit's small pictures: the menu-item marker (24 x 24), the radio
// buttons (32 x 32 beside the thumbnails, 20 x 20 beside Verdana captions),
// the scroll arrows (9 x 9 in a 17-pixel strip) and the text caret.
#include "ArtKit.hpp"
#include "Draw.hpp"
#include "Folders.hpp"
#include "Palette.hpp"

#include <cmath>

using namespace palette;

namespace {

// A cut gem: dim steel when unselected, glowing gold when selected. Pixel
// (1, 1) stays black, so the lines a disabled item draws in its colour vanish.
Image Marker(bool active)
{
    Image img(24, 24);
    const Color face = active ? kGold : kSteel;
    const std::vector<Point> gem = {{12, 2.5f}, {21.5f, 12}, {12, 21.5f}, {2.5f, 12}};
    Fill(img, Grow(Polygon(gem), 1.2f), kInk);
    Fill(img, Polygon(gem), Linear(6, 6, Lighten(face, 0.6f), 18, 18, Scale(face, 0.65f)));
    Fill(img, Polygon({{12, 6.5f}, {17.5f, 12}, {12, 17.5f}, {6.5f, 12}}),
         Linear(8, 8, Lighten(face, active ? 0.8f : 0.35f), 16, 16, face));
    if (active)
        Fill(img, Circle(10, 9.5f, 1.5f), Rgb(255, 255, 240));
    return img;
}

Image Radio(int size, bool checked)
{
    Image img(size, size);
    const float c = size / 2.0f;
    const float r = size / 2.0f - 1.5f;
    Fill(img, Circle(c, c, r + 1), kInk);
    Fill(img, Circle(c, c, r), Linear(c, c - r, kFrost, c, c + r, kSteel));
    Fill(img, Circle(c, c, r * 0.72f), Linear(c, c - r, kNight, c, c + r, kSlate));
    if (checked) {
        Fill(img, Circle(c, c, r * 0.48f), Radial(c - r * 0.15f, c - r * 0.18f, r * 0.6f, kGoldPale, kAmber));
        Fill(img, Circle(c - r * 0.14f, c - r * 0.16f, r * 0.14f), Rgb(255, 255, 240), 0.9f);
    }
    return img;
}

// direction: 0 left, 1 right, 2 up, 3 down.
Image Arrow(int direction)
{
    Image img(9, 9);
    const float angles[4] = {3.14159265f, 0, -3.14159265f / 2, 3.14159265f / 2};
    const float a = angles[direction];
    std::vector<Point> pts;
    for (const Point p : {Point{3.6f, 0}, Point{-2.6f, -3.8f}, Point{-2.6f, 3.8f}})
        pts.push_back({4.5f + p.x * std::cos(a) - p.y * std::sin(a), 4.5f + p.x * std::sin(a) + p.y * std::cos(a)});
    Fill(img, Polygon(pts), kMist);
    return img;
}

} // namespace

void MakeWidgets(ArtKit& kit)
{
    kit.Keep(folders::kListItem + "unactive.bmp", Marker(false));
    kit.Keep(folders::kListItem + "active.bmp", Marker(true));
    kit.Keep(folders::kRadioButton + "unactive0.bmp", Radio(32, false));
    kit.Keep(folders::kRadioButton + "active0.bmp", Radio(32, true));
    kit.Keep(folders::kRadioButton + "unactive1.bmp", Radio(20, false));
    kit.Keep(folders::kRadioButton + "active1.bmp", Radio(20, true));
    const char* const arrows[4] = {"ScrollLeft.bmp", "ScrollRight.bmp", "ScrollUp.bmp", "ScrollDown.bmp"};
    for (int d = 0; d < 4; ++d)
        kit.Keep(folders::kScrollButton + arrows[d], Arrow(d));
    Image caret(3, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 3; ++x)
            caret.Set(x, y, Mix(kGoldPale, kGold, y / 39.0f));
    kit.Keep(folders::kEdit + "cursor.bmp", caret);
}
