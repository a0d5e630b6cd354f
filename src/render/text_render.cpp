#include "render/text_render.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "base/code_page.h"
#include "render/font_library.h"

namespace render {

namespace {

// Control codes and bytes the code page does not map take their cells but
// draw nothing.
bool IsInvisible(char32_t codepoint) {
  return codepoint < 0x20 || codepoint == 0x7F || codepoint == base::kReplacementCharacter;
}

struct PlacedChar {
  const GlyphImage* glyph = nullptr;  // nullptr: nothing to draw
  int advance = 0;
};

// A fixed-pitch face puts a single-byte character in a half-width cell and
// a two-byte one in a full-width cell; a proportional face uses its own
// advances, except for characters it cannot draw.
std::vector<PlacedChar> Layout(const ResolvedFont& font, std::string_view sjis) {
  std::vector<PlacedChar> placed;
  for (const base::SjisChar& ch : base::DecodeSjis(sjis)) {
    const GlyphImage* glyph = IsInvisible(ch.codepoint) ? nullptr : FindGlyph(font, ch.codepoint);
    const int cellAdvance = ch.byteCount == 2 ? font.cellHeight : font.cellHeight / 2;
    placed.push_back({glyph, font.fixedPitch || glyph == nullptr ? cellAdvance : glyph->advance});
  }
  return placed;
}

int64_t TotalAdvance(const std::vector<PlacedChar>& chars) {
  int64_t total = 0;
  for (const PlacedChar& ch : chars) total += ch.advance;
  return total;
}

uint8_t Mix(unsigned destination, unsigned color, unsigned alpha) {
  return static_cast<uint8_t>((destination * (255 - alpha) + color * alpha + 127) / 255);
}

// Bytes per pixel of the formats whose rows hold blue, green, red directly;
// 0 for the formats drawn through the surface's pixel access.
size_t DirectBytesPerPixel(PixelFormat format) {
  switch (format) {
    case PixelFormat::pf24bit:
      return 3;
    case PixelFormat::pfDevice:
      return 4;
    default:
      return 0;
  }
}

// Blends `color` into row y from column x0 up to x1 (both inside the
// surface) by the coverage alphaOf(x) gives.
template <typename AlphaOf>
void BlendRun(Surface& surface, int y, int x0, int x1, TColor color, AlphaOf alphaOf) {
  const size_t bytesPerPixel = DirectBytesPerPixel(surface.GetPixelFormat());
  if (bytesPerPixel == 0) {
    for (int x = x0; x < x1; ++x) {
      const unsigned alpha = alphaOf(x);
      if (alpha == 0) continue;
      const TColor old = surface.Pixel(x, y);
      surface.SetPixel(x, y,
                       RGB(Mix(RedOf(old), RedOf(color), alpha), Mix(GreenOf(old), GreenOf(color), alpha),
                           Mix(BlueOf(old), BlueOf(color), alpha)));
    }
    return;
  }
  const std::span<uint8_t> row = surface.ScanLine(y);
  for (int x = x0; x < x1; ++x) {
    const unsigned alpha = alphaOf(x);
    const size_t at = static_cast<size_t>(x) * bytesPerPixel;
    if (alpha == 0 || at + 3 > row.size()) continue;
    row[at] = Mix(row[at], BlueOf(color), alpha);
    row[at + 1] = Mix(row[at + 1], GreenOf(color), alpha);
    row[at + 2] = Mix(row[at + 2], RedOf(color), alpha);
  }
}

struct Interval {
  int begin = 0, end = 0;  // end excluded; empty when end <= begin
};

Interval ClipSpan(int64_t begin, int64_t length, int limit) {
  return {static_cast<int>(std::clamp<int64_t>(begin, 0, limit)),
          static_cast<int>(std::clamp<int64_t>(begin + length, 0, limit))};
}

void FillBox(Surface& surface, int64_t left, int64_t top, int64_t width, int64_t height, TColor color) {
  const Interval columns = ClipSpan(left, width, surface.Width());
  const Interval rows = ClipSpan(top, height, surface.Height());
  for (int y = rows.begin; y < rows.end; ++y)
    BlendRun(surface, y, columns.begin, columns.end, color, [](int) { return 255u; });
}

void DrawGlyph(Surface& surface, int64_t left, int64_t top, const GlyphImage& glyph, TColor color) {
  const Interval columns = ClipSpan(left, glyph.width, surface.Width());
  const Interval rows = ClipSpan(top, glyph.rows, surface.Height());
  for (int y = rows.begin; y < rows.end; ++y) {
    const size_t rowStart = static_cast<size_t>(y - top) * static_cast<size_t>(glyph.width);
    BlendRun(surface, y, columns.begin, columns.end, color, [&](int x) -> unsigned {
      const size_t at = rowStart + static_cast<size_t>(x - left);
      return at < glyph.coverage.size() ? glyph.coverage[at] : 0;
    });
  }
}

}  // namespace

void RenderText(Surface& destination, int x, int y, std::string_view sjis, const Font& font,
                const Brush& brush) {
  if (destination.Empty() || sjis.empty()) return;
  const ResolvedFont resolved = ResolveFont(font);
  const std::vector<PlacedChar> chars = Layout(resolved, sjis);
  if (brush.style == BrushStyle::bsSolid)
    FillBox(destination, x, y, TotalAdvance(chars), resolved.cellHeight, brush.color);
  const int64_t baseline = static_cast<int64_t>(y) + resolved.baseline;
  int64_t pen = x;
  for (const PlacedChar& ch : chars) {
    if (ch.glyph != nullptr)
      DrawGlyph(destination, pen + ch.glyph->left, baseline - ch.glyph->top, *ch.glyph, font.color);
    pen += ch.advance;
  }
}

int MeasureText(const Font& font, std::string_view sjis) {
  if (sjis.empty()) return 0;
  return static_cast<int>(std::min<int64_t>(TotalAdvance(Layout(ResolveFont(font), sjis)), INT_MAX));
}

}  // namespace render
