// SettingsDialog: the settings dialog "システム設定". Five radio groups, one for each
// of the player's settings; a click on an item writes its value to the
// settings store at once, and the engine takes the values over when the
// dialog has closed (ReloadSettings). There is no OK button: the close box
// closes it.
#pragma once

#include <array>
#include <memory>
#include <optional>

#include "engine/translation_interface.h"
#include "formats/settings_store.h"
#include "host/platform.h"
#include "windows/controls.h"

namespace windows {

class SettingsDialog {
 public:
  // Its caption, groups and items in `words`.
  SettingsDialog(host::Platform& platform, const engine::InterfaceWords& words);
  host::Window& Window() { return *window_; }

  // Shows the dialog and returns when the player has closed it.
  void ShowModal();
  // RadioGroup1 to RadioGroup5, by number.
  windows::RadioGroup& RadioGroup(int number);

  void FormShow();
  void FormClose() {}

 private:
  void RadioGroupClick(const windows::RadioGroup& group, const char* value);

  host::Platform& platform_;
  const engine::InterfaceWords& words_;  // the engine's, which outlast the dialog
  std::unique_ptr<host::Window> window_;
  windows::ControlPanel panel_;
  std::array<windows::RadioGroup*, 5> groups_{};
  // Made when the dialog shows; serves its clicks until it shows again.
  std::optional<formats::RegIniFile> registry_;
};

}  // namespace windows
