// The canvas of the demo's pictures: 640x480 true-colour surfaces, drawn with
// the art generators' drawing helpers.
#pragma once

#include "drawing/drawing.h"

namespace demoart {

using namespace drawing;

constexpr int kWidth = 640, kHeight = 480;

// A fresh 640x480 24-bit picture filled with one colour.
Surface NewPicture(TColor fill);

}  // namespace demoart
