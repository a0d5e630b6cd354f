/*
 * Paints bevelled panels in whole-number arithmetic and turns finished drawings into palette
 * pictures. Painting ends in Fill, which replaces the surface's brush, and later layers cover
 * earlier ones, so the order of calls decides what stays visible.
 */
#include "art/paint.h"

#include <map>
#include <stdexcept>
#include <vector>

namespace art {

using platform::RGB;

TColor Mix(TColor a, TColor b, int num, int den) {
  auto channel = [&](unsigned from, unsigned to) {
    // The signed casts let a channel fall as well as rise. Adding half the divisor rounds to
    // nearest: from 10 to 20 at 1/4, value is 50 and (100 + 4) / 8 gives 13. den must be above
    // zero.
    int value = static_cast<int>(from) * den + (static_cast<int>(to) - static_cast<int>(from)) * num;
    return static_cast<unsigned>((2 * value + den) / (2 * den));
  };
  return RGB(channel(platform::RedOf(a), platform::RedOf(b)),
             channel(platform::GreenOf(a), platform::GreenOf(b)),
             channel(platform::BlueOf(a), platform::BlueOf(b)));
}

void Fill(Surface& surface, Rect rect, TColor color) {
  surface.brush = {.color = color};
  surface.FillRect(rect);
}

void Ring(Surface& surface, Rect r, TColor lit, TColor shade) {
  // The lit strips stop one pixel short, leaving the top right and bottom left corners to shade.
  Fill(surface, {r.left, r.top, r.right - 1, r.top + 1}, lit);
  Fill(surface, {r.left, r.top, r.left + 1, r.bottom - 1}, lit);
  Fill(surface, {r.left, r.bottom - 1, r.right, r.bottom}, shade);
  Fill(surface, {r.right - 1, r.top, r.right, r.bottom}, shade);
}

void VerticalGradient(Surface& surface, Rect r, TColor top, TColor bottom) {
  int steps = r.Height() - 1;
  for (int y = r.top; y < r.bottom; ++y) {
    Fill(surface, {r.left, y, r.right, y + 1}, steps > 0 ? Mix(top, bottom, y - r.top, steps) : top);
  }
}

Rect Inset(Rect r, int d) { return {r.left + d, r.top + d, r.right - d, r.bottom - d}; }

void BevelPanel(Surface& surface, Rect rect, int border, const BevelStyle& style) {
  // The body gradient covers the whole rect and the rest goes over it. With a border of 6 the
  // rings lie at depths 0, 1, 4 and 5, so the body shows at 2 and 3; below 4 the rings would
  // overwrite each other.
  VerticalGradient(surface, rect, style.bodyTop, style.bodyBottom);
  Ring(surface, rect, style.outline, style.outline);
  Ring(surface, Inset(rect, 1), style.lit, style.shade);
  Ring(surface, Inset(rect, border - 2), style.innerLine, style.innerLine);
  Ring(surface, Inset(rect, border - 1), style.insetDark, style.insetLight);
  VerticalGradient(surface, Inset(rect, border), style.fillTop, style.fillBottom);
}

Surface ToPaletted(const Surface& drawing) {
  std::vector<TColor> palette;
  std::map<TColor, uint8_t> indexOf;
  Surface out(drawing.Width(), drawing.Height(), platform::PixelFormat::pf8bit);
  for (int y = 0; y < drawing.Height(); ++y) {
    std::span<uint8_t> line = out.ScanLine(y);
    for (int x = 0; x < drawing.Width(); ++x) {
      TColor color = drawing.Pixel(x, y);
      auto found = indexOf.find(color);
      if (found == indexOf.end()) {
        // Tested before the cast, so the last index given out is 255.
        if (palette.size() == 256) throw std::runtime_error("a drawing uses more than 256 colours");
        found = indexOf.emplace(color, static_cast<uint8_t>(palette.size())).first;
        palette.push_back(color);
      }
      line[x] = found->second;
    }
  }
  palette.resize(256, platform::clBlack);
  out.SetPalette(palette);
  return out;
}

}  // namespace art
