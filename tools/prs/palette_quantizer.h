// Pictures into 256 colours, for PRS files that hold 8-bit BMPs.
#pragma once

#include "render/surface.h"

namespace prstool {

struct Quantized {
  render::Surface picture;  // pf8bit
  bool exact = false;       // every pixel keeps its colour
};

// The picture's own colours when it has at most 256 (in the order of their
// colour values); else a median-cut palette of 256 colours, each pixel
// taking its nearest palette colour, without dithering.
Quantized QuantizeTo8Bit(const render::Surface& picture);

}  // namespace prstool
