#include "drawing/drawing.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>

#include "base/code_page.h"
#include "render/text_render.h"

namespace drawing {

namespace {

// Rounds before clamping, so a channel pushed past its range by Mix or Scale stops at 0 or 255
// instead of spilling into its neighbour.
unsigned Channel(double v) { return static_cast<unsigned>(std::clamp(std::lround(v), 0L, 255L)); }

// Part of the pixel square around (x + 0.5, y + 0.5) that a disc covers,
// from its distance to the edge: 1 well inside, 0 well outside.
double Coverage(double distanceInside) { return std::clamp(distanceInside + 0.5, 0.0, 1.0); }

// Calls paint(x, y, cover) for every pixel near the ellipse, with the part of
// the pixel that the ellipse covers.
template <typename Paint>
void ForEachEllipsePixel(double cx, double cy, double rx, double ry, Paint paint) {
  // A disc's soft rim reaches half a pixel past its radius, hence the spare pixel on each side of
  // the box.
  const int top = static_cast<int>(std::floor(cy - ry - 1)),
            bottom = static_cast<int>(std::ceil(cy + ry + 1));
  const int left = static_cast<int>(std::floor(cx - rx - 1)),
            right = static_cast<int>(std::ceil(cx + rx + 1));
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
      // Distance to the edge in pixels, near enough for a soft rim.
      const double inside = (1.0 - std::sqrt(dx * dx + dy * dy)) * std::min(rx, ry);
      // On a disc of radius 6, a pixel centre 5.8 from the middle is 0.2 inside and gets a cover
      // of 0.7; from 6.5 outwards it gets none. Both radii must be above zero.
      paint(x, y, Coverage(inside));
    }
  }
}

}  // namespace

TColor Mix(TColor a, TColor b, double t) {
  auto mix = [t](unsigned x, unsigned y) { return Channel(x + (static_cast<double>(y) - x) * t); };
  return render::RGB(mix(render::RedOf(a), render::RedOf(b)), mix(render::GreenOf(a), render::GreenOf(b)),
                     mix(render::BlueOf(a), render::BlueOf(b)));
}

TColor Scale(TColor c, double factor) {
  return render::RGB(Channel(render::RedOf(c) * factor), Channel(render::GreenOf(c) * factor),
                     Channel(render::BlueOf(c) * factor));
}

Rect Inset(Rect r, int d) { return {r.left + d, r.top + d, r.right - d, r.bottom - d}; }

void Blend(Surface& s, int x, int y, TColor color, double alpha) {
  // Shapes may run over the edge of the surface, because pixels outside are dropped here.
  if (x < 0 || y < 0 || x >= s.Width() || y >= s.Height() || alpha <= 0) return;
  s.SetPixel(x, y, alpha >= 1 ? color : Mix(s.Pixel(x, y), color, alpha));
}

void FillRect(Surface& s, Rect r, TColor color) { s.FillRect(r, render::SolidBrush(color)); }

void BlendRect(Surface& s, Rect r, TColor color, double alpha) {
  for (int y = std::max(r.top, 0); y < std::min(r.bottom, s.Height()); ++y)
    for (int x = std::max(r.left, 0); x < std::min(r.right, s.Width()); ++x) Blend(s, x, y, color, alpha);
}

void Ring(Surface& s, Rect r, TColor lit, TColor shade) {
  FillRect(s, {r.left, r.top, r.right - 1, r.top + 1}, lit);
  FillRect(s, {r.left, r.top, r.left + 1, r.bottom - 1}, lit);
  FillRect(s, {r.left, r.bottom - 1, r.right, r.bottom}, shade);
  FillRect(s, {r.right - 1, r.top, r.right, r.bottom}, shade);
}

// Needs at least one stop, in rising order and with the first at 0, since a row above the first
// stop would be mixed with a negative share. With stops at 0, 0.6 and 1 over 11 rows, row 8 has t
// = 0.8 and lies halfway between the last two colours. Rows past the last stop keep its colour.
void VerticalGradient(Surface& s, Rect r, const std::vector<Stop>& stops) {
  for (int y = r.top; y < r.bottom; ++y) {
    const double t = r.Height() > 1 ? static_cast<double>(y - r.top) / (r.Height() - 1) : 0.0;
    TColor color = stops.front().color;
    for (size_t i = 1; i < stops.size(); ++i) {
      if (t <= stops[i].at) {
        const double span = stops[i].at - stops[i - 1].at;
        // Two stops at the same place leave a span of zero; the later colour is taken rather than
        // dividing by it.
        color = Mix(stops[i - 1].color, stops[i].color, span > 0 ? (t - stops[i - 1].at) / span : 1.0);
        break;
      }
      color = stops[i].color;
    }
    FillRect(s, {r.left, y, r.right, y + 1}, color);
  }
}

void Disc(Surface& s, double cx, double cy, double r, TColor color) { Ellipse(s, cx, cy, r, r, color); }

void Ellipse(Surface& s, double cx, double cy, double rx, double ry, TColor color, double alpha) {
  ForEachEllipsePixel(cx, cy, rx, ry,
                      [&](int x, int y, double cover) { Blend(s, x, y, color, alpha * cover); });
}

void KeyedDisc(Surface& s, double cx, double cy, double rx, double ry, TColor color, TColor key) {
  ForEachEllipsePixel(cx, cy, rx, ry, [&](int x, int y, double cover) {
    // Mixing with the key colour would leave tints that no longer equal the key, so over key
    // pixels the rim is all or nothing, cut at half cover. Over pixels already painted it stays
    // soft.
    if (s.Pixel(x, y) == key) {
      if (cover >= 0.5) Blend(s, x, y, color, 1.0);
    } else {
      Blend(s, x, y, color, cover);
    }
  });
}

void Glow(Surface& s, double cx, double cy, double r, TColor color, double strength) {
  for (int y = static_cast<int>(cy - r); y <= static_cast<int>(cy + r); ++y) {
    for (int x = static_cast<int>(cx - r); x <= static_cast<int>(cx + r); ++x) {
      const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / r;
      // The share falls with the square of the distance left to the rim: halfway out, a strength
      // of 0.35 has dropped to about 0.09.
      if (d < 1) Blend(s, x, y, color, strength * (1 - d) * (1 - d));
    }
  }
}

// Fills row by row: finds where the outline crosses the row's centre line, sorts the crossings and
// paints between each pair. The points may run either way round, and an area the outline encloses
// twice stays empty.
void Polygon(Surface& s, const std::vector<Point>& points, TColor color, double alpha) {
  if (points.size() < 3) return;
  double top = points[0].y, bottom = points[0].y;
  for (const Point& p : points) {
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  for (int y = std::max(0, static_cast<int>(std::floor(top)));
       y <= std::min(s.Height() - 1, static_cast<int>(bottom)); ++y) {
    const double sy = y + 0.5;
    std::vector<double> crossings;
    for (size_t i = 0; i < points.size(); ++i) {
      const Point& a = points[i];
      const Point& b = points[(i + 1) % points.size()];
      // Counting a corner on the centre line as above it for both of its edges keeps the number of
      // crossings even. Level edges never pass the test, so b.y - a.y is not zero here.
      if ((a.y <= sy) != (b.y <= sy)) crossings.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
    }
    std::sort(crossings.begin(), crossings.end());
    for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
      // A pixel is painted when its centre lies from the first crossing up to, but not including,
      // the second: 2.5 to 5.5 paints 2, 3 and 4. Polygons sharing an edge thus neither leave a
      // gap nor blend a pixel twice.
      const int from = static_cast<int>(std::ceil(crossings[i] - 0.5));
      const int to = static_cast<int>(std::ceil(crossings[i + 1] - 0.5));
      for (int x = from; x < to; ++x) Blend(s, x, y, color, alpha);
    }
  }
}

void Line(Surface& s, Point a, Point b, double width, TColor color, double alpha) {
  const double length = std::hypot(b.x - a.x, b.y - a.y);
  if (length == 0) return;
  // Half the width, at right angles to the line. From (0, 5) to (10, 5) with width 2 this is (0,
  // 1), giving a box from y = 4 to 6 with flat ends.
  const double nx = -(b.y - a.y) / length * width / 2, ny = (b.x - a.x) / length * width / 2;
  Polygon(s, {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}}, color,
          alpha);
}

void Text(Surface& s, int x, int y, std::string_view utf8, std::string_view font, int height, TColor color) {
  s.font.name = std::string(font);
  s.font.height = height;
  s.font.color = color;
  s.TextOut(x, y, base::Utf8ToSjis(utf8), render::kNoTextBox);
}

void VerticalText(Surface& s, int x, int y, std::string_view utf8, std::string_view font, int height,
                  int step, TColor color) {
  for (char32_t c : base::DecodeUtf8(utf8)) {
    std::string one;
    base::AppendUtf8(one, c);
    Text(s, x, y, one, font, height, color);
    y += step;
  }
}

uint32_t Random::Next() {
  state_ = state_ * 1664525u + 1013904223u;
  // The low bits of such a generator repeat soonest, so the lowest eight are dropped. The same
  // starting state gives the same sequence, which keeps drawings repeatable.
  return state_ >> 8;
}

Surface ToPaletted(const Surface& drawing) {
  std::vector<TColor> palette;
  std::map<TColor, uint8_t> indexOf;
  Surface out(drawing.Width(), drawing.Height(), render::PixelFormat::pf8bit);
  for (int y = 0; y < drawing.Height(); ++y) {
    std::span<uint8_t> line = out.ScanLine(y);
    for (int x = 0; x < drawing.Width(); ++x) {
      TColor color = drawing.Pixel(x, y);
      auto found = indexOf.find(color);
      if (found == indexOf.end()) {
        if (palette.size() == 256) throw std::runtime_error("a drawing uses more than 256 colours");
        found = indexOf.emplace(color, static_cast<uint8_t>(palette.size())).first;
        palette.push_back(color);
      }
      line[x] = found->second;
    }
  }
  palette.resize(256, render::clBlack);
  out.SetPalette(palette);
  return out;
}

}  // namespace drawing
