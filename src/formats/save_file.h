// The save file: a plain dump of the game banks, flags then V then S, with
// no header. Integers are little-endian, two's complement.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "formats/banks.h"

namespace formats {

constexpr int kSlotCount = 8;
constexpr size_t kFlagBytes = 256;
constexpr size_t kBankEntries = 1000;
constexpr size_t kVOffset = kFlagBytes;
constexpr size_t kSOffset = kVOffset + 4 * kBankEntries;
constexpr size_t kSaveFileSize = kSOffset + 4 * kBankEntries;  // 8256

std::array<uint8_t, kSaveFileSize> EncodeSave(const formats::Banks& banks);

// Reads the bytes there are, up to the size of a save: a short file fills the
// banks as far as it goes (an entry cut in the middle takes its low bytes
// only) and leaves the rest as it was; a longer one is read to its size.
void DecodeSave(std::span<const uint8_t> file, formats::Banks& banks);

// "save1.qx" to "save8.qx", after the prefix.
std::string SlotFileName(std::string_view prefix, int slot);

// The slot menu's texts, Shift-JIS: row 0 declines ("ロードしない" or
// "セーブしない"); a slot reads "未セーブ" without a file, else "データ　n"
// with the full-width digit of slot - 1.
std::string DecliningLabel(bool saving);
std::string SlotLabel(int slot, bool exists);

}  // namespace formats
