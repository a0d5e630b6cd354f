// Drawing helpers of the art generator: colour mixing, lines, gradients and
// the bevelled panel that every window piece of the program is built from.
#pragma once

#include "platform/surface.h"

namespace art {

using platform::Rect;
using platform::Surface;
using platform::TColor;

// The colour num/den of the way from a to b, each channel rounded.
TColor Mix(TColor a, TColor b, int num, int den);

void Fill(Surface& surface, Rect rect, TColor color);
// A one-pixel ring along the edges of rect: lit on the top and left edges,
// shade on the bottom and right ones.
void Ring(Surface& surface, Rect rect, TColor lit, TColor shade);
// Rows from top to bottom of rect shade evenly from one colour to the other.
void VerticalGradient(Surface& surface, Rect rect, TColor top, TColor bottom);

// A raised frame of `border` pixels around a sunken inner area, outside in:
// a dark outline, a raised edge, the frame's body, a thin light line and the
// sunken edge of the inner area. The body and the inner area shade from top
// to bottom. Borders of 4 pixels have no body rings.
struct BevelStyle {
  TColor outline;
  TColor lit, shade;
  TColor bodyTop, bodyBottom;
  TColor innerLine;
  TColor insetDark, insetLight;
  TColor fillTop, fillBottom;
};
void BevelPanel(Surface& surface, Rect rect, int border, const BevelStyle& style);

// Rect shrunk by d pixels on every side.
Rect Inset(Rect rect, int d);

// An 8-bit copy of a true-colour drawing whose palette holds exactly its
// colours (padded with black to 256 entries). Throws std::runtime_error when
// the drawing uses more than 256 colours.
Surface ToPaletted(const Surface& drawing);

}  // namespace art
