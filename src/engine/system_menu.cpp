// The system menu of the right button: a grey list in the top-left corner
// with the settings, the end of the game and loading a saved game. Its
// further entries are never drawn.
#include <array>
#include <optional>
#include <string>

#include "base/code_page.h"
#include "engine/engine.h"
#include "engine/menus/list_menu.h"
#include "render/text_render.h"

namespace engine {

using engine::menus::MenuMode;

namespace {

constexpr int kMenuWidth = 208;
constexpr int32_t kMenuBlockingFlag = 19;
constexpr size_t kPathSearchLimit = 120;
constexpr size_t kScriptNameLimit = 8;

// The entries shown: outside a call or a message sub-script all three.
constexpr std::array kLabels = {formats::EngineText::kSystemSettings, formats::EngineText::kEndGame,
                                formats::EngineText::kLoad};

bool IsLetter(char c, char lower) { return c == lower || c == lower - 32; }

// The script named by a file of the game's "txt" folder: the name after
// "xt\" (or "xt/"), up to its first "." within 8 bytes. nullopt for a path
// outside that folder.
std::optional<std::string> ScriptNameOfPath(std::string_view path) {
  for (size_t i = 0; i < kPathSearchLimit && i + 2 < path.size(); ++i) {
    if (!IsLetter(path[i], 'x') || !IsLetter(path[i + 1], 't')) continue;
    if (path[i + 2] != '\\' && path[i + 2] != '/') continue;
    std::string_view name = path.substr(i + 3, kScriptNameLimit);
    return std::string(name.substr(0, name.find('.')));
  }
  return std::nullopt;
}

}  // namespace

void Engine::DrawSystemMenu(int highlight) {
  if (TestFlag(kMenuBlockingFlag) || script.novelMode != 0) return;
  menus_.SetItemCount(script.inCall || script.inSubScript ? 2 : 3);
  std::array<std::string, kLabels.size()> labels;
  for (size_t i = 0; i < labels.size(); ++i) labels[i] = translations.words.Sjis(kLabels[i]);
  engine::menus::DrawGreyList(*pictures.bmpMenu, kMenuWidth,
                              std::span(labels).first(static_cast<size_t>(menus.menuItemCount)), highlight);
  menus_.SetMode(MenuMode::System);
  menus_.SetSystemMenuShown(highlight);
  windowPicture.Draw(16, 16, *pictures.bmpMenu);
  scene_.RequestRepaint();
}

// WORKAROUND: opening the menu leaves menus.menuHover as the previous menu left it,
// and a click before the pointer moves acts on that number. Entries 4 to 6
// are reached only this way, and players of the stored games rely on it.
void Engine::RunSystemMenuItem() {
  switch (menus.menuHover) {
    case 1:
      if (sideWindows) sideWindows->ShowSettingsDialog();
      ReloadSettings();
      menus_.SetHover(0);
      menus_.Close();
      RefreshKeepingPage();
      break;
    case 2:
      window_->Close();
      break;
    case 3:
      OpenSlotMenu(false);
      break;
    case 4:
      RunScriptLoader();
      break;
    case 5:
      if (sideWindows) sideWindows->ShowVariableEditor();
      break;
    case 6:
      timing.skipMode = 1;
      menus_.Close();
      break;
    default:
      break;
  }
}

void Engine::RunScriptLoader() {
  script.scriptActive = 0;  // no script line runs while the dialog is up
  const auto say = [this](formats::EngineText text) { return translations.words.Utf8(text); };
  if (auto path = platform_.OpenFileDialog("txt", host::FileDialogTextsOf(say))) {
    if (auto name = ScriptNameOfPath(*path)) {
      script.inCall = 0;
      LoadScript(*name);
      // Our dialog leaves the working directory in the game folder.
      ResetPresentation();
    } else {
      platform_.ReportError(
          translations.words.Message(formats::EngineText::kScriptOutsideFolder, base::DisplayPath(*path)));
    }
  }
  script.scriptActive = 1;
}

void Engine::VariableEditorClosed() {
  if (menus.menuMode != MenuMode::System) return;
  menus_.Close();
  RefreshScreen();
}

}  // namespace engine
