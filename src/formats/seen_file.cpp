#include "formats/seen_file.h"

#include <algorithm>
#include <bit>

namespace formats {

std::array<uint8_t, kSeenFileSize> EncodeSeen(const Marks& seenA, const Marks& seenB, const EBank& eVars) {
  std::array<uint8_t, kSeenFileSize> file{};
  std::copy(seenA.begin(), seenA.end(), file.begin() + kSeenAOffset);
  std::copy(seenB.begin(), seenB.end(), file.begin() + kSeenBOffset);
  std::transform(eVars.begin(), eVars.end(), file.begin() + kSeenEOffset,
                 [](int8_t value) { return std::bit_cast<uint8_t>(value); });
  return file;
}

void MergeSeen(std::span<const uint8_t> file, Marks& seenA, Marks& seenB, EBank& eVars) {
  const size_t count = std::min(file.size(), kSeenFileSize);
  for (size_t at = 0; at < count; ++at) {
    const size_t i = at % kSeenBlock;
    if (at < kSeenBOffset)
      seenA[i] |= file[at];
    else if (at < kSeenEOffset)
      seenB[i] |= file[at];
    else
      eVars[i] = std::bit_cast<int8_t>(static_cast<uint8_t>(std::bit_cast<uint8_t>(eVars[i]) | file[at]));
  }
}

}  // namespace formats
