// The band of the special effect "2": which lines of the frame stay bright,
// and the darkening of all the others. Free of the engine, so that the rules
// can be checked on any surface.
#pragma once

#include <string_view>

#include "render/surface.h"

namespace engine {

// Lines top to bottom - 1 stay as they are.
struct Band {
  int top = 0, bottom = 0;
  bool operator==(const Band&) const = default;
};

// The argument of the effect ("2", one separator byte, A, ",", B). A band
// beyond the frame or upside down is cut to the frame's lines and put in
// order; without the "," the whole frame is the band.
Band ParseBand(std::string_view argument, int frameHeight);

// Halves every channel of every pixel in the lines outside the band of a
// 24-bit surface.
void DarkenOutsideBand(render::Surface& frame, Band band);

}  // namespace engine
