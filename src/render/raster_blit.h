// The raster operations behind Surface and ImageList: copies through a copy
// mode, fills, and masked copies. Each clips to every surface it touches.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "render/surface.h"

namespace render::raster {

// A rectangle in 64 bits, so that a wild int coordinate plus a surface size
// cannot overflow; right column and bottom row excluded.
struct Box {
  int64_t left = 0, top = 0, right = 0, bottom = 0;
};
inline Box BoxOf(Rect r) { return {r.left, r.top, r.right, r.bottom}; }
inline Box BoxAt(int64_t x, int64_t y, const Surface& s) { return {x, y, x + s.Width(), y + s.Height()}; }

// Which way a copy goes. kFastest converts and combines each pixel in one
// step where the formats allow it (the true-colour formats among each other,
// and equal formats with equal palettes), rows of equal stored values as one
// memcpy; kGeneric takes the way every pair of formats can go, each row
// through a line of converted stored values. Both give the same pixels.
enum class Route { kFastest, kGeneric };

// Copies box `from` of the source into box `to` of the destination, sampling
// the nearest pixel when the sizes differ, combined through `mode` on the
// destination's stored values. Only the pixels whose source lies inside the
// source are written; an empty or inverted box copies nothing. cmDstInvert
// does not read the source and inverts all of `to` that lies inside.
void Blit(Surface& destination, Box to, const Surface& source, Box from, CopyMode mode,
          Route route = Route::kFastest);

// Copies the whole source to (x, y) as cmSrcCopy, leaving out the pixels whose
// flag transparent[y * width + x] is set.
void BlitMasked(Surface& destination, int64_t x, int64_t y, const Surface& source,
                const std::vector<bool>& transparent, Route route = Route::kFastest);

// Fills a box with one colour, or with an 8x8 pattern aligned to the surface
// origin: pixel (x, y) takes pattern pixel (x mod 8, y mod 8).
void FillColor(Surface& destination, Box box, TColor color);
void FillPattern(Surface& destination, Box box, const Surface& pattern);

}  // namespace render::raster
