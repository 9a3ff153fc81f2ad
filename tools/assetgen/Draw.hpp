// Drawing onto pictures: filling shapes and masks with colours or shaders,
// copying pictures onto each other, scaling down.
#pragma once

#include "Image.hpp"
#include "Mask.hpp"
#include "Shape.hpp"

#include <functional>

// The colour of a fill at a pixel centre.
using Shader = std::function<Color(float x, float y)>;

Shader Solid(Color c);
// Linear ramp from c0 at (x0, y0) to c1 at (x1, y1), clamped beyond.
Shader Linear(float x0, float y0, Color c0, float x1, float y1, Color c1);
// Vertical ramp through colour stops {position 0..1, colour} over y0..y1.
struct Stop {
    float at;
    Color color;
};
Shader VerticalStops(float y0, float y1, std::vector<Stop> stops);
Shader Radial(float cx, float cy, float r, Color inner, Color outer);

// Anti-aliased inside set pixels, hard-edged against unset ones (Image::Paint).
void Fill(Image& img, const Shape& s, const Shader& shader, float opacity = 1.0f);
void Fill(Image& img, const Shape& s, Color c, float opacity = 1.0f);

// Paints the mask with its top-left at (x, y).
void PaintMask(Image& img, const Mask& m, int x, int y, const Shader& shader, float opacity = 1.0f);
void PaintMask(Image& img, const Mask& m, int x, int y, Color c, float opacity = 1.0f);

// Copies the set pixels of src with its top-left at (x, y).
void Blit(Image& dst, const Image& src, int x, int y);
// Area-average scaling of a fully set picture.
Image Downscaled(const Image& src, int width, int height);
// Scaling of a keyed picture: a pixel is set where most of its area was,
// with the average of the set pixels under it.
Image DownscaledKeyed(const Image& src, int width, int height);
// Shades set pixels by f(x, y) (multiplies their colour).
void Modulate(Image& img, const std::function<float(int, int)>& f);

// Fills where inside(x, y) holds, coverage from n x n samples per pixel,
// within the box [x0, x1) x [y0, y1). For shapes with no handy distance
// (flames, smoke, noisy edges).
void FillImplicit(Image& img, int x0, int y0, int x1, int y1, const std::function<bool(float, float)>& inside,
                  const Shader& shader, int n = 4, float opacity = 1.0f);
