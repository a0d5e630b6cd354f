// Drawing helpers of the build-time art generators (the program's own art and
// the demo's pictures): colour mixing, rectangles, gradients, soft discs,
// glows, filled polygons and text on a platform surface.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "render/surface.h"

namespace drawing {

using render::Rect;
using render::Surface;
using render::TColor;

// The colour t of the way from a to b (t from 0 to 1), each channel rounded.
TColor Mix(TColor a, TColor b, double t);
TColor Scale(TColor c, double factor);

// Rect shrunk by d pixels on every side.
Rect Inset(Rect rect, int d);

// Pixel at (x, y) := mix of itself and `color` by `alpha` (0 to 1); ignores
// places outside the surface.
void Blend(Surface& s, int x, int y, TColor color, double alpha);
void FillRect(Surface& s, Rect r, TColor color);
void BlendRect(Surface& s, Rect r, TColor color, double alpha);
// A one-pixel ring along the edges of r: lit on the top and left edges,
// shade on the bottom and right ones.
void Ring(Surface& s, Rect r, TColor lit, TColor shade);

struct Stop {
  double at;  // 0 at the top of the rectangle, 1 at its bottom
  TColor color;
};
// Rows shade through the stops from the top of r to its bottom.
void VerticalGradient(Surface& s, Rect r, const std::vector<Stop>& stops);

// A filled disc with an edge softened over one pixel. With `key` set, pixels
// of the key colour are either covered fully or left alone, so that an
// overlay's transparent colour never mixes into its edges.
void Disc(Surface& s, double cx, double cy, double r, TColor color);
void KeyedDisc(Surface& s, double cx, double cy, double rx, double ry, TColor color, TColor key);
void Ellipse(Surface& s, double cx, double cy, double rx, double ry, TColor color, double alpha = 1.0);
// Light falling off from the centre: alpha `strength` there, 0 at radius r.
void Glow(Surface& s, double cx, double cy, double r, TColor color, double strength);

struct Point {
  double x, y;
};
// Filled by the even-odd rule at pixel centres; hard edges.
void Polygon(Surface& s, const std::vector<Point>& points, TColor color, double alpha = 1.0);
// A straight line of the given width (a thin polygon).
void Line(Surface& s, Point a, Point b, double width, TColor color, double alpha = 1.0);

// UTF-8 text in one of the engine's font names, blended over the picture.
void Text(Surface& s, int x, int y, std::string_view utf8, std::string_view font, int height, TColor color);
// Characters one under another, `step` pixels apart.
void VerticalText(Surface& s, int x, int y, std::string_view utf8, std::string_view font, int height,
                  int step, TColor color);

// A deterministic pseudo-random sequence, so that every build draws the same.
class Random {
 public:
  explicit Random(uint32_t seed) : state_(seed) {}
  uint32_t Next();
  int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }
  double Unit() { return (Next() & 0xFFFF) / 65536.0; }

 private:
  uint32_t state_;
};

// An 8-bit copy of a true-colour drawing whose palette holds exactly its
// colours (padded with black to 256 entries). Throws std::runtime_error when
// the drawing uses more than 256 colours.
Surface ToPaletted(const Surface& drawing);

}  // namespace drawing
