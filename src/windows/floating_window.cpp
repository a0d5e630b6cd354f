#include "windows/floating_window.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace windows {

namespace {

constexpr int kStartLeft = 2, kStartTop = 2;
constexpr int kWidth = 576, kHeight = 96;
constexpr uint32_t kMovesPerStep = 4;

// There is no clamping to the desktop; only the integer range bounds a drag.
int Moved(int position, int64_t by) {
  return static_cast<int>(
      std::clamp<int64_t>(position + by, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

FloatingWindow::FloatingWindow(host::Platform& platform)
    : window_(platform.CreateWindow(host::WindowRole::FloatingText)) {
  window_->SetBorderStyle(host::BorderStyle::bsNone);
  window_->SetCaption("Form2");  // never seen without a border; the desktop's lists name it
  window_->SetLeft(kStartLeft);
  window_->SetTop(kStartTop);
  window_->SetClientWidth(kWidth);
  window_->SetClientHeight(kHeight);
  // The pointer may leave the window before the next step catches up.
  window_->capturesMouse = true;
  window_->mouse.down = [this](host::MouseButton b, int x, int y) { MouseDown(b, x, y); };
  window_->mouse.move = [this](int x, int y) { MouseMove(x, y); };
  window_->mouse.up = [this](host::MouseButton b, int x, int y) { MouseUp(b, x, y); };
}

render::Surface& FloatingWindow::Picture() {
  window_->Picture().SetSize(kWidth, kHeight);
  return window_->Picture();
}

// A second button pressed while the first is held keeps the first grab.
void FloatingWindow::MouseDown(host::MouseButton, int x, int y) {
  if (dragActive_) return;
  dragActive_ = true;
  dragLeft_ = window_->Left();
  dragTop_ = window_->Top();
  grabX_ = x;
  grabY_ = y;
}

// The window has moved under the pointer since the last step, so the
// distance from the grab point is the movement since then.
void FloatingWindow::MouseMove(int x, int y) {
  if (!dragActive_) return;
  if (++dragMoveCount_ % kMovesPerStep != 0) return;
  dragLeft_ = Moved(dragLeft_, int64_t{x} - grabX_);
  dragTop_ = Moved(dragTop_, int64_t{y} - grabY_);
  window_->SetLeft(dragLeft_);
  window_->SetTop(dragTop_);
}

void FloatingWindow::MouseUp(host::MouseButton, int, int) { dragActive_ = false; }

}  // namespace windows
