// The drawing of one transition frame on surfaces: `image` is what the window
// shows, `screen` the composed new frame; the other surfaces are the effect's
// work surfaces. The engine runs these between its frame presentations.
#pragma once

#include <span>

#include "engine/scene/transition_frames.h"
#include "render/surface.h"

namespace engine::scene {

using render::Surface;

// Shows the new frame in each rectangle.
void CopyRects(Surface& image, const Surface& screen, std::span<const Rect> rects);

// Kind 5: `picture` (640x480) squeezed to `width` columns, centred on a
// window cleared to black.
void DrawCardFrame(Surface& image, const Surface& picture, int width);

// Fills all of `mask` with dither pattern `level` (0-16) of `dither`, the 17
// patterns of 8x8 side by side, through the 8x8 surface `tile`.
void FillDitherMask(Surface& mask, Surface& tile, const Surface& dither, int level);
// Kind 6: the new frame where the mask is black, the old picture where it is
// white. The mask is used up.
void DissolveThroughMask(Surface& image, Surface& mask, const Surface& screen);

// Kind 12: `ramp` (kBandWidth x 480) becomes the 17 patterns repeated down,
// white at its left end, and `inverse` its negative.
void BuildDitherRamp(Surface& ramp, Surface& inverse, const Surface& dither);
// The band at screen columns left to left + 135: the new frame where the ramp
// is white, the window's pixels elsewhere.
void DrawBand(Surface& image, Surface& temp, const Surface& ramp, const Surface& inverse,
              const Surface& screen, int left);

// Kind 9: the new frame with the old picture's blocks over it.
void DrawFallingBlocks(Surface& image, const Surface& screen, const Surface& old,
                       std::span<const BlockCopy> blocks);

// Kind 13: one fade step of `current` towards `target` (both 24-bit, of one
// size), then `current` shown.
void DrawFadeFrame(Surface& image, Surface& current, const Surface& target);

}  // namespace engine::scene
