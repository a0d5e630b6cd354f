// Name comparison as the engine does it for script names, labels, command
// words and tag words: the letters a-z count as A-Z, every other byte (the
// bytes of two-byte Shift-JIS characters included) only as itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace formats {

constexpr uint8_t FoldLetterCase(uint8_t byte) {
  return byte >= 0x61 && byte <= 0x7A ? static_cast<uint8_t>(byte - 0x20) : byte;
}

constexpr bool SameLetterIgnoringCase(char a, char b) {
  return FoldLetterCase(static_cast<uint8_t>(a)) == FoldLetterCase(static_cast<uint8_t>(b));
}

// The part of `text` before its first zero byte: how a zero-terminated name
// ends.
constexpr std::string_view UpToZero(std::string_view text) {
  const size_t zero = text.find('\0');
  return zero == std::string_view::npos ? text : text.substr(0, zero);
}

// Equal over the whole length of both.
constexpr bool EqualIgnoringLetterCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (!SameLetterIgnoringCase(a[i], b[i])) return false;
  return true;
}

// `text` begins with `prefix`; false when `text` is shorter.
constexpr bool StartsWithIgnoringLetterCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (!SameLetterIgnoringCase(text[i], prefix[i])) return false;
  return true;
}

}  // namespace formats
