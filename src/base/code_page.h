// Code page 932 (Shift-JIS as the Japanese desktop uses it) split into
// characters, and UTF-8 in and out. The mapping itself is glibc's iconv
// "CP932" table, read at build time (base/code_page_table.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace base {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

struct SjisChar {
  char32_t codepoint = kReplacementCharacter;  // U+FFFD for bytes that do not convert
  int byteCount = 1;                           // 1 or 2: the half- or full-width cells it takes
};

// True for the bytes that open a two-byte character.
bool IsSjisLeadByte(uint8_t byte);

// A lead byte followed by a byte that cannot trail it, or by nothing, stands
// alone as U+FFFD, so the next byte is read as a character of its own.
std::vector<SjisChar> DecodeSjis(std::string_view sjis);

// The one or two bytes of a code point, or nothing when code page 932 has none.
std::optional<std::string> EncodeSjis(char32_t codepoint);

// UTF-8 read one code point at a time; every byte of a malformed sequence
// (stray continuation, overlong form, surrogate, beyond U+10FFFF, cut short)
// comes back as its own U+FFFD.
std::vector<char32_t> DecodeUtf8(std::string_view utf8);
void AppendUtf8(std::string& out, char32_t codepoint);

// UTF-8 text for a terminal: control characters (C0, DEL, C1), the
// backslash and bytes that are no UTF-8 written as \xNN, so that a name
// from a file can never move the cursor or change the terminal.
std::string Printable(std::string_view utf8);
// One byte as \\xNN, the way Printable and the names of the archive show it.
void AppendHexEscape(std::string& out, uint8_t byte);

// Code page 932 to UTF-8 and back; bytes that do not convert become U+FFFD
// (or '?' the other way).
std::string SjisToUtf8(std::string_view sjis);
std::string Utf8ToSjis(std::string_view utf8);

}  // namespace base
