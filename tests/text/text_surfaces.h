// Small surface helpers of the text tests.
#pragma once

#include <algorithm>

#include "render/surface.h"

namespace texttest {

inline render::Surface FilledSurface(int width, int height, render::PixelFormat format,
                                     render::TColor color) {
  render::Surface surface(width, height, format);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) surface.SetPixel(x, y, color);
  return surface;
}

// The bounding box of the pixels that differ from `background`; empty
// (all zero) when there are none.
inline render::Rect InkBox(const render::Surface& surface, render::TColor background) {
  render::Rect box{surface.Width(), surface.Height(), 0, 0};
  for (int y = 0; y < surface.Height(); ++y)
    for (int x = 0; x < surface.Width(); ++x) {
      if (surface.Pixel(x, y) == background) continue;
      box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
             std::max(box.bottom, y + 1)};
    }
  return box.right == 0 ? render::Rect{} : box;
}

inline bool Inside(const render::Rect& inner, const render::Rect& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

inline bool SamePixels(const render::Surface& a, const render::Surface& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
  return true;
}

inline render::Font MakeFont(const char* name, int height, render::TColor color = render::clWhite,
                             bool bold = false) {
  render::Font font;
  font.name = name;
  font.height = height;
  font.color = color;
  font.bold = bold;
  return font;
}

constexpr render::Brush kClearBrush{render::clWhite, render::BrushStyle::bsClear, nullptr};

}  // namespace texttest
