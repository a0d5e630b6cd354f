// PNG files of surfaces, for the player's screenshots, and PNG pictures of a
// translation read into surfaces.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "render/surface.h"

namespace render {

// An 8-bit RGB file of the surface's pixels, whatever its format. Throws
// PlatformError when libpng refuses.
std::vector<uint8_t> WritePng(const Surface& surface);

// A picture no larger than a PRS file can hold: its colours as 24 bits, the
// alpha channel composed onto black. Throws PlatformError(kInvalidBitmapText)
// for a file that is no PNG, is damaged or is larger.
Surface ReadPng(std::span<const uint8_t> file);
inline constexpr uint64_t kMaxPngPixels = (uint64_t{1} << 24) / 3;

}  // namespace render
