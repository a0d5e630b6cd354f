#include "transition_rig.h"

namespace transitiontest {

using render::RGB;

namespace {
testsupport::GameFolder QuietGame() {
  testsupport::GameFolder game;
  game.Script("main", "; nothing to do");
  return game;
}
}  // namespace

Rig::Rig(int graphicMode)
    : game_(QuietGame()), session_(game_, {}, 1920, 1080, [](const host::headless::HeadlessOptions& options) {
        return std::make_unique<FrameWatch>(options);
      }) {
  // The settings dialog's effects choice: the store holds the mode less one.
  Engine().WriteSetting("GMode", graphicMode - 1);
  Engine().ReloadSettings();
}

render::TColor OldColor(int x, int y) { return RGB(x & 255, y & 255, 255); }

void PaintOldPicture(render::Surface& image) {
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x) image.SetPixel(x, y, OldColor(x, y));
}

void PaintNewPicture(render::Surface& background) {
  for (int y = 0; y < background.Height(); ++y)
    for (int x = 0; x < background.Width(); ++x)
      background.SetPixel(x, y, RGB((x * 3) & 255, 128 + (y & 127), 0));
}

}  // namespace transitiontest
