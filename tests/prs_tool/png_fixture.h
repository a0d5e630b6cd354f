// Plain PNG files for the picture tool's tests, written and read here with
// libpng's own simplified interface, so that the tool's PNG code is checked
// against files it did not make.
#pragma once

#include <cstdint>
#include <vector>

namespace prstooltest {

using Bytes = std::vector<std::uint8_t>;

struct RgbImage {
  int width = 0, height = 0;
  Bytes rgb;  // red, green, blue per pixel, rows from the top
};

// Colour type 2 (RGB), 6 (RGBA: `alpha` for every pixel) or 3 (palette of
// the image's distinct colours, at most 256).
Bytes WritePngRgb(const RgbImage& image);
Bytes WritePngRgba(const RgbImage& image, std::uint8_t alpha);
Bytes WritePngPaletted(const RgbImage& image);

// Reads 8-bit RGB or RGBA PNG files (the colour channels; alpha is left out)
// and refuses any other kind.
RgbImage ReadPngRgb(const Bytes& file);

}  // namespace prstooltest
