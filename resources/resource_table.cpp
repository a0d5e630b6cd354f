#include "embedded_bitmaps.h"
#include "platform/resources.h"

namespace platform {

std::span<const uint8_t> FindResourceBitmap(std::string_view name) {
  for (const embedded::ResourceBitmap& bitmap : embedded::EmbeddedBitmaps()) {
    if (bitmap.name == name) return bitmap.bytes;
  }
  return {};
}

}  // namespace platform
