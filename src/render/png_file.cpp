#include "render/png_file.h"

#include <png.h>

#include <string>

#include "base/error.h"

namespace render {

std::vector<uint8_t> WritePng(const Surface& surface) {
  std::vector<uint8_t> rgb;
  rgb.reserve(static_cast<size_t>(surface.Width()) * surface.Height() * 3);
  for (int y = 0; y < surface.Height(); ++y)
    for (int x = 0; x < surface.Width(); ++x) {
      const TColor color = surface.Pixel(x, y);
      rgb.insert(rgb.end(), {static_cast<uint8_t>(RedOf(color)), static_cast<uint8_t>(GreenOf(color)),
                             static_cast<uint8_t>(BlueOf(color))});
    }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(surface.Width());
  image.height = static_cast<png_uint_32>(surface.Height());
  image.format = PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;
  // The first call measures the file, the second writes it.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr))
    throw base::PlatformError(std::string("The PNG file could not be made: ") + image.message);
  std::vector<uint8_t> file(size);
  if (!png_image_write_to_memory(&image, file.data(), &size, 0, rgb.data(), 0, nullptr))
    throw base::PlatformError(std::string("The PNG file could not be made: ") + image.message);
  file.resize(size);
  return file;
}

}  // namespace render
