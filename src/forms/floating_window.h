// TForm2: the floating text window, a borderless top-level window that shows
// the message window when the TextWind setting is on.
#pragma once

#include <memory>

#include "platform/platform.h"

class TForm2 {
 public:
  explicit TForm2(platform::Platform& platform);
  platform::Window& Window() { return *window_; }
  platform::Surface& Image1() { return window_->Picture(); }

 private:
  std::unique_ptr<platform::Window> window_;
};
