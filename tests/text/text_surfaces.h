// Small surface helpers of the text tests.
#pragma once

#include <algorithm>

#include "platform/surface.h"

namespace texttest {

inline platform::Surface FilledSurface(int width, int height, platform::PixelFormat format,
                                       platform::TColor color) {
  // The new surface's own contents don't matter, because the loops below overwrite each pixel.
  platform::Surface surface(width, height, format);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) surface.SetPixel(x, y, color);
  return surface;
}

// The bounding box of the pixels that differ from `background`; empty
// (all zero) when there are none.
inline platform::Rect InkBox(const platform::Surface& surface, platform::TColor background) {
  // The box starts inside out, left and top at the surface size and right and bottom at 0, so the
  // first differing pixel sets all four edges through min and max.
  platform::Rect box{surface.Width(), surface.Height(), 0, 0};
  for (int y = 0; y < surface.Height(); ++y)
    for (int x = 0; x < surface.Width(); ++x) {
      if (surface.Pixel(x, y) == background) continue;
      // Right and bottom are exclusive, hence the + 1: a single pixel at (3, 4) gives {3, 4, 4,
      // 5}.
      box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
             std::max(box.bottom, y + 1)};
    }
  // A found pixel makes right at least 1, so 0 means none was found and the inside-out start box
  // must not be returned.
  return box.right == 0 ? platform::Rect{} : box;
}

inline bool Inside(const platform::Rect& inner, const platform::Rect& outer) {
  // Shared edges count as inside, so a rectangle is inside itself.
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

inline bool SamePixels(const platform::Surface& a, const platform::Surface& b) {
  // Comparing sizes first keeps the loop from reading `b` beyond its edges.
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
  return true;
}

inline platform::Font MakeFont(const char* name, int height, platform::TColor color = platform::clWhite,
                               bool bold = false) {
  platform::Font font;
  font.name = name;
  font.height = height;
  font.color = color;
  font.bold = bold;
  return font;
}

constexpr platform::Brush kClearBrush{platform::clWhite, platform::BrushStyle::bsClear, nullptr};

}  // namespace texttest
