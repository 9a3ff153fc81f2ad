// The fill pictures the game tiles into its lettering: four metallic text
// gradients (16 x 44, one line of the 40-pixel font) and the clock's three
// glowing digit fills. None of them holds black, which would cut holes.
#include "ArtKit.hpp"
#include "Draw.hpp"
#include "Folders.hpp"

#include <cmath>

namespace {

// A metallic ramp: a light band where the capitals of the 40-pixel font
// start, full colour, a darker band at its baseline and a lighter reflection
// below. The 20-pixel font uses the top 24 rows, which stay well coloured.
Image TextGradient(Color pale, Color bright, Color full, Color deep, Color glint)
{
    Image img(16, 44);
    const Shader ramp = VerticalStops(0, 44,
                                      {{0.00f, Mix(full, bright, 0.5f)},
                                       {0.20f, pale},
                                       {0.32f, bright},
                                       {0.46f, full},
                                       {0.62f, deep},
                                       {0.74f, full},
                                       {0.90f, glint},
                                       {1.00f, pale}});
    for (int y = 0; y < 44; ++y)
        for (int x = 0; x < 16; ++x)
            img.Set(x, y, ramp(x + 0.5f, y + 0.5f));
    return img;
}

// The clock's digits: a bright core band with faint scan lines, like a lit
// segment display.
Image ClockFill(Color core, Color edge)
{
    Image img(16, 44);
    for (int y = 0; y < 44; ++y) {
        const float t = (y + 0.5f - 17.0f) / 17.0f;  // digits span rows 2..32
        const float glow = 1.0f - std::min(1.0f, t * t);
        Color c = Mix(edge, core, glow);
        if (y % 3 == 2)
            c = Scale(c, 0.86f);
        for (int x = 0; x < 16; ++x)
            img.Set(x, y, c);
    }
    return img;
}

} // namespace

void MakeFills(ArtKit& kit)
{
    const std::string& p = folders::kPicture;
    kit.Keep(p + "yellow_gradient.bmp", TextGradient(Rgb(255, 250, 206), Rgb(255, 232, 116), Rgb(255, 196, 36),
                                                     Rgb(214, 128, 18), Rgb(255, 222, 130)));
    kit.Keep(p + "red_gradient.bmp", TextGradient(Rgb(255, 214, 204), Rgb(255, 128, 108), Rgb(238, 52, 44),
                                                  Rgb(166, 22, 30), Rgb(255, 140, 120)));
    kit.Keep(p + "green_gradient.bmp", TextGradient(Rgb(222, 255, 212), Rgb(150, 244, 126), Rgb(62, 200, 70),
                                                    Rgb(26, 132, 48), Rgb(150, 236, 140)));
    kit.Keep(p + "blue_gradient.bmp", TextGradient(Rgb(216, 236, 255), Rgb(134, 194, 255), Rgb(62, 132, 240),
                                                   Rgb(36, 74, 186), Rgb(140, 196, 255)));
    kit.Keep(p + "green_fill.bmp", ClockFill(Rgb(170, 255, 180), Rgb(30, 186, 80)));
    kit.Keep(p + "yellow_fill.bmp", ClockFill(Rgb(255, 246, 160), Rgb(230, 170, 20)));
    kit.Keep(p + "red_fill.bmp", ClockFill(Rgb(255, 176, 160), Rgb(220, 40, 36)));
}
