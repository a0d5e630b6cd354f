#include "engine/text/glyph_drawing.h"

namespace engine::text {

using render::CopyMode;
using render::Rect;
using render::Surface;

namespace {
constexpr int kPageFontHeight = 30;
}  // namespace

void DrawWindowGlyph(Surface& window, const GlyphPlace& place, std::string_view sjis, render::TColor color) {
  window.font.color = render::clBlack;
  window.TextOut(place.shadowX, place.shadowY, sjis, render::kNoTextBox);
  window.font.color = color;
  window.TextOut(place.x, place.y, sjis, render::kNoTextBox);
}

void DrawWindowHeart(Surface& window, Surface& glyph, const Surface& heart, int32_t column, int32_t row) {
  const int x = Coordinate(8 * int64_t{column}), y = Coordinate(20 * int64_t{row});
  const Rect cell{0, 0, 15, 15};
  glyph.CopyRect(cell, heart, cell, CopyMode::cmNotSrcCopy);
  window.CopyRect(Rect{x + 14, y + 12, x + 29, y + 27}, glyph, cell, CopyMode::cmSrcAnd);
  glyph.CopyRect(cell, heart, cell);
  window.CopyRect(Rect{x + 12, y + 10, x + 27, y + 25}, glyph, cell, CopyMode::cmSrcPaint);
}

// Two mask passes make the cell's ink black, the paint pass makes the rest
// of the cell white.
void DrawPageGlyph(Surface& screen, Surface& glyph, const NovelCell& place, std::string_view sjis) {
  const Rect source{0, 0, place.cell.Width(), 32};
  const Rect whole{0, 0, 32, 32};
  glyph.font.height = kPageFontHeight;
  glyph.font.color = render::clBlack;
  const render::Brush white = render::SolidBrush(render::clWhite);
  glyph.FillRect(whole, white);
  glyph.TextOut(2, 2, sjis, render::clWhite);
  screen.CopyRect(place.cell, glyph, source, CopyMode::cmSrcAnd);
  glyph.TextOut(0, 0, sjis, render::clWhite);
  screen.CopyRect(place.cell, glyph, source, CopyMode::cmSrcAnd);
  glyph.FillRect(whole, white);
  glyph.TextOut(0, 0, sjis, render::clWhite);
  screen.CopyRect(place.cell, glyph, source, CopyMode::cmSrcPaint);
}

}  // namespace engine::text
