// Surfaces: the bitmaps and canvases the engine draws with. Every operation
// clips to the surfaces involved, so no rectangle reads or writes outside one.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "render/surface_pixels.h"

namespace render {

// Colour value: red in bits 0-7, green in bits 8-15, blue in bits 16-23.
using TColor = uint32_t;
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clGray = 0x808080;

constexpr TColor RGB(unsigned r, unsigned g, unsigned b) {
  return (r & 255) | (g & 255) << 8 | (b & 255) << 16;
}
constexpr unsigned RedOf(TColor c) { return c & 255; }
constexpr unsigned GreenOf(TColor c) { return c >> 8 & 255; }
constexpr unsigned BlueOf(TColor c) { return c >> 16 & 255; }

// pf1bit and pf8bit carry a palette; pf16bit is 5-6-5 in one little-endian
// word; pf24bit is blue, green, red bytes; pfDevice is the display's own
// 32-bit format, bytes blue, green, red, unused.
enum class PixelFormat { pf1bit, pf8bit, pf16bit, pf24bit, pfDevice };

int BitsPerPixel(PixelFormat format);

// A 16-bit value widens by repeating its top bits, so 31 becomes 255.
constexpr uint16_t ColorTo565(TColor c) {
  return static_cast<uint16_t>((RedOf(c) >> 3) << 11 | (GreenOf(c) >> 2) << 5 | BlueOf(c) >> 3);
}
constexpr TColor ColorFrom565(uint16_t v) {
  unsigned r = v >> 11 & 31, g = v >> 5 & 63, b = v & 31;
  return RGB(r << 3 | r >> 2, g << 2 | g >> 4, b << 3 | b >> 2);
}

enum class CopyMode { cmSrcCopy, cmSrcAnd, cmSrcPaint, cmNotSrcCopy, cmDstInvert };

// Right column and bottom row excluded.
struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool operator==(const Rect&) const = default;
};

class Surface;

enum class BrushStyle { bsSolid, bsClear };
struct Brush {
  TColor color = clWhite;
  BrushStyle style = BrushStyle::bsSolid;
  // An 8x8 pattern repeated from the surface origin; not owned.
  const Surface* pattern = nullptr;
};
constexpr Brush SolidBrush(TColor color) { return Brush{color, BrushStyle::bsSolid, nullptr}; }
constexpr Brush kClearBrush{clWhite, BrushStyle::bsClear, nullptr};

// The box behind drawn text: filled in this colour, or none.
using TextBox = std::optional<TColor>;
constexpr TextBox kNoTextBox = std::nullopt;

enum class FontPitch { fpDefault, fpFixed, fpVariable };
struct Font {
  std::string name = "default";  // UTF-8, as the engine names it ("ＭＳ ゴシック")
  int height = 16;               // cell height in pixels
  TColor color = clBlack;
  FontPitch pitch = FontPitch::fpDefault;
  bool bold = false;
};

class Surface {
 public:
  Surface() = default;
  Surface(int width, int height, PixelFormat format);

  int Width() const { return width_; }
  int Height() const { return height_; }
  PixelFormat GetPixelFormat() const { return format_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }

  // Resizing leaves the pixels undefined (here: zero); a format change
  // converts the pixels.
  void SetWidth(int width);
  void SetHeight(int height);
  void SetSize(int width, int height);
  void SetPixelFormat(PixelFormat format);

  // Palette of a pf1bit or pf8bit surface.
  std::span<const TColor> Palette() const { return palette_; }
  void SetPalette(std::span<const TColor> colors);

  // The bytes of one row, row 0 at the top; empty for a row outside. Inline,
  // as the copies ask for every row they touch.
  std::span<uint8_t> ScanLine(int row) {
    if (row < 0 || row >= height_) return {};
    return {pixels_.data() + static_cast<size_t>(row) * static_cast<size_t>(stride_),
            static_cast<size_t>(stride_)};
  }
  std::span<const uint8_t> ScanLine(int row) const {
    if (row < 0 || row >= height_) return {};
    return {pixels_.data() + static_cast<size_t>(row) * static_cast<size_t>(stride_),
            static_cast<size_t>(stride_)};
  }
  int Stride() const { return stride_; }

  TColor Pixel(int x, int y) const;  // clBlack outside the surface
  void SetPixel(int x, int y, TColor color);
  // The value stored for a colour in this surface's format.
  uint32_t StoredValue(TColor color) const;

  // Throws PlatformError for an unknown resource or a malformed bitmap; on
  // failure the surface is unchanged. Defined with the art itself in
  // quenlow_resources (resources/resource_table.cpp), which a program that
  // loads the art links.
  void LoadFromResourceName(std::string_view name);
  void LoadFromStream(std::span<const uint8_t> bmp);
  std::vector<uint8_t> SaveToStream() const;

  // The raster operation is named at each call, so that no earlier call's
  // mode carries over into the next copy.
  void Draw(int x, int y, const Surface& source, CopyMode mode = CopyMode::cmSrcCopy);
  void StretchDraw(Rect destination, const Surface& source, CopyMode mode = CopyMode::cmSrcCopy);
  void CopyRect(Rect destination, const Surface& source, Rect sourceRect,
                CopyMode mode = CopyMode::cmSrcCopy);
  void FillRect(Rect rect, const Brush& brush);
  // The outline in penColor around an inside filled with `brush`.
  void Rectangle(Rect rect, const Brush& brush);
  // Shift-JIS text (code page 932) in the surface's font, over its cells
  // filled in `box`'s colour when it has one.
  void TextOut(int x, int y, std::string_view sjis, TextBox box);
  int TextWidth(std::string_view sjis) const;

  TColor penColor = clBlack;
  Font font;

 private:
  void Allocate(int width, int height, PixelFormat format);

  int width_ = 0, height_ = 0, stride_ = 0;
  PixelFormat format_ = PixelFormat::pfDevice;
  std::vector<TColor> palette_;
  PixelBytes pixels_;
};

}  // namespace render
