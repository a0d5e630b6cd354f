// Small helpers of the surface tests.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "render/surface.h"

namespace surfacetest {

using render::PixelFormat;
using render::Surface;
using render::TColor;

inline Surface Filled(int width, int height, PixelFormat format, TColor color,
                      const std::vector<TColor>& palette = {}) {
  Surface surface(width, height, format);
  if (!palette.empty()) surface.SetPalette(palette);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) surface.SetPixel(x, y, color);
  return surface;
}

// Every pixel of its own colour, so that a test sees which one went where.
inline TColor Marker(int x, int y) { return render::RGB(40 + 20 * x, 10 + 30 * y, 200); }

inline Surface Marked(int width, int height, PixelFormat format = PixelFormat::pfDevice) {
  Surface surface(width, height, format);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) surface.SetPixel(x, y, Marker(x, y));
  return surface;
}

// A palette of 256 greys, index i holding (i, i, i): stored indices read back
// as colours.
inline std::vector<TColor> GreyPalette() {
  std::vector<TColor> palette(256);
  for (unsigned i = 0; i < 256; ++i) palette[i] = render::RGB(i, i, i);
  return palette;
}

inline std::string Hex(TColor c) {
  char text[16];
  std::snprintf(text, sizeof text, "%06X", c);
  return text;
}

inline const char* FormatName(PixelFormat format) {
  constexpr std::array names = {"pf1bit", "pf8bit", "pf16bit", "pf24bit", "pfDevice"};
  return names[static_cast<size_t>(format)];
}

}  // namespace surfacetest
