// The table of resource bitmaps that the build embeds into the program.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace resources {

struct ResourceBitmap {
  std::string_view name;
  std::span<const uint8_t> bytes;  // a whole BMP file
};

// Defined in the source file the art generator writes at build time.
std::span<const ResourceBitmap> EmbeddedBitmaps();

}  // namespace resources
