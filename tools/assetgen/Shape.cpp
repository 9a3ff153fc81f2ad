// Signed distance fields of the basic shapes and their combinations.
#include "Shape.hpp"

#include <algorithm>
#include <cmath>

// Builds shapes as distance functions paired with the box that bounds them. The basic shapes
// capture their parameters by value, and the combining functions copy their operands into the new
// function, so a result can outlive the shapes it was made from. Only the sign decides inside or
// outside, and combinations work by taking the minimum, maximum or an offset of those distances.
Shape Circle(float cx, float cy, float r)
{
    return Shape{[=](float x, float y) { return std::hypot(x - cx, y - cy) - r; }, cx - r, cy - r, cx + r, cy + r};
}

Shape Ellipse(float cx, float cy, float rx, float ry)
{
    // Scaled-circle approximation, corrected by the gradient length.
    return Shape{[=](float x, float y) {
                     const float dx = (x - cx) / rx;
                     const float dy = (y - cy) / ry;
                     const float k0 = std::hypot(dx, dy);
                     const float k1 = std::hypot(dx / rx, dy / ry);
                     // At the exact centre the quotient would be 0/0. The nearest edge lies along
                     // the shorter radius, so that is the distance returned.
                     if (k1 == 0.0f)
                         return -std::min(rx, ry);
                     return k0 * (k0 - 1.0f) / k1;
                 },
                 cx - rx, cy - ry, cx + rx, cy + ry};
}

Shape RoundRect(float x0, float y0, float x1, float y1, float r)
{
    const float cx = (x0 + x1) / 2;
    const float cy = (y0 + y1) / 2;
    const float hx = (x1 - x0) / 2;
    const float hy = (y1 - y0) / 2;
    // A radius beyond half the shorter side cannot fit: a 4 x 10 box asked for r = 5 gets 2 and so
    // has fully round ends.
    r = std::min({r, hx, hy});
    return Shape{[=](float x, float y) {
                     // Measures against the box shrunk by r, then takes r off again. For a box
                     // 0..10 with r = 2, the point (5, 12) gives qx = -3 and qy = 4, so the result
                     // is 4 + 0 - 2 = 2 pixels outside.
                     const float qx = std::fabs(x - cx) - hx + r;
                     const float qy = std::fabs(y - cy) - hy + r;
                     const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
                     const float inside = std::min(std::max(qx, qy), 0.0f);
                     return outside + inside - r;
                 },
                 x0, y0, x1, y1};
}

Shape Segment(Point a, Point b, float w)
{
    return Shape{[=](float x, float y) {
                     const float px = x - a.x;
                     const float py = y - a.y;
                     const float bx = b.x - a.x;
                     const float by = b.y - a.y;
                     const float len2 = bx * bx + by * by;
                     // The position of the nearest point along the stroke, clamped to its ends,
                     // which makes them round. When a equals b it stays 0 and the shape is a disc.
                     const float h = len2 > 0 ? std::clamp((px * bx + py * by) / len2, 0.0f, 1.0f) : 0.0f;
                     return std::hypot(px - bx * h, py - by * h) - w;
                 },
                 std::min(a.x, b.x) - w, std::min(a.y, b.y) - w, std::max(a.x, b.x) + w, std::max(a.y, b.y) + w};
}

Shape Polygon(std::vector<Point> pts)
{
    // Reads the first point unchecked, so the list must not be empty.
    float x0 = pts[0].x, y0 = pts[0].y, x1 = x0, y1 = y0;
    for (const Point& p : pts) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return Shape{[pts = std::move(pts)](float x, float y) {
                     float d = 1e30f;
                     bool inside = false;
                     const std::size_t n = pts.size();
                     // j trails i and starts at the last point, so the outline closes without
                     // repeating the first one.
                     for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
                         const Point& a = pts[j];
                         const Point& b = pts[i];
                         const float ex = b.x - a.x, ey = b.y - a.y;
                         const float wx = x - a.x, wy = y - a.y;
                         const float len2 = ex * ex + ey * ey;
                         const float h = len2 > 0 ? std::clamp((wx * ex + wy * ey) / len2, 0.0f, 1.0f) : 0.0f;
                         d = std::min(d, std::hypot(wx - ex * h, wy - ey * h));
                         // Even-odd rule: each edge crossed by a ray to the right flips the state.
                         // The first test also rejects horizontal edges, so the division never
                         // sees a zero height.
                         if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
                             inside = !inside;
                     }
                     return inside ? -d : d;
                 },
                 x0, y0, x1, y1};
}

Shape Union(const Shape& a, const Shape& b)
{
    return Shape{[=](float x, float y) { return std::min(a(x, y), b(x, y)); }, std::min(a.x0, b.x0),
                 std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

Shape Intersect(const Shape& a, const Shape& b)
{
    // Shapes whose boxes do not overlap yield an inverted box, with x0 > x1 or y0 > y1.
    return Shape{[=](float x, float y) { return std::max(a(x, y), b(x, y)); }, std::max(a.x0, b.x0),
                 std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

Shape Subtract(const Shape& a, const Shape& b)
{
    // Negating b turns it inside out. The result never extends beyond a, so the box of a still
    // holds.
    return Shape{[=](float x, float y) { return std::max(a(x, y), -b(x, y)); }, a.x0, a.y0, a.x1, a.y1};
}

Shape Grow(const Shape& s, float d)
{
    return Shape{[=](float x, float y) { return s(x, y) - d; }, s.x0 - d, s.y0 - d, s.x1 + d, s.y1 + d};
}

Shape Outline(const Shape& s, float w)
{
    const float h = w / 2;
    // The absolute value folds inside and outside together, so the band reaches w / 2 to either
    // side and the box grows by that much.
    return Shape{[=](float x, float y) { return std::fabs(s(x, y)) - h; }, s.x0 - h, s.y0 - h, s.x1 + h, s.y1 + h};
}
