#include "render/raster_pixels.h"

namespace render::raster {

uint32_t NearestEntry(std::span<const TColor> palette, TColor color) {
  uint32_t best = 0;
  int bestDistance = INT32_MAX;
  for (size_t i = 0; i < palette.size() && bestDistance != 0; ++i) {
    const int dr = static_cast<int>(RedOf(palette[i])) - static_cast<int>(RedOf(color));
    const int dg = static_cast<int>(GreenOf(palette[i])) - static_cast<int>(GreenOf(color));
    const int db = static_cast<int>(BlueOf(palette[i])) - static_cast<int>(BlueOf(color));
    const int distance = dr * dr + dg * dg + db * db;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = static_cast<uint32_t>(i);
    }
  }
  return best;
}

TColor ColorOfStored(PixelFormat format, std::span<const TColor> palette, uint32_t stored) {
  switch (format) {
    case pf1bit:
    case pf8bit:
      return stored < palette.size() ? palette[stored] : clBlack;
    case pf16bit:
      return ColorFrom565(static_cast<uint16_t>(stored));
    case pf24bit:
    case pfDevice:
      break;
  }
  return SwapRedBlue(stored);
}

uint32_t StoredOfColor(PixelFormat format, std::span<const TColor> palette, TColor color) {
  switch (format) {
    case pf1bit:
    case pf8bit:
      return NearestEntry(palette, color);
    case pf16bit:
      return ColorTo565(color);
    case pf24bit:
    case pfDevice:
      break;
  }
  return SwapRedBlue(color & 0xFFFFFF);
}

uint32_t LoadStored(const Surface& surface, int x, int y) {
  const uint8_t* row = surface.ScanLine(y).data();
  return WithFormat(surface.GetPixelFormat(),
                    [&](auto f) { return Load<decltype(f)::value>(row, static_cast<size_t>(x)); });
}

void StoreStored(Surface& surface, int x, int y, uint32_t stored) {
  uint8_t* row = surface.ScanLine(y).data();
  WithFormat(surface.GetPixelFormat(),
             [&](auto f) { Store<decltype(f)::value>(row, static_cast<size_t>(x), stored); });
}

}  // namespace render::raster
