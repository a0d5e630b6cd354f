// The seen record: the seen marks of the "A" and "B" pictures 0-255, then the
// E bank, 256 bytes each, with no header. Memory and file are merged by a
// bitwise OR, so that a mark once stored is never lost.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace formats {

constexpr size_t kSeenBlock = 256;
constexpr size_t kSeenAOffset = 0;
constexpr size_t kSeenBOffset = kSeenBlock;
constexpr size_t kSeenEOffset = 2 * kSeenBlock;
constexpr size_t kSeenFileSize = 3 * kSeenBlock;  // 768

using Marks = std::array<uint8_t, kSeenBlock>;
using EBank = std::array<int8_t, kSeenBlock>;

std::array<uint8_t, kSeenFileSize> EncodeSeen(const Marks& seenA, const Marks& seenB, const EBank& eVars);

// ORs the bytes the file has, up to the size of the record, into the marks
// and the E bank; a short file merges as far as it goes.
void MergeSeen(std::span<const uint8_t> file, Marks& seenA, Marks& seenB, EBank& eVars);

}  // namespace formats
