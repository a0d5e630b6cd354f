// Builds BMP files field by field, so that tests can make valid files of
// every kind and break them one field at a time.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "render/surface.h"

namespace bmptest {

using render::TColor;

struct BmpSpec {
  uint32_t headerSize = 40;  // 12 core, 40 info, 108 V4, 124 V5
  int32_t width = 1, height = 1;
  uint16_t planes = 1, bits = 24;
  uint32_t compression = 0;
  uint32_t colorsUsed = 0;
  std::vector<uint32_t> masks;      // after a 40-byte header, inside a V4 or V5 one
  std::vector<TColor> palette;      // 3 bytes an entry after a core header, else 4
  std::vector<uint8_t> pixels;      // exactly as stored in the file
  std::optional<uint32_t> offBits;  // default: right after the palette
};

inline void Put(std::vector<uint8_t>& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

inline std::vector<uint8_t> BuildBmp(const BmpSpec& s) {
  std::vector<uint8_t> header;
  Put(header, s.headerSize, 4);
  if (s.headerSize == 12) {
    Put(header, static_cast<uint32_t>(s.width), 2);
    Put(header, static_cast<uint32_t>(s.height), 2);
    Put(header, s.planes, 2);
    Put(header, s.bits, 2);
  } else {
    Put(header, static_cast<uint32_t>(s.width), 4);
    Put(header, static_cast<uint32_t>(s.height), 4);
    Put(header, s.planes, 2);
    Put(header, s.bits, 2);
    Put(header, s.compression, 4);
    Put(header, static_cast<uint32_t>(s.pixels.size()), 4);
    Put(header, 2835, 4);
    Put(header, 2835, 4);
    Put(header, s.colorsUsed, 4);
    Put(header, 0, 4);
    if (s.headerSize > 40) {
      for (size_t i = 0; i < 4; ++i) Put(header, i < s.masks.size() ? s.masks[i] : 0, 4);
      header.resize(s.headerSize, 0);
    }
    if (s.headerSize == 40)
      for (uint32_t mask : s.masks) Put(header, mask, 4);
  }
  for (TColor c : s.palette) {
    header.push_back(static_cast<uint8_t>(render::BlueOf(c)));
    header.push_back(static_cast<uint8_t>(render::GreenOf(c)));
    header.push_back(static_cast<uint8_t>(render::RedOf(c)));
    if (s.headerSize != 12) header.push_back(0);
  }
  const uint32_t offBits = s.offBits.value_or(static_cast<uint32_t>(14 + header.size()));
  std::vector<uint8_t> file = {'B', 'M'};
  Put(file, static_cast<uint32_t>(14 + header.size() + s.pixels.size()), 4);
  Put(file, 0, 4);
  Put(file, offBits, 4);
  file.insert(file.end(), header.begin(), header.end());
  if (offBits > file.size() && offBits - file.size() < 4096)
    file.resize(offBits, 0);  // a gap before the pixels
  file.insert(file.end(), s.pixels.begin(), s.pixels.end());
  return file;
}

// Packs rows of pixel values (in file order) at `bits` per pixel, each row
// padded to four bytes; values of 16 bits and more are little-endian.
inline std::vector<uint8_t> PackRows(int bits, const std::vector<std::vector<uint32_t>>& rows) {
  std::vector<uint8_t> out;
  for (const auto& row : rows) {
    const size_t start = out.size();
    if (bits < 8) {
      uint32_t acc = 0;
      int filled = 0;
      for (uint32_t v : row) {
        acc = acc << bits | v;
        filled += bits;
        if (filled == 8) {
          out.push_back(static_cast<uint8_t>(acc));
          acc = 0;
          filled = 0;
        }
      }
      if (filled) out.push_back(static_cast<uint8_t>(acc << (8 - filled)));
    } else {
      for (uint32_t v : row) Put(out, v, bits / 8);
    }
    while ((out.size() - start) % 4) out.push_back(0);
  }
  return out;
}

// A palette whose entries are easy to tell apart.
inline std::vector<TColor> TestPalette(size_t count) {
  std::vector<TColor> palette;
  for (size_t i = 0; i < count; ++i)
    palette.push_back(render::RGB(static_cast<unsigned>(i * 37 % 256), static_cast<unsigned>(255 - i),
                                  static_cast<unsigned>(i * 11 % 256)));
  return palette;
}

}  // namespace bmptest
