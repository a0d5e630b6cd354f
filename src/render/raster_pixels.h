// Pixel access by format for the raster operations. A stored value is the
// number a pixel's bytes hold, read little-endian: a palette index for pf1bit
// and pf8bit, the 5-6-5 word for pf16bit, and blue | green << 8 | red << 16
// for pf24bit and pfDevice (whose fourth byte stays zero).
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "render/surface.h"

namespace render::raster {

using enum PixelFormat;

template <PixelFormat F>
constexpr uint32_t kValueMask = F == pf1bit    ? 0x1
                                : F == pf8bit  ? 0xFF
                                : F == pf16bit ? 0xFFFF
                                               : 0xFFFFFF;

constexpr int BytesPerPixel(PixelFormat format) {
  return format == pf16bit ? 2 : format == pf24bit ? 3 : format == pfDevice ? 4 : 1;
}
constexpr bool IsPaletted(PixelFormat format) { return format == pf1bit || format == pf8bit; }

// Red and blue change places between a colour value and a true-colour stored
// value; the swap is its own inverse.
constexpr uint32_t SwapRedBlue(uint32_t v) { return (v & 0xFF) << 16 | (v & 0xFF00) | (v >> 16 & 0xFF); }

constexpr uint16_t BgrTo565(uint32_t bgr) {
  return static_cast<uint16_t>((bgr >> 19 & 31) << 11 | (bgr >> 10 & 63) << 5 | (bgr >> 3 & 31));
}

// 5-6-5 word to the true-colour stored value; each channel widens by
// repeating its top bits. Blue and green make the low 16 bits, red the next
// eight, each worked out in 16 bits, so that a loop over a row of pixels
// becomes vector code on eight or sixteen pixels at a time.
constexpr uint32_t Widen565(uint32_t word) {
  const auto v = static_cast<uint16_t>(word);
  const auto blueGreen = static_cast<uint16_t>((v << 3 & 0xF8) | (v >> 2 & 0x7) | (v << 5 & 0xFC00) | (v >> 1 & 0x300));
  const auto red = static_cast<uint16_t>((v >> 8 & 0xF8) | v >> 13);
  return blueGreen | uint32_t{red} << 16;
}

template <PixelFormat F>
inline uint32_t Load(const uint8_t* row, size_t x) {
  if constexpr (F == pf1bit) {
    return row[x >> 3] >> (7 - (x & 7)) & 1;
  } else if constexpr (F == pf8bit) {
    return row[x];
  } else if constexpr (F == pf16bit && std::endian::native == std::endian::little) {
    uint16_t v;
    std::memcpy(&v, row + 2 * x, 2);
    return v;
  } else if constexpr (F == pf16bit) {
    return static_cast<uint32_t>(row[2 * x] | row[2 * x + 1] << 8);
  } else if constexpr (F == pf24bit) {
    const uint8_t* p = row + 3 * x;
    return static_cast<uint32_t>(p[0] | p[1] << 8 | p[2] << 16);
  } else if constexpr (std::endian::native == std::endian::little) {
    uint32_t v;
    std::memcpy(&v, row + 4 * x, 4);
    return v & 0xFFFFFF;
  } else {
    const uint8_t* p = row + 4 * x;
    return static_cast<uint32_t>(p[0] | p[1] << 8 | p[2] << 16);
  }
}

template <PixelFormat F>
inline void Store(uint8_t* row, size_t x, uint32_t v) {
  if constexpr (F == pf1bit) {
    const uint8_t bit = static_cast<uint8_t>(0x80 >> (x & 7));
    row[x >> 3] = static_cast<uint8_t>(v & 1 ? row[x >> 3] | bit : row[x >> 3] & ~bit);
  } else if constexpr (F == pf8bit) {
    row[x] = static_cast<uint8_t>(v);
  } else if constexpr (F == pf16bit && std::endian::native == std::endian::little) {
    const auto w = static_cast<uint16_t>(v);
    std::memcpy(row + 2 * x, &w, 2);
  } else if constexpr (F == pf16bit) {
    row[2 * x] = static_cast<uint8_t>(v);
    row[2 * x + 1] = static_cast<uint8_t>(v >> 8);
  } else if constexpr (F == pf24bit) {
    uint8_t* p = row + 3 * x;
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
  } else if constexpr (std::endian::native == std::endian::little) {
    const uint32_t w = v & 0xFFFFFF;
    std::memcpy(row + 4 * x, &w, 4);
  } else {
    uint8_t* p = row + 4 * x;
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
    p[3] = 0;
  }
}

// Calls fn with `value` as a compile-time constant
// (fn(std::integral_constant<...>)), so that per-pixel loops are compiled once
// for each value; a value not listed counts as the last one.
template <auto First, auto... Rest, class Fn>
decltype(auto) WithConstant(decltype(First) value, Fn&& fn) {
  if constexpr (sizeof...(Rest) == 0) {
    return fn(std::integral_constant<decltype(First), First>{});
  } else {
    if (value == First) return fn(std::integral_constant<decltype(First), First>{});
    return WithConstant<Rest...>(value, std::forward<Fn>(fn));
  }
}

template <class Fn>
decltype(auto) WithFormat(PixelFormat format, Fn&& fn) {
  return WithConstant<pf1bit, pf8bit, pf16bit, pf24bit, pfDevice>(format, std::forward<Fn>(fn));
}

// The palette entry nearest to a colour (squared distance, the first of equals).
uint32_t NearestEntry(std::span<const TColor> palette, TColor color);

// NearestEntry with a small cache, for converting many pixels to a palette.
class NearestIndex {
 public:
  explicit NearestIndex(std::span<const TColor> palette) : palette_(palette), cache_(kSlots, 0) {}
  uint32_t operator()(TColor color) {
    uint64_t& slot = cache_[(color * 2654435761u) >> (32 - kSlotBits)];
    const uint64_t key = static_cast<uint64_t>(color | 0x1000000) << 8;
    if ((slot & ~uint64_t{0xFF}) != key) slot = key | NearestEntry(palette_, color);
    return static_cast<uint32_t>(slot & 0xFF);
  }

 private:
  static constexpr int kSlotBits = 12;
  static constexpr size_t kSlots = size_t{1} << kSlotBits;
  std::span<const TColor> palette_;
  std::vector<uint64_t> cache_;
};

// A colour value from a stored value and back, for any format.
TColor ColorOfStored(PixelFormat format, std::span<const TColor> palette, uint32_t stored);
uint32_t StoredOfColor(PixelFormat format, std::span<const TColor> palette, TColor color);
uint32_t LoadStored(const Surface& surface, int x, int y);  // x, y inside
void StoreStored(Surface& surface, int x, int y, uint32_t stored);

}  // namespace render::raster
