// Shapes as signed distance fields (pixels, negative inside) with a bounding
// box, so that a fill visits only the pixels the shape can touch.
#pragma once

#include <functional>
#include <vector>

struct Point {
    float x = 0;
    float y = 0;
};

struct Shape {
    std::function<float(float, float)> distance;
    float x0 = 0;
    float y0 = 0;
    float x1 = 0;
    float y1 = 0;

    float operator()(float x, float y) const { return distance(x, y); }
};

Shape Circle(float cx, float cy, float r);
Shape Ellipse(float cx, float cy, float rx, float ry);
// Axis-aligned box from (x0, y0) to (x1, y1) in pixel edges, corners rounded by r.
Shape RoundRect(float x0, float y0, float x1, float y1, float r);
// A stroke of half-width w from a to b with round ends.
Shape Segment(Point a, Point b, float w);
Shape Polygon(std::vector<Point> points);

Shape Union(const Shape& a, const Shape& b);
Shape Intersect(const Shape& a, const Shape& b);
Shape Subtract(const Shape& a, const Shape& b);
// Grows the shape by d pixels (shrinks for negative d).
Shape Grow(const Shape& s, float d);
// The band of width w centred on the outline.
Shape Outline(const Shape& s, float w);
