#include "png_fixture.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>

namespace prstooltest {
namespace {

void PutU32(Bytes& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

std::uint32_t GetU32(const Bytes& in, std::size_t at) {
  return static_cast<std::uint32_t>(in.at(at)) << 24 | in.at(at + 1) << 16 | in.at(at + 2) << 8 |
         in.at(at + 3);
}

void PutChunk(Bytes& out, const char* type, const Bytes& data) {
  PutU32(out, static_cast<std::uint32_t>(data.size()));
  Bytes body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  out.insert(out.end(), body.begin(), body.end());
  PutU32(out, static_cast<std::uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

// Rows with filter 0, then the whole file around them.
Bytes PngFile(int width, int height, std::uint8_t colorType, const Bytes& rows, const Bytes& palette) {
  uLongf packedSize = compressBound(rows.size());
  Bytes packed(packedSize);
  compress2(packed.data(), &packedSize, rows.data(), rows.size(), 6);
  packed.resize(packedSize);
  Bytes file = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  Bytes header;
  PutU32(header, static_cast<std::uint32_t>(width));
  PutU32(header, static_cast<std::uint32_t>(height));
  header.insert(header.end(), {8, colorType, 0, 0, 0});
  PutChunk(file, "IHDR", header);
  if (!palette.empty()) PutChunk(file, "PLTE", palette);
  PutChunk(file, "IDAT", packed);
  PutChunk(file, "IEND", {});
  return file;
}

Bytes Rows(const RgbImage& image, int channels, std::uint8_t alpha) {
  Bytes rows;
  for (int y = 0; y < image.height; ++y) {
    rows.push_back(0);
    for (int x = 0; x < image.width; ++x) {
      const std::size_t at = 3 * (static_cast<std::size_t>(y) * image.width + x);
      rows.insert(rows.end(), image.rgb.begin() + static_cast<std::ptrdiff_t>(at),
                  image.rgb.begin() + static_cast<std::ptrdiff_t>(at + 3));
      if (channels == 4) rows.push_back(alpha);
    }
  }
  return rows;
}

std::uint8_t Paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return static_cast<std::uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

}  // namespace

Bytes WritePngRgb(const RgbImage& image) {
  return PngFile(image.width, image.height, 2, Rows(image, 3, 0), {});
}

Bytes WritePngRgba(const RgbImage& image, std::uint8_t alpha) {
  return PngFile(image.width, image.height, 6, Rows(image, 4, alpha), {});
}

Bytes WritePngPaletted(const RgbImage& image) {
  std::map<std::uint32_t, std::uint8_t> index;
  Bytes palette, rows;
  for (int y = 0; y < image.height; ++y) {
    rows.push_back(0);
    for (int x = 0; x < image.width; ++x) {
      const std::size_t at = 3 * (static_cast<std::size_t>(y) * image.width + x);
      const std::uint32_t key = image.rgb[at] << 16 | image.rgb[at + 1] << 8 | image.rgb[at + 2];
      auto [it, fresh] = index.try_emplace(key, static_cast<std::uint8_t>(index.size()));
      if (fresh) palette.insert(palette.end(), {image.rgb[at], image.rgb[at + 1], image.rgb[at + 2]});
      rows.push_back(it->second);
    }
  }
  if (index.size() > 256) throw std::invalid_argument("more than 256 colours");
  return PngFile(image.width, image.height, 3, rows, palette);
}

RgbImage ReadPngRgb(const Bytes& file) {
  RgbImage image;
  Bytes packed;
  int channels = 0;
  for (std::size_t at = 8; at + 8 <= file.size();) {
    const std::uint32_t length = GetU32(file, at);
    const std::string type(file.begin() + static_cast<std::ptrdiff_t>(at + 4),
                           file.begin() + static_cast<std::ptrdiff_t>(at + 8));
    const auto data = file.begin() + static_cast<std::ptrdiff_t>(at + 8);
    if (type == "IHDR") {
      image.width = static_cast<int>(GetU32(file, at + 8));
      image.height = static_cast<int>(GetU32(file, at + 12));
      if (file.at(at + 16) != 8 || file.at(at + 20) != 0) throw std::runtime_error("unsupported PNG");
      channels = file.at(at + 17) == 2 ? 3 : file.at(at + 17) == 6 ? 4 : 0;
      if (channels == 0) throw std::runtime_error("unsupported PNG colour type");
    } else if (type == "IDAT") {
      packed.insert(packed.end(), data, data + length);
    }
    at += 12 + length;
  }
  const std::size_t stride = static_cast<std::size_t>(image.width) * channels;
  uLongf rowsSize = (stride + 1) * image.height;
  Bytes rows(rowsSize);
  if (uncompress(rows.data(), &rowsSize, packed.data(), packed.size()) != Z_OK || rowsSize != rows.size())
    throw std::runtime_error("bad PNG data");
  Bytes previous(stride, 0), current(stride);
  for (int y = 0; y < image.height; ++y) {
    const std::uint8_t filter = rows[y * (stride + 1)];
    for (std::size_t i = 0; i < stride; ++i) {
      const int raw = rows[y * (stride + 1) + 1 + i];
      const int left = i >= static_cast<std::size_t>(channels) ? current[i - channels] : 0;
      const int up = previous[i];
      const int upLeft = i >= static_cast<std::size_t>(channels) ? previous[i - channels] : 0;
      const int predictor = filter == 1   ? left
                            : filter == 2 ? up
                            : filter == 3 ? (left + up) / 2
                            : filter == 4 ? Paeth(left, up, upLeft)
                                          : 0;
      current[i] = static_cast<std::uint8_t>(raw + predictor);
    }
    for (int x = 0; x < image.width; ++x)
      for (int c = 0; c < 3; ++c) image.rgb.push_back(current[static_cast<std::size_t>(x) * channels + c]);
    previous = current;
  }
  return image;
}

}  // namespace prstooltest
