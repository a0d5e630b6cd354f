/*
 * Converts between RgbImage and PNG files in memory through libpng's simplified API. The three
 * writers arrange pixels for their format and share `Header` and `Write`; the reader accepts 8-bit
 * RGB and RGBA and returns plain RGB. Failures are thrown as exceptions with libpng's message
 * where it has one.
 */
#include "png_fixture.h"

#include <png.h>

#include <map>
#include <stdexcept>
#include <string>

namespace prstooltest {
namespace {

// Zeroing the struct matters: libpng expects a null `opaque` and reads the flags.
png_image Header(const RgbImage& image, png_uint_32 format) {
  png_image header{};
  header.version = PNG_IMAGE_VERSION;
  header.width = static_cast<png_uint_32>(image.width);
  header.height = static_cast<png_uint_32>(image.height);
  header.format = format;
  return header;
}

// The whole file of `pixels` in `format`, with `colormap` for a paletted one.
Bytes Write(png_image header, const Bytes& pixels, const Bytes& colormap = {}) {
  png_alloc_size_t size = 0;
  const void* map = colormap.empty() ? nullptr : colormap.data();
  // With a null buffer libpng just reports the size needed, and the second call fills the buffer.
  // The row stride of 0 means rows are packed without padding.
  if (!png_image_write_to_memory(&header, nullptr, &size, 0, pixels.data(), 0, map))
    throw std::runtime_error(std::string("cannot size the PNG: ") + header.message);
  Bytes file(size);
  if (!png_image_write_to_memory(&header, file.data(), &size, 0, pixels.data(), 0, map))
    throw std::runtime_error(std::string("cannot write the PNG: ") + header.message);
  file.resize(size);
  return file;
}

}  // namespace

Bytes WritePngRgb(const RgbImage& image) { return Write(Header(image, PNG_FORMAT_RGB), image.rgb); }

Bytes WritePngRgba(const RgbImage& image, std::uint8_t alpha) {
  Bytes rgba;
  // Comparing `at + 3` leaves out an incomplete last pixel.
  for (std::size_t at = 0; at + 3 <= image.rgb.size(); at += 3)
    rgba.insert(rgba.end(), {image.rgb[at], image.rgb[at + 1], image.rgb[at + 2], alpha});
  return Write(Header(image, PNG_FORMAT_RGBA), rgba);
}

Bytes WritePngPaletted(const RgbImage& image) {
  std::map<std::uint32_t, std::uint8_t> index;
  Bytes palette, indices;
  for (std::size_t at = 0; at + 3 <= image.rgb.size(); at += 3) {
    const std::uint32_t key = image.rgb[at] << 16 | image.rgb[at + 1] << 8 | image.rgb[at + 2];
    // The index is computed before the insertion, so the first colour gets 0. Red, blue, red gives
    // indices 0, 1, 0 and a palette of two colours. A 257th colour would wrap to 0, but the check
    // after the loop throws before anything is written.
    auto [it, fresh] = index.try_emplace(key, static_cast<std::uint8_t>(index.size()));
    if (fresh) palette.insert(palette.end(), {image.rgb[at], image.rgb[at + 1], image.rgb[at + 2]});
    indices.push_back(it->second);
  }
  if (index.size() > 256) throw std::invalid_argument("more than 256 colours");
  png_image header = Header(image, PNG_FORMAT_RGB_COLORMAP);
  header.colormap_entries = static_cast<png_uint_32>(index.size());
  return Write(header, indices, palette);
}

RgbImage ReadPngRgb(const Bytes& file) {
  png_image header{};
  header.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&header, file.data(), file.size()))
    throw std::runtime_error(std::string("bad PNG: ") + header.message);
  // Grey, 16-bit and paletted files have other formats and are rejected, so output of
  // `WritePngPaletted` cannot be read back here.
  const bool rgb = header.format == PNG_FORMAT_RGB, rgba = header.format == PNG_FORMAT_RGBA;
  if (!rgb && !rgba) {
    // A successful begin holds memory that finishing the read would release, so leaving early has
    // to free it.
    png_image_free(&header);
    throw std::runtime_error("unsupported PNG: not 8-bit RGB or RGBA");
  }
  const int channels = rgb ? 3 : 4;
  Bytes pixels(PNG_IMAGE_SIZE(header));
  if (!png_image_finish_read(&header, nullptr, pixels.data(), 0, nullptr))
    throw std::runtime_error(std::string("bad PNG data: ") + header.message);
  RgbImage image{static_cast<int>(header.width), static_cast<int>(header.height), {}};
  // Steps over whole pixels but copies three bytes, which drops alpha without blending it.
  for (std::size_t at = 0; at < pixels.size(); at += channels)
    image.rgb.insert(image.rgb.end(), pixels.begin() + at, pixels.begin() + at + 3);
  return image;
}

}  // namespace prstooltest
