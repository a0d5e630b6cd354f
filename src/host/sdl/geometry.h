// The arithmetic between the engine's windows and the real desktop: the
// window scale, where a window's picture lands in its output, and the way
// back from a pointer position to a picture pixel. No SDL types here.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "host/window.h"

namespace host::sdl {

struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const PixelRect&) const = default;
};

struct Point {
  int x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

// The outer size the engine gives its main window.
constexpr int kMainOuterWidth = 648;
constexpr int kMainOuterHeight = 512;

// The largest integer scale at which the main window's 640x480 picture with
// its frame (which the window manager draws unscaled) fits the usable part
// of the desktop; at least 1.
int ChooseScale(int usableWidth, int usableHeight);

// The edges of a window's frame around its client area.
struct Borders {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const Borders&) const = default;
};
// The frame the engine's border style gives, for as long as the window
// manager has not said what it draws.
Borders EngineBorders(const Window& window);

// The client area's top-left corner moved as little as it takes for the
// window of w x h with its frame to lie inside `usable`; a window larger
// than that keeps its frame's top-left corner inside.
Point KeepOnDesktop(Point origin, int w, int h, const Borders& borders, const PixelRect& usable);

// Where a client area of clientW x clientH is shown in an output of outputW x
// outputH: as large as fits with its aspect kept, centred (letterboxed). In a
// window the output is the client area times the scale, so this is all of it.
PixelRect FitClient(int outputW, int outputH, int clientW, int clientH);
// The fit is a whole multiple of the client size, so pixels stay square.
bool IsWholeMultiple(const PixelRect& view, int clientW, int clientH);

// Where the client area's part `part` lands in the output for the fit `view`.
PixelRect ScalePart(const PixelRect& view, int clientW, int clientH, const PixelRect& part);

// The client pixel under an output position (rounding towards the top left).
Point ToClient(const PixelRect& view, int clientW, int clientH, int x, int y);
// A client position on the picture shown at (0, 0): inside it as it is;
// outside, moved to the nearest picture pixel when `clamp`, else nothing.
std::optional<Point> OnPicture(Point p, int pictureW, int pictureH, bool clamp);

// Where the client area's top-left corner lies for the outer place the engine
// gives a window: the frame's side edge is half its extra width, its bottom
// edge as thick, the caption takes the rest above.
Point ClientOrigin(const Window& window);

// One row of a picture from column `left` on, in the display's 32-bit
// format (blue, green, red, unused), clipped to `out` and to the picture;
// pixels beyond the picture are black.
void ToDeviceRow(const render::Surface& picture, int row, int left, std::span<uint8_t> out);

}  // namespace host::sdl
