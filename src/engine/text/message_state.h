// The message window's part of the engine state: where the next character
// goes, its size and colour, where the window is shown, and how fast text
// appears.
#pragma once

#include <cstdint>

namespace engine::text {

struct MessageState {
  uint8_t textWindowOpen = 0;
  int32_t textColumn = 0;  // in half-width cells
  int32_t textRow = 0;
  int32_t largeText = 0;
  int32_t textColor = 0;       // index 0-7
  int32_t floatingWindow = 0;  // shown in the floating window instead of the main picture
  int32_t textDelay = 0;       // per-character delay
  uint8_t fastText = 0;        // the Delay setting is "normal": text is never drawn a line at once
};

}  // namespace engine::text
