// Composition of the frame: the background with its overlay, the message
// window's tinted background and the pulsing click-wait marker.
#include <algorithm>

#include "engine/engine.h"

namespace engine {

using render::PixelFormat;
using render::Rect;
using render::Surface;

void Engine::RefreshScreen() {
  scene_.ComposeScreen();
  windowPicture.Draw(0, 0, *pictures.bmpScreen);
  if (message.textWindowOpen && !message.floatingWindow) {
    ShadeWindowArea();
    windowPicture.Draw(32, 376, *pictures.bmpText);
  }
  scene_.RequestRepaint();
}

void Engine::ShadeWindowArea() { messageWindow_.Shade(); }

namespace {
// The marker rises in eight steps and falls in six: after 8 comes 6.
int BlinkAmount(int32_t tickCount) {
  int level = tickCount & 15;
  if (level > 8) level = 15 - level;
  return level * 16;
}
}  // namespace

void Engine::BlinkWaitCursor() {
  // A scratch surface of its own: a transition may hold bmpTemp meanwhile.
  Surface corner(20, 20, PixelFormat::pfDevice);
  corner.CopyRect(Rect{0, 0, 20, 20}, *pictures.bmpScreen, Rect{620, 460, 640, 480});
  corner.SetPixelFormat(PixelFormat::pf24bit);
  const int amount = BlinkAmount(timing.tickCount);
  for (int i = 0; i < 20; ++i) {
    auto row = corner.ScanLine(i);
    for (int x = 19 - i; x < 20; ++x) {
      uint8_t* pixel = &row[static_cast<size_t>(x) * 3];
      pixel[0] = static_cast<uint8_t>(std::max(0, pixel[0] - amount));
      pixel[1] = static_cast<uint8_t>(std::min(255, pixel[1] + amount));
      pixel[2] = static_cast<uint8_t>(std::max(0, pixel[2] - amount));
    }
  }
  windowPicture.Draw(620, 460, corner);
  // Only the corner is shown again, as often as the timer ticks.
  window_->UpdateArea(Rect{620, 460, 640, 480});
}

}  // namespace engine
