// The 1024 flags of bank F: flag n is bit (n mod 8) of byte (n div 8) of
// flagBits, bit 0 the lowest. Indices outside 0-1023 touch nothing.
#pragma once

#include <cstdint>

#include "formats/banks.h"

namespace engine::script {

inline constexpr int32_t kFlagCount = 1024;

void SetFlag(formats::Banks& banks, int32_t n);
void ClearFlag(formats::Banks& banks, int32_t n);
// 1 when flag n is set, else 0 (also for every n outside 0-1023).
bool TestFlag(const formats::Banks& banks, int32_t n);

}  // namespace engine::script
