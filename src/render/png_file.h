// PNG files of surfaces, for the player's screenshots.
#pragma once

#include <cstdint>
#include <vector>

#include "render/surface.h"

namespace render {

// An 8-bit RGB file of the surface's pixels, whatever its format. Throws
// PlatformError when libpng refuses.
std::vector<uint8_t> WritePng(const Surface& surface);

}  // namespace render
