#include "render/png_file.h"

#include <png.h>

#include <algorithm>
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

Surface ReadPng(std::span<const uint8_t> file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  // The simplified reader frees its own state when it fails.
  if (!png_image_begin_read_from_memory(&image, file.data(), file.size()))
    throw base::PlatformError(base::kInvalidBitmapText, std::string("no PNG file: ") + image.message);
  if (uint64_t{image.width} * image.height > kMaxPngPixels) {
    png_image_free(&image);
    throw base::PlatformError(base::kInvalidBitmapText, "the PNG picture is " + std::to_string(image.width) +
                                                            "x" + std::to_string(image.height) +
                                                            ", larger than a picture can be");
  }
  image.format = PNG_FORMAT_BGR;
  const int width = static_cast<int>(image.width), height = static_cast<int>(image.height);
  Surface surface(width, height, PixelFormat::pf24bit);
  std::vector<uint8_t> bgr(PNG_IMAGE_SIZE(image));
  png_color black{0, 0, 0};
  if (!png_image_finish_read(&image, &black, bgr.data(), 0, nullptr))
    throw base::PlatformError(base::kInvalidBitmapText, std::string("a damaged PNG file: ") + image.message);
  const size_t row = static_cast<size_t>(width) * 3;
  for (int y = 0; y < height; ++y)
    std::copy_n(bgr.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(y)), row,
                surface.ScanLine(y).begin());
  return surface;
}

}  // namespace render
