#include <string>

#include "base/error.h"
#include "embedded_bitmaps.h"
#include "host/resources.h"
#include "render/surface.h"

namespace host {

std::span<const uint8_t> FindResourceBitmap(std::string_view name) {
  for (const resources::ResourceBitmap& bitmap : resources::EmbeddedBitmaps()) {
    if (bitmap.name == name) return bitmap.bytes;
  }
  return {};
}

}  // namespace host

namespace render {

void Surface::LoadFromResourceName(std::string_view name) {
  const std::span<const uint8_t> bmp = host::FindResourceBitmap(name);
  if (bmp.empty()) throw base::PlatformError("resource bitmap \"" + std::string(name) + "\" not found");
  LoadFromStream(bmp);
}

}  // namespace render
