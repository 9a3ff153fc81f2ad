// Colours as floating-point RGB in 0..255, and the few operations the
// drawing code mixes them with.
#pragma once

#include <algorithm>
#include <cstdint>

struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
};

constexpr Color Rgb(int r, int g, int b)
{
    return Color{static_cast<float>(r), static_cast<float>(g), static_cast<float>(b)};
}

inline Color Mix(Color a, Color b, float t)
{
    return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Multiplies every channel by f (f < 1 darkens).
inline Color Scale(Color c, float f)
{
    return Color{c.r * f, c.g * f, c.b * f};
}

inline Color Lighten(Color c, float t)
{
    return Mix(c, Rgb(255, 255, 255), t);
}

inline Color Clamped(Color c)
{
    return Color{std::clamp(c.r, 0.0f, 255.0f), std::clamp(c.g, 0.0f, 255.0f), std::clamp(c.b, 0.0f, 255.0f)};
}

inline float Luma(Color c)
{
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

// Keeps the hue but moves the brightness towards grey by t (0..1).
inline Color Desaturate(Color c, float t)
{
    const float y = Luma(c);
    return Mix(c, Color{y, y, y}, t);
}
