// What the engine keeps across runs besides the settings: the seen marks of
// the seen record, the prefix of save and seen file names, and the
// game-cleared mark.
#pragma once

#include <array>
#include <cstdint>

namespace engine::menus {

struct RecordState {
  // Seen marks of the "A" and "B" pictures 0-255.
  std::array<uint8_t, 256> seenA{};
  std::array<uint8_t, 256> seenB{};
  int8_t clearCount = 0;
  std::array<char, 20> saveDir{};
};

}  // namespace engine::menus
