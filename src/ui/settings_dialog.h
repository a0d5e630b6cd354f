// TForm3: the settings dialog "システム設定".
#pragma once

#include <memory>

#include "platform/platform.h"

class TForm3 {
 public:
  explicit TForm3(platform::Platform& platform);
  platform::Window& Window() { return *window_; }

 private:
  std::unique_ptr<platform::Window> window_;
};
