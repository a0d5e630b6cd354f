// What the tests of the floating text window and the variable editor share:
// a settings store with the TextWind setting, the way a player opens the
// variable editor, and pixel counts.
#pragma once

#include <string>

#include "formats/settings_store.h"
#include "game_fixture.h"
#include "render/surface.h"
#include "test_support.h"

namespace formstest {

using render::Rect;
using render::Surface;

inline std::string ConfigWithTextWind(int value) {
  std::string dir = testsupport::MakeTempDir("config");
  formats::RegIniFile(dir, "Software\\Quenlow").WriteInteger("Tarvis", "TextWind", value);
  return dir;
}

inline Rect WholeOf(const Surface& surface) { return {0, 0, surface.Width(), surface.Height()}; }

// Pure white pixels of `r`.
inline int WhitePixels(const Surface& surface, Rect r) {
  int count = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) count += surface.Pixel(x, y) == render::clWhite;
  return count;
}

// Pixels of `r` of `b` that differ from `a` at the same place moved by
// (dx, dy).
inline int DifferingPixels(const Surface& a, const Surface& b, Rect r, int dx = 0, int dy = 0) {
  int count = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) count += a.Pixel(x + dx, y + dy) != b.Pixel(x, y);
  return count;
}
inline int DifferingPixels(const Surface& a, const Surface& b) { return DifferingPixels(a, b, WholeOf(b)); }

// The fifth choice of a five-item menu leaves 5 in the item under the
// pointer; a right click opens the system menu and a click before the
// pointer moves runs its hidden fifth entry, the variable editor. The system
// menu stays open; a right click closes it.
inline std::string OpenEditor() {
  return "until-wait 5000\nmove 100 178\nclick 100 178\nuntil-wait 5000\nclick 100 178 right\nclick 100 "
         "178\n";
}

// A script that starts with `lines` and then offers that menu; its fifth
// branch waits for a click and then runs `after`.
inline std::string EditorScript(const std::string& lines, const std::string& after = "") {
  return lines + "*select 5\n1\n2\n3\n4\n5\n:CASE5\n待って▼\n" + after;
}

}  // namespace formstest
