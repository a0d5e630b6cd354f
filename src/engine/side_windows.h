// The windows beside the main picture, as the engine sees them: it shows the
// message window in the floating window, and opens the settings dialog and
// the variable editor from the system menu, and the options window. The program hands the engine an
// implementation; a game without them (some tests) has none.
#pragma once

#include <functional>

#include "host/window.h"
#include "render/surface.h"

namespace engine {

class SideWindows {
 public:
  virtual ~SideWindows() = default;
  // The floating text window and the picture it shows.
  virtual host::Window& FloatingWindow() = 0;
  virtual render::Surface& FloatingPicture() = 0;
  // Shows the settings dialog and returns when the player has closed it.
  virtual void ShowSettingsDialog() = 0;
  // Shows the reader's options window and returns when the player has
  // closed it; the options stand in the settings store then.
  virtual void ShowOptionsWindow() = 0;
  // Shows the variable editor beside the game, which runs on.
  virtual void ShowVariableEditor() = 0;
  // `closed` runs each time the player closes the variable editor.
  virtual void OnVariableEditorClosed(std::function<void()> closed) = 0;
};

}  // namespace engine
