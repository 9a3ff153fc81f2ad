// Block and teleport colours of the palette.
#include "Palette.hpp"

namespace palette {

Color NumberColor(int n)
{
    static const Color kColors[10] = {
        Rgb(150, 160, 184),  // 0 silver
        Rgb(222, 52, 58),    // 1 red
        Rgb(244, 134, 30),   // 2 orange
        Rgb(236, 200, 36),   // 3 yellow
        Rgb(120, 196, 44),   // 4 lime
        Rgb(28, 160, 108),   // 5 emerald
        Rgb(30, 170, 214),   // 6 cyan
        Rgb(54, 92, 224),    // 7 blue
        Rgb(138, 74, 214),   // 8 violet
        Rgb(218, 62, 160),   // 9 magenta
    };
    return kColors[(n % 10 + 10) % 10];
}

Color PairColor(int pair)
{
    switch (pair) {
    case 1:
        return Rgb(60, 226, 255);
    case 2:
        return Rgb(255, 96, 210);
    case 3:
        return Rgb(196, 255, 70);
    default:
        return Rgb(150, 156, 170);
    }
}

} // namespace palette
