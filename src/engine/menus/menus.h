// The menus' and the records' keeper: which menu or screen owns the mouse,
// the open menu's items, the latch that makes one press count once, the slot
// menu's labels, and the seen marks and game-cleared mark kept beside the
// saves. These two parts of the engine state are written here and nowhere
// else.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>

#include "engine/menus/menu_state.h"
#include "engine/menus/record_state.h"
#include "formats/seen_file.h"

namespace engine::menus {

class Menus {
 public:
  Menus(MenuState& state, RecordState& records);

  const MenuState& State() const { return state_; }
  const RecordState& Records() const { return records_; }

  // The menu or screen that owns the mouse; None gives it back to the script.
  void SetMode(MenuMode mode) { state_.menuMode = mode; }
  void Close() { SetMode(MenuMode::None); }
  void SetInputMode(InputMode mode) { state_.inputMode = mode; }
  void SetItemCount(int32_t count) { state_.menuItemCount = count; }
  // The 1-based item under the pointer; 0 none.
  void SetHover(int32_t item) { state_.menuHover = item; }
  // The entry the open system menu shows in white; 0 none.
  void SetSystemMenuShown(int32_t entry) { state_.systemMenuShown = entry; }
  // Presses and moves are ignored until the next release.
  void LatchClick() { state_.clickLatch = 1; }
  void ReleaseClick() { state_.clickLatch = 0; }
  void SetSlotMenuSaving(bool saving) { state_.slotMenuSaving = saving ? 1 : 0; }
  // Shift-JIS bytes.
  void SetSlotLabel(size_t row, std::string label) { state_.slotLabels.at(row) = std::move(label); }

  // The seen marks of the "A" and "B" pictures; a number outside 0-255
  // marks nothing.
  void MarkSeenBackground(int32_t number) { Mark(records_.seenA, number); }
  void MarkSeenOverlay(int32_t number) { Mark(records_.seenB, number); }
  void ClearSeen();
  // The marks a stored seen record holds join these (and its E variables
  // join `eVars`).
  void MergeSeen(std::span<const uint8_t> stored, formats::EBank& eVars);
  void SetClearCount(int8_t count) { records_.clearCount = count; }

 private:
  static void Mark(formats::Marks& marks, int32_t number);

  MenuState& state_;
  RecordState& records_;
};

}  // namespace engine::menus
