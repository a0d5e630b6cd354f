#include "formats/save_file.h"

#include <algorithm>

#include "formats/interface_texts.h"

namespace formats {

namespace {

void PutBank(std::span<uint8_t> out, const std::array<int32_t, kBankEntries>& bank) {
  for (size_t i = 0; i < kBankEntries; ++i) {
    const auto value = static_cast<uint32_t>(bank[i]);
    for (size_t b = 0; b < 4; ++b) out[4 * i + b] = static_cast<uint8_t>(value >> (8 * b));
  }
}

// Replaces the bytes of the entries that `in` covers, the low byte first.
void TakeBank(std::span<const uint8_t> in, std::array<int32_t, kBankEntries>& bank) {
  const size_t count = std::min(in.size(), 4 * kBankEntries);
  for (size_t at = 0; at < count; ++at) {
    const size_t shift = 8 * (at % 4);
    auto value = static_cast<uint32_t>(bank[at / 4]);
    value = (value & ~(0xFFu << shift)) | uint32_t{in[at]} << shift;
    bank[at / 4] = static_cast<int32_t>(value);
  }
}

std::span<const uint8_t> Part(std::span<const uint8_t> file, size_t offset) {
  return offset < file.size() ? file.subspan(offset) : std::span<const uint8_t>();
}

}  // namespace

std::array<uint8_t, kSaveFileSize> EncodeSave(const formats::Banks& banks) {
  std::array<uint8_t, kSaveFileSize> file{};
  std::copy(banks.flagBits.begin(), banks.flagBits.end(), file.begin());
  PutBank(std::span(file).subspan(kVOffset, 4 * kBankEntries), banks.vVars);
  PutBank(std::span(file).subspan(kSOffset, 4 * kBankEntries), banks.sVars);
  return file;
}

void DecodeSave(std::span<const uint8_t> file, formats::Banks& banks) {
  file = file.first(std::min(file.size(), kSaveFileSize));
  const auto flags = file.first(std::min(file.size(), kFlagBytes));
  std::copy(flags.begin(), flags.end(), banks.flagBits.begin());
  TakeBank(Part(file, kVOffset), banks.vVars);
  TakeBank(Part(file, kSOffset), banks.sVars);
}

std::string SlotFileName(std::string_view prefix, int slot) {
  return std::string(prefix) + "save" + std::to_string(slot) + ".qx";
}

std::string DecliningLabel(bool saving) {
  return OriginalSjis(saving ? EngineText::kDoNotSave : EngineText::kDoNotLoad);
}

std::string SlotLabel(int slot, bool exists) {
  return OriginalSjis(exists ? SlotText(slot) : EngineText::kNotSaved);
}

}  // namespace formats
