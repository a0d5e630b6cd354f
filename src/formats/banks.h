// The flag and variable banks: F flags 0-1023 (one bit each), V and S
// variables 0-999 (signed 32-bit), E variables 0-255 (signed bytes).
#pragma once

#include <array>
#include <cstdint>

namespace formats {

struct Banks {
  std::array<uint8_t, 256> flagBits{};
  std::array<int32_t, 1000> vVars{};
  std::array<int32_t, 1000> sVars{};
  std::array<int8_t, 256> eVars{};
};

}  // namespace formats
