// Helpers of the message-window and full-screen text tests: small game
// folders, and where a shown picture differs from what lay under the text.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/code_page.h"
#include "game_fixture.h"
#include "render/surface.h"
#include "render/text_render.h"

namespace texttest {

using render::Rect;
using render::Surface;
using render::TColor;

// A picture whose every pixel differs from its neighbours' and survives the
// 16-bit frame, so that text drawn over it and its shading stand out.
inline Surface PatternPicture() {
  Surface picture(640, 480, render::PixelFormat::pf16bit);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      picture.SetPixel(x, y, render::RGB((x * 2) & 0xF8, (y + x / 3) & 0xFC, (200 - y / 3) & 0xF8));
  return picture;
}

// A game folder with the main script and the background picture A001.
inline testsupport::GameFolder GameWith(const std::string& utf8Lines) {
  testsupport::GameFolder game;
  game.Script("main", utf8Lines);
  game.Picture("GRA/A/A001.PRS", PatternPicture());
  return game;
}

// A game folder and the engine running on it; `addFiles` puts further files
// into the folder before the engine starts.
struct Play {
  testsupport::GameFolder game;
  testsupport::EngineSession session;
  explicit Play(const std::string& utf8Lines,
                const std::function<void(testsupport::GameFolder&)>& addFiles = nullptr)
      : game(GameWith(utf8Lines)), session(Prepared(game, addFiles)) {}
  engine::Engine& Engine() { return session.Engine(); }
  std::string StateJson() { return session.StateJson(); }
  // Runs event-script lines; false when one of them failed.
  bool Events(const std::string& lines) { return session.Events(lines) == 0; }
  // Idle passes with no timer tick between them; the ticks that fall due
  // meanwhile run with the next event.
  void Passes(int count) {
    for (int i = 0; i < count; ++i) Engine().AppIdle();
  }
  // The player's text speed setting (0: a character a pass, 1: a whole line
  // a pass), taken over as when the settings dialog closes.
  void TextSpeedSetting(int delay) {
    Engine().WriteSetting("Delay", delay);
    Engine().ReloadSettings();
  }

 private:
  static testsupport::GameFolder& Prepared(testsupport::GameFolder& game,
                                           const std::function<void(testsupport::GameFolder&)>& addFiles) {
    if (addFiles) addFiles(game);
    return game;
  }
};

constexpr bool Empty(const Rect& r) { return r.right <= r.left || r.bottom <= r.top; }

constexpr bool Inside(const Rect& inner, const Rect& outer) {
  return Empty(inner) || (inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
                          inner.bottom <= outer.bottom);
}

constexpr Rect Offset(const Rect& r, int dx, int dy) {
  return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

constexpr Rect Union(const Rect& a, const Rect& b) {
  if (Empty(a)) return b;
  if (Empty(b)) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

// Every pixel of `region` (in `reference` coordinates) where `shown`, placed
// with reference's (0, 0) at (dx, dy), differs from `reference`.
inline void ForEachInk(const Surface& shown, int dx, int dy, const Surface& reference, const Rect& region,
                       const std::function<void(int x, int y, TColor color)>& visit) {
  for (int y = std::max(0, region.top); y < std::min(reference.Height(), region.bottom); ++y)
    for (int x = std::max(0, region.left); x < std::min(reference.Width(), region.right); ++x) {
      const TColor color = shown.Pixel(x + dx, y + dy);
      if (color != reference.Pixel(x, y)) visit(x, y, color);
    }
}

// The bounding box of those pixels.
inline Rect InkBox(const Surface& shown, int dx, int dy, const Surface& reference, const Rect& region) {
  Rect box{};
  ForEachInk(shown, dx, dy, reference, region, [&](int x, int y, TColor) {
    box = Union(box, Rect{x, y, x + 1, y + 1});
  });
  return box;
}

// The bounding box of the pixels of exactly `color` in `region`.
inline Rect ColorBox(const Surface& surface, const Rect& region, TColor color) {
  Rect box{};
  for (int y = std::max(0, region.top); y < std::min(surface.Height(), region.bottom); ++y)
    for (int x = std::max(0, region.left); x < std::min(surface.Width(), region.right); ++x)
      if (surface.Pixel(x, y) == color) box = Union(box, Rect{x, y, x + 1, y + 1});
  return box;
}

constexpr Rect kWindowOnScreen{32, 376, 608, 472};

// The message window as the main picture shows it.
inline Surface ShownWindow(const Surface& image) {
  Surface window(576, 96, render::PixelFormat::pf24bit);
  window.CopyRect(Rect{0, 0, 576, 96}, image, kWindowOnScreen);
  return window;
}

inline int DifferentPixels(const Surface& a, const Surface& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return -1;
  const bool sameRows = a.GetPixelFormat() == b.GetPixelFormat();
  int count = 0;
  for (int y = 0; y < a.Height(); ++y) {
    if (sameRows && std::ranges::equal(a.ScanLine(y), b.ScanLine(y))) continue;
    for (int x = 0; x < a.Width(); ++x) count += a.Pixel(x, y) != b.Pixel(x, y);
  }
  return count;
}

// A character of the window at its character position; its black shadow
// lies 2 pixels right and down.
struct WindowGlyph {
  std::string utf8;
  int x, y;
  int height = 16;
  TColor color = render::clWhite;
};

// The window the characters should give over the empty window: Gothic,
// fixed pitch, bold as the window starts, no background box.
inline Surface WindowWith(const Surface& empty, const std::vector<WindowGlyph>& glyphs, bool bold = true) {
  Surface window = empty;
  window.font.name = "ＭＳ ゴシック";
  window.font.pitch = render::FontPitch::fpFixed;
  window.font.bold = bold;
  for (const WindowGlyph& glyph : glyphs) {
    const std::string sjis = base::Utf8ToSjis(glyph.utf8);
    window.font.height = glyph.height;
    window.font.color = render::clBlack;
    window.TextOut(glyph.x + 2, glyph.y + 2, sjis, render::kNoTextBox);
    window.font.color = glyph.color;
    window.TextOut(glyph.x, glyph.y, sjis, render::kNoTextBox);
  }
  return window;
}

// A character of the full-screen text mode as its cell should show it: the
// font named "ＭＳ 明朝" (or another), 30 pixels, bold, black on white at
// the cell's top-left, through the 16-bit frame.
inline Surface PageGlyph(const std::string& sjis, const char* fontName = "ＭＳ 明朝") {
  Surface glyph(32, 32, render::PixelFormat::pfDevice);
  glyph.font.name = fontName;
  glyph.font.height = 30;
  glyph.font.bold = true;
  glyph.font.pitch = render::FontPitch::fpFixed;
  glyph.font.color = render::clBlack;
  glyph.FillRect(Rect{0, 0, 32, 32}, render::SolidBrush(render::clWhite));
  glyph.TextOut(0, 0, sjis, render::clWhite);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      glyph.SetPixel(x, y, render::ColorFrom565(render::ColorTo565(glyph.Pixel(x, y))));
  return glyph;
}

// Pixels of the first `columns` columns of the cell at (x, y) of `shown` that
// differ from the page glyph.
inline int CellDifference(const Surface& shown, int x, int y, const Surface& glyph, int columns) {
  int count = 0;
  for (int row = 0; row < 32; ++row)
    for (int column = 0; column < columns; ++column)
      count += shown.Pixel(x + column, y + row) != glyph.Pixel(column, row);
  return count;
}

}  // namespace texttest
