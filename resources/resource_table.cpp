/*
 * Looks up a bitmap in the build's embedded table by exact name, one entry after another, and
 * fills a surface from the bytes found.
 */
#include <string>

#include "embedded_bitmaps.h"
#include "platform/platform_error.h"
#include "platform/resources.h"
#include "platform/surface.h"

namespace platform {

std::span<const uint8_t> FindResourceBitmap(std::string_view name) {
  for (const embedded::ResourceBitmap& bitmap : embedded::EmbeddedBitmaps()) {
    if (bitmap.name == name) return bitmap.bytes;
  }
  return {};
}

void Surface::LoadFromResourceName(std::string_view name) {
  const std::span<const uint8_t> bmp = FindResourceBitmap(name);
  // An unknown name comes back as an empty span, so it ends here and never reaches LoadFromStream.
  if (bmp.empty()) throw PlatformError("resource bitmap \"" + std::string(name) + "\" not found");
  LoadFromStream(bmp);
}

}  // namespace platform
