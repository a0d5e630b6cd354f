// Finding a label in a script's text as the engine does: every ":" counts,
// also one inside a text line, and the name matches as a prefix of what
// follows it, letters ignoring case. Scripts were written against this, so
// it stays so.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace formats {

// Label names have at most 31 bytes; a longer name is cut to them.
inline constexpr size_t kLabelNameLimit = 31;

// The index of the first byte of the line after the one that holds the first
// matching ":" at or after `start`; -1 when there is none. `name` ends at its
// first zero byte.
int FindLabelFrom(std::span<const uint8_t> script, int start, std::string_view name);

}  // namespace formats
