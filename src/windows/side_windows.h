// The windows beside the main picture, made together for one engine.
#pragma once

#include <utility>

#include "engine/side_windows.h"
#include "windows/floating_window.h"
#include "windows/options_window.h"
#include "windows/settings_dialog.h"
#include "windows/variable_editor.h"

namespace windows {

class SideWindows final : public engine::SideWindows {
 public:
  // The settings dialog, the options window and the variable editor show
  // their texts in `words`.
  SideWindows(host::Platform& platform, const formats::Banks& banks, const engine::InterfaceWords& words)
      : floating(platform),
        settings(platform, words),
        optionsTexts(OptionsTextsIn(words)),
        options(platform, optionsTexts),
        editor(platform, banks, words) {}

  host::Window& FloatingWindow() override { return floating.Window(); }
  render::Surface& FloatingPicture() override { return floating.Picture(); }
  void ShowSettingsDialog() override { settings.ShowModal(); }
  void ShowOptionsWindow() override { options.ShowModal(); }
  void ShowVariableEditor() override { editor.Show(); }
  void OnVariableEditorClosed(std::function<void()> closed) override { editor.onClosed = std::move(closed); }

  windows::FloatingWindow floating;
  SettingsDialog settings;
  // The options window keeps its texts for its whole life.
  const OptionsTexts optionsTexts;
  OptionsWindow options;
  VariableEditor editor;
};

}  // namespace windows
