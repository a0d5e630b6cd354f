// The engine on a headless platform that lets a test look at each presented
// frame of a transition: the platform is the engine's one way to pace its
// frames, so a platform of the test's own sees every frame as it is held.
#pragma once

#include <functional>

#include "game_fixture.h"

namespace transitiontest {

class FrameWatch : public host::headless::HeadlessPlatform {
 public:
  using HeadlessPlatform::HeadlessPlatform;
  // Called with the frame's number while the frame is held on screen.
  std::function<void(int frame)> onFrame;
  int frames = 0;

  void FramePause() override {
    HeadlessPlatform::FramePause();
    if (onFrame) onFrame(frames);
    ++frames;
  }
};

// The engine of a game whose script does nothing, with its forms, started.
class Rig {
 public:
  explicit Rig(int graphicMode = 1);
  engine::Engine& Engine() { return session_.Engine(); }
  FrameWatch& Platform() { return static_cast<FrameWatch&>(session_.Platform()); }

 private:
  testsupport::GameFolder game_;
  testsupport::EngineSession session_;
};

// The old picture on windowPicture: blue 255 everywhere, red and green from the
// place, so that a moved block can be told from one in place.
render::TColor OldColor(int x, int y);
void PaintOldPicture(render::Surface& image);
// The new background: blue 0 and green at least 128, so that no pixel of it
// is black or equals an old one.
void PaintNewPicture(render::Surface& background);

}  // namespace transitiontest
