// BMP files: the reader behind LoadFromStream and the writer behind
// SaveToStream and the harness shots.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "render/surface.h"

namespace render {

// Throws PlatformError(kInvalidBitmapText) for any malformed file. Reads
// core, info, V4 and V5 headers; 1, 4, 8, 16, 24 and 32 bits; BI_RGB,
// BI_BITFIELDS, BI_RLE8, BI_RLE4; bottom-up and top-down. 1- and 8-bit files
// keep their palette (4-bit ones load as 8-bit), 16-bit files become 5-6-5,
// 32-bit ones the device format.
Surface ReadBmp(std::span<const uint8_t> file);

// The size and depth that the headers of a BMP file give, checked as ReadBmp
// checks them, without its pixels: what a picture will take is known before
// it is made. Throws PlatformError as ReadBmp does.
struct BmpShape {
  int width = 0, height = 0;
  int bits = 0;  // as the file stores them
};
BmpShape ReadBmpShape(std::span<const uint8_t> file);

// Writes a bottom-up BI_RGB file in the surface's own depth (device surfaces
// as 32 bits), with the palette of a paletted one.
std::vector<uint8_t> WriteBmp(const Surface& surface);
// Writes a 24-bit file whatever the surface's format.
std::vector<uint8_t> WriteBmp24(const Surface& surface);

}  // namespace render
