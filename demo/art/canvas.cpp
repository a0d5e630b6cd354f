#include "canvas.h"

namespace demoart {

Surface NewPicture(TColor fill) {
  Surface s(kWidth, kHeight, render::PixelFormat::pf24bit);
  FillRect(s, {0, 0, kWidth, kHeight}, fill);
  return s;
}

}  // namespace demoart
