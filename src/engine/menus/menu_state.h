// The menus' part of the engine state: which screen owns the mouse, the
// items of the open menu, the latch that makes one press count once, and
// the slot menu's labels.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace engine::menus {

// The menu or game screen that owns the mouse; while one does, the script
// does not run.
enum class MenuMode : int32_t {
  None = 0,  // the script may run
  Choice = 1,
  System = 2,
  Slots = 3,  // the save/load slot menu
  MoveMenu = 4,
  FloorMap = 5,
};

enum class InputMode : int32_t {
  Normal = 0,
  Viewer = 2,  // the picture viewer owns the mouse
};

struct MenuState {
  MenuMode menuMode = MenuMode::None;
  int32_t menuItemCount = 0;
  int32_t menuHover = 0;  // 1-based item under the pointer; 0 none
  int32_t systemMenuShown = 0;  // the entry the open system menu shows in white; 0 none
  InputMode inputMode = InputMode::Normal;
  uint8_t clickLatch = 0;  // presses and moves are ignored until the next release
  int32_t slotMenuSaving = 0;
  std::array<std::string, 10> slotLabels;  // Shift-JIS bytes
};

}  // namespace engine::menus
