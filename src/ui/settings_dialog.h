// TForm3: the settings dialog "システム設定". Five radio groups, one for each
// of the player's settings; a click on an item writes its value to the
// settings store at once, and the engine takes the values over when the
// dialog has closed (ReloadSettings). There is no OK button: the close box
// closes it.
#pragma once

#include <array>
#include <memory>
#include <optional>

#include "platform/controls.h"
#include "platform/platform.h"
#include "platform/settings_store.h"

class TForm3 {
 public:
  explicit TForm3(platform::Platform& platform);
  platform::Window& Window() { return *window_; }

  // Shows the dialog and returns when the player has closed it.
  void ShowModal();
  // RadioGroup1 to RadioGroup5, by number.
  platform::RadioGroup& RadioGroup(int number);

  void FormShow();
  void FormClose() {}

 private:
  void RadioGroupClick(const platform::RadioGroup& group, const char* value);

  platform::Platform& platform_;
  std::unique_ptr<platform::Window> window_;
  platform::ControlPanel panel_;
  std::array<platform::RadioGroup*, 5> groups_{};
  // Made when the dialog shows; serves its clicks until it shows again.
  std::optional<platform::RegIniFile> registry_;
};
