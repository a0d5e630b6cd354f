#include "engine/script/flags.h"

namespace engine::script {

namespace {

bool IsFlag(int32_t n) { return n >= 0 && n < kFlagCount; }
uint8_t Mask(int32_t n) { return static_cast<uint8_t>(1u << (n % 8)); }

}  // namespace

void SetFlag(formats::Banks& banks, int32_t n) {
  if (IsFlag(n)) banks.flagBits[n / 8] |= Mask(n);
}

void ClearFlag(formats::Banks& banks, int32_t n) {
  if (IsFlag(n)) banks.flagBits[n / 8] &= static_cast<uint8_t>(~Mask(n));
}

bool TestFlag(const formats::Banks& banks, int32_t n) {
  return IsFlag(n) && (banks.flagBits[n / 8] & Mask(n)) != 0;
}

}  // namespace engine::script
