/*
 * Surfaces paint with the brush they carry, so each fill here sets the brush colour first and
 * leaves it set on the surface it returns or marks.
 */
#include "picture_support.h"

namespace picturetest {

platform::Surface Solid(platform::TColor color, int width, int height, platform::PixelFormat format) {
  platform::Surface s(width, height, format);
  s.brush.color = color;
  s.FillRect({0, 0, width, height});
  return s;
}

platform::Surface Overlay(int width, int height, platform::TColor mask) {
  platform::Surface s = Solid(mask, width, height);
  s.brush.color = kWhite;
  s.FillRect({10, 10, width - 10, height - 10});
  return s;
}

int FramesOfLoad(testsupport::EngineSession& session, std::string_view text) {
  const int64_t before = session.Platform().Now();
  session.Engine().LoadPicture(text);
  // A frame counts as 16 units of the clock; the division drops a started frame, so 40 units give
  // 2.
  return static_cast<int>((session.Platform().Now() - before) / 16);
}

void MarkScreen(TForm1& e) {
  e.pictures.bmpBackground->brush.color = kMarker;
  e.pictures.bmpBackground->FillRect({0, 0, 640, 480});
  e.Image1.brush.color = kMarker;
  e.Image1.FillRect({0, 0, 640, 480});
}

}  // namespace picturetest
