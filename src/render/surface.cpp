#include "render/surface.h"

#include <algorithm>
#include <string>
#include <utility>

#include "base/error.h"
#include "render/bmp_codec.h"
#include "render/raster_blit.h"
#include "render/raster_pixels.h"
#include "render/text_render.h"

namespace render {

namespace {

using enum PixelFormat;

// Far above any picture of the game; a mistaken size must not take all memory.
constexpr int kMaxSide = 32768;
constexpr size_t kMaxBytes = size_t{1} << 30;

// 3-3-2 for pf8bit (index bits rrrgggbb), so that index 0 is black and 255 is
// white, as in the 1-bit palette.
std::vector<TColor> DefaultPalette(PixelFormat format) {
  if (format == pf1bit) return {clBlack, clWhite};
  std::vector<TColor> palette(256);
  for (unsigned i = 0; i < palette.size(); ++i) {
    const unsigned r = i >> 5 & 7, g = i >> 2 & 7, b = i & 3;
    palette[i] = RGB(r << 5 | r << 2 | r >> 1, g << 5 | g << 2 | g >> 1, b * 85);
  }
  return palette;
}

size_t PaletteSize(PixelFormat format) { return format == pf1bit ? 2 : format == pf8bit ? 256 : 0; }

// New pixels for a surface whose pen and font stay.
void AdoptPixels(Surface& target, Surface&& pixels) {
  pixels.penColor = target.penColor;
  pixels.font = std::move(target.font);
  target = std::move(pixels);
}

void FillWithBrush(Surface& surface, raster::Box box, const Brush& brush) {
  if (brush.style == BrushStyle::bsClear) return;
  if (brush.pattern && !brush.pattern->Empty())
    raster::FillPattern(surface, box, *brush.pattern);
  else
    raster::FillColor(surface, box, brush.color);
}

}  // namespace

int BitsPerPixel(PixelFormat format) {
  switch (format) {
    case pf1bit:
      return 1;
    case pf8bit:
      return 8;
    case pf16bit:
      return 16;
    case pf24bit:
      return 24;
    case pfDevice:
      break;
  }
  return 32;
}

Surface::Surface(int width, int height, PixelFormat format) { Allocate(width, height, format); }

void Surface::Allocate(int width, int height, PixelFormat format) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width > kMaxSide || height > kMaxSide)
    throw base::PlatformError("surface too large: " + std::to_string(width) + "x" + std::to_string(height));
  const int stride = format == pf1bit ? (width + 7) / 8 : width * raster::BytesPerPixel(format);
  const size_t bytes = static_cast<size_t>(stride) * static_cast<size_t>(height);
  if (bytes > kMaxBytes)
    throw base::PlatformError("surface too large: " + std::to_string(width) + "x" + std::to_string(height));
  if (!raster::IsPaletted(format))
    palette_.clear();
  else if (format != format_ || palette_.size() != PaletteSize(format))
    palette_ = DefaultPalette(format);
  pixels_.assign(bytes, 0);
  width_ = width;
  height_ = height;
  stride_ = stride;
  format_ = format;
}

void Surface::SetWidth(int width) { SetSize(width, height_); }
void Surface::SetHeight(int height) { SetSize(width_, height); }
void Surface::SetSize(int width, int height) {
  if (width != width_ || height != height_) Allocate(width, height, format_);
}

void Surface::SetPixelFormat(PixelFormat format) {
  if (format == format_) return;
  Surface converted(width_, height_, format);
  raster::Blit(converted, raster::BoxAt(0, 0, *this), *this, raster::BoxAt(0, 0, *this), CopyMode::cmSrcCopy);
  AdoptPixels(*this, std::move(converted));
}

void Surface::SetPalette(std::span<const TColor> colors) {
  if (!raster::IsPaletted(format_)) return;
  palette_.assign(PaletteSize(format_), clBlack);
  const size_t count = std::min(colors.size(), palette_.size());
  for (size_t i = 0; i < count; ++i) palette_[i] = colors[i] & 0xFFFFFF;
}

TColor Surface::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return clBlack;
  return raster::ColorOfStored(format_, palette_, raster::LoadStored(*this, x, y));
}

void Surface::SetPixel(int x, int y, TColor color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  raster::StoreStored(*this, x, y, StoredValue(color));
}

uint32_t Surface::StoredValue(TColor color) const { return raster::StoredOfColor(format_, palette_, color); }

void Surface::LoadFromStream(std::span<const uint8_t> bmp) { AdoptPixels(*this, ReadBmp(bmp)); }

std::vector<uint8_t> Surface::SaveToStream() const { return WriteBmp(*this); }

void Surface::Draw(int x, int y, const Surface& source, CopyMode mode) {
  raster::Blit(*this, raster::BoxAt(x, y, source), source, raster::BoxAt(0, 0, source), mode);
}

void Surface::StretchDraw(Rect destination, const Surface& source, CopyMode mode) {
  raster::Blit(*this, raster::BoxOf(destination), source, raster::BoxAt(0, 0, source), mode);
}

void Surface::CopyRect(Rect destination, const Surface& source, Rect sourceRect, CopyMode mode) {
  raster::Blit(*this, raster::BoxOf(destination), source, raster::BoxOf(sourceRect), mode);
}

void Surface::FillRect(Rect rect, const Brush& brush) { FillWithBrush(*this, raster::BoxOf(rect), brush); }

void Surface::Rectangle(Rect rect, const Brush& brush) {
  const raster::Box b = raster::BoxOf(rect);
  if (b.right <= b.left || b.bottom <= b.top) return;
  FillWithBrush(*this, {b.left + 1, b.top + 1, b.right - 1, b.bottom - 1}, brush);
  raster::FillColor(*this, {b.left, b.top, b.right, b.top + 1}, penColor);
  raster::FillColor(*this, {b.left, b.bottom - 1, b.right, b.bottom}, penColor);
  raster::FillColor(*this, {b.left, b.top, b.left + 1, b.bottom}, penColor);
  raster::FillColor(*this, {b.right - 1, b.top, b.right, b.bottom}, penColor);
}

void Surface::TextOut(int x, int y, std::string_view sjis, TextBox box) {
  RenderText(*this, x, y, sjis, font, box ? SolidBrush(*box) : kClearBrush);
}

int Surface::TextWidth(std::string_view sjis) const { return MeasureText(font, sjis); }

}  // namespace render
