// Fills, masks, copies and scaling.
#include "Draw.hpp"

#include <algorithm>
#include <cmath>

Shader Solid(Color c)
{
    return [c](float, float) { return c; };
}

// Projects the point onto the line between the ends, so colour changes only along that direction.
// From (0, 0) to (10, 0), a point at x = 2.5 gives 25 / 100 = 0.25. Ends that coincide give c0
// everywhere instead of a division by zero.
Shader Linear(float x0, float y0, Color c0, float x1, float y1, Color c1)
{
    const float dx = x1 - x0, dy = y1 - y0;
    const float len2 = dx * dx + dy * dy;
    return [=](float x, float y) {
        const float t = len2 > 0 ? std::clamp(((x - x0) * dx + (y - y0) * dy) / len2, 0.0f, 1.0f) : 0.0f;
        return Mix(c0, c1, t);
    };
}

// Needs at least one stop, in ascending order of position, because the search takes the first stop
// at or below which t lies. Rows above the first stop or below the last keep that stop's colour.
Shader VerticalStops(float y0, float y1, std::vector<Stop> stops)
{
    return [=](float, float y) {
        const float t = y1 > y0 ? (y - y0) / (y1 - y0) : 0.0f;
        if (t <= stops.front().at)
            return stops.front().color;
        for (std::size_t i = 1; i < stops.size(); ++i)
            if (t <= stops[i].at) {
                const float span = stops[i].at - stops[i - 1].at;
                // Stop i - 1 has already been passed here, so u measures the way from it to stop
                // i: with stops at 0.2 and 0.6, t = 0.3 gives 0.25.
                const float u = span > 0 ? (t - stops[i - 1].at) / span : 1.0f;
                return Mix(stops[i - 1].color, stops[i].color, u);
            }
        return stops.back().color;
    };
}

// r divides the distance, so it must be above zero; beyond r the colour stays at outer.
Shader Radial(float cx, float cy, float r, Color inner, Color outer)
{
    return [=](float x, float y) {
        const float t = std::clamp(std::hypot(x - cx, y - cy) / r, 0.0f, 1.0f);
        return Mix(inner, outer, t);
    };
}

void Fill(Image& img, const Shape& s, const Shader& shader, float opacity)
{
    // The box is a pixel wider than the shape's bounds, since coverage reaches half a pixel past
    // the outline, and is cut to the picture.
    const int x0 = std::max(0, static_cast<int>(std::floor(s.x0)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(s.y0)) - 1);
    const int x1 = std::min(img.Width(), static_cast<int>(std::ceil(s.x1)) + 1);
    const int y1 = std::min(img.Height(), static_cast<int>(std::ceil(s.y1)) + 1);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            // The shape returns a signed distance, negative inside. A pixel centre on the outline
            // gets half coverage, one 0.2 outside gets 0.3, and half a pixel either way reaches
            // full or none.
            const float cover = std::clamp(0.5f - s(px, py), 0.0f, 1.0f);
            if (cover > 0.0f)
                img.Paint(x, y, shader(px, py), cover * opacity);
        }
}

void Fill(Image& img, const Shape& s, Color c, float opacity)
{
    Fill(img, s, Solid(c), opacity);
}

void PaintMask(Image& img, const Mask& m, int x, int y, const Shader& shader, float opacity)
{
    for (int j = 0; j < m.Height(); ++j)
        for (int i = 0; i < m.Width(); ++i) {
            const float a = m.At(i, j);
            // The shader gets picture coordinates, not mask ones, so one gradient can run on
            // across several masks painted side by side.
            if (a > 0.0f)
                img.Paint(x + i, y + j, shader(x + i + 0.5f, y + j + 0.5f), a * opacity);
        }
}

void PaintMask(Image& img, const Mask& m, int x, int y, Color c, float opacity)
{
    PaintMask(img, m, x, y, Solid(c), opacity);
}

void Blit(Image& dst, const Image& src, int x, int y)
{
    for (int j = 0; j < src.Height(); ++j)
        for (int i = 0; i < src.Width(); ++i)
            if (src.IsSet(i, j))
                dst.Set(x + i, y + j, src.At(i, j));
}

Image Downscaled(const Image& src, int width, int height)
{
    Image out(width, height);
    const float sx = static_cast<float>(src.Width()) / width;
    const float sy = static_cast<float>(src.Height()) / height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The output pixel's footprint in source coordinates. Scaling 5 columns to 2 gives sx
            // = 2.5, so output column 1 covers 2.5 to 5 and takes source columns 2, 3 and 4 with
            // widths 0.5, 1 and 1.
            const float fx0 = x * sx, fx1 = (x + 1) * sx;
            const float fy0 = y * sy, fy1 = (y + 1) * sy;
            Color sum{};
            float wsum = 0;
            for (int j = static_cast<int>(fy0); j < static_cast<int>(std::ceil(fy1)); ++j)
                for (int i = static_cast<int>(fx0); i < static_cast<int>(std::ceil(fx1)); ++i) {
                    const float wx = std::min(fx1, i + 1.0f) - std::max(fx0, static_cast<float>(i));
                    const float wy = std::min(fy1, j + 1.0f) - std::max(fy0, static_cast<float>(j));
                    const float w = wx * wy;
                    if (w <= 0)
                        continue;
                    // Rounding can push the footprint's end slightly past the source, and the
                    // ceiling then yields one index too many, so the index is held at the last
                    // pixel.
                    const Color c = src.At(std::min(i, src.Width() - 1), std::min(j, src.Height() - 1));
                    sum = Color{sum.r + c.r * w, sum.g + c.g * w, sum.b + c.b * w};
                    wsum += w;
                }
            // Dividing by the weights really summed, rather than by sx * sy, keeps a flat colour
            // flat despite rounding.
            out.Set(x, y, Scale(sum, 1.0f / wsum));
        }
    return out;
}

Image DownscaledKeyed(const Image& src, int width, int height)
{
    Image out(width, height);
    const float sx = static_cast<float>(src.Width()) / width;
    const float sy = static_cast<float>(src.Height()) / height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float fx0 = x * sx, fx1 = (x + 1) * sx;
            const float fy0 = y * sy, fy1 = (y + 1) * sy;
            Color sum{};
            float setWeight = 0, total = 0;
            for (int j = static_cast<int>(fy0); j < static_cast<int>(std::ceil(fy1)); ++j)
                for (int i = static_cast<int>(fx0); i < static_cast<int>(std::ceil(fx1)); ++i) {
                    const float w = (std::min(fx1, i + 1.0f) - std::max(fx0, static_cast<float>(i))) *
                                    (std::min(fy1, j + 1.0f) - std::max(fy0, static_cast<float>(j)));
                    if (w <= 0)
                        continue;
                    // The total counts unset pixels too, as it is the area setWeight is judged
                    // against.
                    total += w;
                    if (!src.IsSet(i, j))
                        continue;
                    const Color c = src.At(i, j);
                    sum = Color{sum.r + c.r * w, sum.g + c.g * w, sum.b + c.b * w};
                    setWeight += w;
                }
            // Exactly half is enough: halving a picture sets a pixel when two of its four source
            // pixels are set, but not when one is. The sum is divided by the set weight alone, so
            // unset pixels don't darken the edges.
            if (setWeight >= total * 0.5f && setWeight > 0)
                out.Set(x, y, Scale(sum, 1.0f / setWeight));
        }
    return out;
}

// The result is not clamped here, so a factor above 1 can hand on channels beyond 255.
void Modulate(Image& img, const std::function<float(int, int)>& f)
{
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x)
            if (img.IsSet(x, y))
                img.Set(x, y, Scale(img.At(x, y), f(x, y)));
}

void FillImplicit(Image& img, int x0, int y0, int x1, int y1, const std::function<bool(float, float)>& inside,
                  const Shader& shader, int n, float opacity)
{
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, img.Width());
    y1 = std::min(y1, img.Height());
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            int hits = 0;
            for (int j = 0; j < n; ++j)
                for (int i = 0; i < n; ++i)
                    if (inside(x + (i + 0.5f) / n, y + (j + 0.5f) / n))
                        ++hits;
            if (hits > 0)
                img.Paint(x, y, shader(x + 0.5f, y + 0.5f), opacity * hits / static_cast<float>(n * n));
        }
}
