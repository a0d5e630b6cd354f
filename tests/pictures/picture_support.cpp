#include "picture_support.h"

namespace picturetest {

render::Surface Solid(render::TColor color, int width, int height, render::PixelFormat format) {
  render::Surface s(width, height, format);
  s.FillRect({0, 0, width, height}, render::SolidBrush(color));
  return s;
}

render::Surface Overlay(int width, int height, render::TColor mask) {
  render::Surface s = Solid(mask, width, height);
  s.FillRect({10, 10, width - 10, height - 10}, render::SolidBrush(kWhite));
  return s;
}

int FramesOfLoad(testsupport::EngineSession& session, std::string_view text) {
  const int64_t before = session.Platform().Now();
  session.Engine().LoadPicture(text);
  // A frame counts as 16 units of the clock; the division drops a started frame, so 40 units give
  // 2.
  return static_cast<int>((session.Platform().Now() - before) / 16);
}

void MarkScreen(engine::Engine& e) {
  e.Scene().Surfaces().bmpBackground->FillRect({0, 0, 640, 480}, render::SolidBrush(kMarker));
  e.windowPicture.FillRect({0, 0, 640, 480}, render::SolidBrush(kMarker));
}

}  // namespace picturetest
