// FloatingWindow: the floating text window, a borderless top-level window that shows
// the message window when the TextWind setting is on. The player drags it
// anywhere with the mouse; clicks on it never reach the script.
#pragma once

#include <cstdint>
#include <memory>

#include "host/platform.h"

namespace windows {

class FloatingWindow {
 public:
  explicit FloatingWindow(host::Platform& platform);
  host::Window& Window() { return *window_; }
  // The window's picture, made at its first use: a floating window that is
  // never shown holds none.
  render::Surface& Picture();

  void MouseDown(host::MouseButton button, int x, int y);
  void MouseMove(int x, int y);
  void MouseUp(host::MouseButton button, int x, int y);

 private:
  std::unique_ptr<host::Window> window_;
  // The drag: where it has taken the window, and where in the window the
  // button went down.
  bool dragActive_ = false;
  int dragLeft_ = 0, dragTop_ = 0;
  int grabX_ = 0, grabY_ = 0;
  // Moves seen while dragging, over all drags: only every fourth one moves
  // the window, and the count goes on from one drag to the next.
  uint32_t dragMoveCount_ = 0;
};

}  // namespace windows
