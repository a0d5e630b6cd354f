// Code page 932 as tables, written at build time from glibc's iconv "CP932"
// (scripts/code-page-table.py), so that every build decodes alike.
#pragma once

#include <cstddef>
#include <cstdint>

namespace base::cp932 {

inline constexpr char32_t kNone = 0xFFFFFFFF;

struct Pair {
  uint16_t bytes;  // lead << 8 | trail
  char32_t codepoint;
};

struct Encoding {
  char32_t codepoint;
  uint16_t bytes;  // one byte, or lead << 8 | trail
  uint8_t length;  // 1 or 2
};

// What each single byte decodes to, kNone for a lead byte or a byte that
// does not convert.
extern const char32_t kSingles[256];
// The two-byte characters that convert, ascending by bytes.
extern const Pair kDoubles[];
extern const size_t kDoubleCount;
// The code points that encode, ascending.
extern const Encoding kEncodings[];
extern const size_t kEncodingCount;

}  // namespace base::cp932
