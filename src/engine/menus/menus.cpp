#include "engine/menus/menus.h"

namespace engine::menus {

Menus::Menus(MenuState& state, RecordState& records) : state_(state), records_(records) {}

void Menus::ClearSeen() {
  records_.seenA.fill(0);
  records_.seenB.fill(0);
}

void Menus::MergeSeen(std::span<const uint8_t> stored, formats::EBank& eVars) {
  formats::MergeSeen(stored, records_.seenA, records_.seenB, eVars);
}

void Menus::Mark(formats::Marks& marks, int32_t number) {
  if (number >= 0 && number < static_cast<int32_t>(marks.size())) marks[static_cast<size_t>(number)] = 1;
}

}  // namespace engine::menus
