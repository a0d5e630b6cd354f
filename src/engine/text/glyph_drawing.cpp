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
  window.TextOut(place.shadowX, place.shadowY, sjis);
  window.font.color = color;
  window.TextOut(place.x, place.y, sjis);
}

void DrawWindowHeart(Surface& window, Surface& glyph, const Surface& heart, int32_t column, int32_t row) {
  const int x = Coordinate(8 * int64_t{column}), y = Coordinate(20 * int64_t{row});
  const Rect cell{0, 0, 15, 15};
  glyph.copyMode = CopyMode::cmNotSrcCopy;
  glyph.CopyRect(cell, heart, cell);
  window.copyMode = CopyMode::cmSrcAnd;
  window.CopyRect(Rect{x + 14, y + 12, x + 29, y + 27}, glyph, cell);
  glyph.copyMode = CopyMode::cmSrcCopy;
  glyph.CopyRect(cell, heart, cell);
  window.copyMode = CopyMode::cmSrcPaint;
  window.CopyRect(Rect{x + 12, y + 10, x + 27, y + 25}, glyph, cell);
  // Back to plain copies, so that a redraw of the window's background before
  // the next page replaces the text instead of merging with it.
  window.copyMode = CopyMode::cmSrcCopy;
}

// Two mask passes make the cell's ink black, the paint pass makes the rest
// of the cell white.
void DrawPageGlyph(Surface& screen, Surface& glyph, const NovelCell& place, std::string_view sjis) {
  const Rect source{0, 0, place.cell.Width(), 32};
  const Rect whole{0, 0, 32, 32};
  glyph.font.height = kPageFontHeight;
  screen.copyMode = CopyMode::cmSrcAnd;
  glyph.font.color = render::clBlack;
  glyph.brush.color = render::clWhite;
  glyph.brush.style = render::BrushStyle::bsSolid;
  glyph.FillRect(whole);
  glyph.TextOut(2, 2, sjis);
  screen.CopyRect(place.cell, glyph, source);
  glyph.TextOut(0, 0, sjis);
  screen.CopyRect(place.cell, glyph, source);
  glyph.FillRect(whole);
  glyph.TextOut(0, 0, sjis);
  screen.copyMode = CopyMode::cmSrcPaint;
  screen.CopyRect(place.cell, glyph, source);
  screen.copyMode = CopyMode::cmSrcCopy;
}

}  // namespace engine::text
