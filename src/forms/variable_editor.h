// TForm4: the variable editor, a window that shows the flags and variables.
#pragma once

#include <memory>
#include <string>

#include "platform/platform.h"

class TForm4 {
 public:
  explicit TForm4(platform::Platform& platform);
  platform::Window& Window() { return *window_; }
  platform::Surface& GridPicture() { return window_->Picture(); }

  int view = 0;
  int page = 0;
  std::string edit;
  bool editEnabled = false;

 private:
  std::unique_ptr<platform::Window> window_;
};
