// The rules of text on the screen that the text steps, the backlog and the
// check share: the markers of a text line, the colours, where each glyph of
// the message window and of the full-screen page goes, and the delay rules.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "render/surface.h"

namespace engine::text {

// The message window's letters: normal and large ("[1]", "[4]").
inline constexpr int kNormalTextHeight = 16, kLargeTextHeight = 30;

// Single-byte characters; every other byte opens a two-byte character.
constexpr bool IsSingleByte(uint8_t byte) { return byte >= 0x20 && byte <= 0x7E; }

enum class Marker { None, PageWait, NewPage, LineWait, Blank, Heart };

struct MarkerBytes {
  Marker marker;
  uint8_t first, second;
};

inline constexpr std::array<MarkerBytes, 5> kMarkers{{
    {Marker::PageWait, 0x81, 0xA5},  // "▼"
    {Marker::NewPage, 0x81, 0xA4},   // "▽"
    {Marker::LineWait, 0x81, 0xAC},  // "〓"
    {Marker::Blank, 0x81, 0x40},     // "　"
    {Marker::Heart, 0x81, 0x9F},     // "◆"
}};

constexpr Marker MarkerOf(uint8_t first, uint8_t second) {
  for (const MarkerBytes& m : kMarkers)
    if (m.first == first && m.second == second) return m.marker;
  return Marker::None;
}

// The font colours of the colour index; an index without a colour of its own
// draws white, like index 0.
inline constexpr std::array<render::TColor, 8> kTextColors{{
    render::RGB(255, 255, 255),  // white
    render::RGB(0, 128, 0),      // green
    render::RGB(255, 0, 0),      // red
    render::RGB(128, 0, 128),    // purple
    render::RGB(255, 255, 0),    // yellow
    render::RGB(0, 0, 255),      // blue
    render::RGB(0, 255, 255),    // aqua
    render::RGB(0, 0, 0),        // black
}};

constexpr render::TColor TextColorOf(int32_t index) {
  return index >= 0 && index < static_cast<int32_t>(kTextColors.size())
             ? kTextColors[static_cast<size_t>(index)]
             : kTextColors[0];
}

// Keeps a cursor far off the surface far off it without overflowing.
constexpr int Coordinate(int64_t value) {
  return static_cast<int>(std::clamp<int64_t>(value, -(1 << 24), 1 << 24));
}

// Where a character of the message window goes in bmpText, and how many
// half-width cells it takes.
struct GlyphPlace {
  int shadowX, shadowY;
  int x, y;
  int cells;
};

constexpr GlyphPlace PlaceMessageGlyph(int32_t column, int32_t row, bool large, bool twoByte) {
  const int64_t left = 8 * int64_t{column}, top = 20 * int64_t{row};
  if (large)
    return {Coordinate(left + 14), Coordinate(top), Coordinate(left + 12), Coordinate(top - 2),
            twoByte ? 4 : 2};
  return {Coordinate(left + 14), Coordinate(top + 12), Coordinate(left + 12), Coordinate(top + 10),
          twoByte ? 2 : 1};
}

// The cell of a character of the full-screen text mode on bmpScreen, and the
// columns it moves the cursor.
struct NovelCell {
  render::Rect cell;
  int columns;
};

constexpr NovelCell PlaceNovelGlyph(int32_t column, int32_t row, bool twoByte) {
  const int x = Coordinate(14 * int64_t{column} + 32), y = Coordinate(40 * int64_t{row} + 20);
  const int width = twoByte ? 32 : 16;
  return {{x, y, x + width, y + 32}, twoByte ? 2 : 1};
}

// The timed wait after a character or a line end: delay 0 leaves waitTicks
// as it is, 1 waits for nothing (the next idle pass goes on), more waits a
// quarter of the delay in ticks, at least one.
constexpr int32_t DelayTicks(int32_t textDelay, int32_t waitTicks) {
  if (textDelay == 0) return waitTicks;
  if (textDelay == 1) return 0;
  return std::max<int32_t>(1, textDelay / 4);
}

// Whether characters follow each other in the same pass, unshown until the
// line is shown: at delay 0, and at delay 1 with the fast text setting.
constexpr bool DrawsWholeLine(int32_t textDelay, uint8_t fastText) {
  return textDelay == 0 || (fastText == 0 && textDelay == 1);
}

}  // namespace engine::text
