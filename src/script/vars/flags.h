// The 1024 flags of bank F: flag n is bit (n mod 8) of byte (n div 8) of
// flagBits, bit 0 the lowest. Indices outside 0-1023 touch nothing.
#pragma once

#include <cstdint>

#include "script/vars/banks.h"

namespace vars {

inline constexpr int32_t kFlagCount = 1024;

void SetFlag(Banks& banks, int32_t n);
void ClearFlag(Banks& banks, int32_t n);
// 1 when flag n is set, else 0 (also for every n outside 0-1023).
int TestFlag(const Banks& banks, int32_t n);

}  // namespace vars
