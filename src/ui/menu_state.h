// The menus' part of the engine state: which screen owns the mouse, the
// items of the open menu, the latch that makes one press count once, and
// the slot menu's labels.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace ui {

struct MenuState {
  int32_t menuMode = 0;
  int32_t menuItemCount = 0;
  int32_t menuHover = 0;  // 1-based item under the pointer; 0 none
  int32_t inputMode = 0;
  uint8_t clickLatch = 0;  // presses and moves are ignored until the next release
  int32_t slotMenuSaving = 0;
  std::array<std::string, 10> slotLabels;  // Shift-JIS bytes
};

}  // namespace ui
