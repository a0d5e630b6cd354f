#include "base/code_page.h"

#include <algorithm>

#include "base/code_page_table.h"

namespace base {

namespace {

constexpr char32_t kUnmapped = cp932::kNone;

bool IsSjisTrailByte(uint8_t byte) {
  return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

// Every character of the code page in one array, so that decoding text is a
// look-up.
class DecodeTable {
 public:
  DecodeTable() : doubles_(0x10000, kUnmapped) {
    for (size_t i = 0; i < cp932::kDoubleCount; ++i)
      doubles_[cp932::kDoubles[i].bytes] = cp932::kDoubles[i].codepoint;
  }
  char32_t Single(uint8_t byte) const { return cp932::kSingles[byte]; }
  char32_t Double(uint8_t lead, uint8_t trail) const {
    return doubles_[static_cast<size_t>(lead) << 8 | trail];
  }

 private:
  std::vector<char32_t> doubles_;
};

const DecodeTable& Table() {
  static const DecodeTable table;
  return table;
}

char32_t OrReplacement(char32_t codepoint) {
  return codepoint == kUnmapped ? kReplacementCharacter : codepoint;
}

// The length of the UTF-8 sequence a lead byte opens, 0 for a byte that
// opens none.
int Utf8Length(uint8_t lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// One UTF-8 sequence at `i`: its code point and length, or nothing for a
// malformed one (whose lead byte then stands alone).
struct Utf8Step {
  char32_t codepoint;
  size_t length;
};

std::optional<Utf8Step> ReadUtf8(std::string_view utf8, size_t i) {
  const auto lead = static_cast<uint8_t>(utf8[i]);
  const int length = Utf8Length(lead);
  if (length == 1) return Utf8Step{lead, 1};
  char32_t value = length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
  bool valid = length != 0 && i + static_cast<size_t>(length) <= utf8.size();
  for (int k = 1; valid && k < length; ++k) {
    const auto next = static_cast<uint8_t>(utf8[i + static_cast<size_t>(k)]);
    valid = (next & 0xC0) == 0x80;
    value = value << 6 | (next & 0x3F);
  }
  const char32_t minimum = length == 3 ? 0x800 : 0x10000;
  if (valid && length > 2) valid = value >= minimum && value <= 0x10FFFF && !(value >= 0xD800 && value <= 0xDFFF);
  if (!valid) return std::nullopt;
  return Utf8Step{value, static_cast<size_t>(length)};
}

}  // namespace

bool IsSjisLeadByte(uint8_t byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }

std::vector<SjisChar> DecodeSjis(std::string_view sjis) {
  const DecodeTable& table = Table();
  std::vector<SjisChar> chars;
  chars.reserve(sjis.size());
  for (size_t i = 0; i < sjis.size();) {
    const auto lead = static_cast<uint8_t>(sjis[i]);
    if (!IsSjisLeadByte(lead)) {
      chars.push_back({OrReplacement(table.Single(lead)), 1});
      ++i;
      continue;
    }
    const bool hasTrail = i + 1 < sjis.size() && IsSjisTrailByte(static_cast<uint8_t>(sjis[i + 1]));
    if (!hasTrail) {
      chars.push_back({kReplacementCharacter, 1});
      ++i;
      continue;
    }
    chars.push_back({OrReplacement(table.Double(lead, static_cast<uint8_t>(sjis[i + 1]))), 2});
    i += 2;
  }
  return chars;
}

std::optional<std::string> EncodeSjis(char32_t codepoint) {
  const cp932::Encoding* begin = cp932::kEncodings;
  const cp932::Encoding* end = begin + cp932::kEncodingCount;
  const cp932::Encoding* found = std::lower_bound(
      begin, end, codepoint, [](const cp932::Encoding& e, char32_t value) { return e.codepoint < value; });
  if (found == end || found->codepoint != codepoint) return std::nullopt;
  if (found->length == 1) return std::string(1, static_cast<char>(found->bytes));
  return std::string{static_cast<char>(found->bytes >> 8), static_cast<char>(found->bytes & 0xFF)};
}

std::vector<char32_t> DecodeUtf8(std::string_view utf8) {
  std::vector<char32_t> codepoints;
  codepoints.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    const std::optional<Utf8Step> step = ReadUtf8(utf8, i);
    codepoints.push_back(step ? step->codepoint : kReplacementCharacter);
    i += step ? step->length : 1;
  }
  return codepoints;
}

void AppendUtf8(std::string& out, char32_t codepoint) {
  if (codepoint > 0x10FFFF || (codepoint >= 0xD800 && codepoint <= 0xDFFF)) codepoint = kReplacementCharacter;
  if (codepoint < 0x80) {
    out += static_cast<char>(codepoint);
  } else if (codepoint < 0x800) {
    out += static_cast<char>(0xC0 | codepoint >> 6);
    out += static_cast<char>(0x80 | (codepoint & 0x3F));
  } else if (codepoint < 0x10000) {
    out += static_cast<char>(0xE0 | codepoint >> 12);
    out += static_cast<char>(0x80 | (codepoint >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (codepoint & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | codepoint >> 18);
    out += static_cast<char>(0x80 | (codepoint >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (codepoint >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (codepoint & 0x3F));
  }
}

std::string SjisToUtf8(std::string_view sjis) {
  std::string utf8;
  for (const base::SjisChar& ch : base::DecodeSjis(sjis)) base::AppendUtf8(utf8, ch.codepoint);
  return utf8;
}

std::string Utf8ToSjis(std::string_view utf8) {
  std::string sjis;
  for (char32_t codepoint : base::DecodeUtf8(utf8)) sjis += base::EncodeSjis(codepoint).value_or("?");
  return sjis;
}

void AppendHexEscape(std::string& out, uint8_t byte) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  out += "\\x";
  out.push_back(kHex[byte >> 4]);
  out.push_back(kHex[byte & 15]);
}

std::string Printable(std::string_view utf8) {
  std::string shown;
  const auto escape = [&](uint8_t byte) { AppendHexEscape(shown, byte); };
  for (size_t i = 0; i < utf8.size();) {
    const auto byte = static_cast<uint8_t>(utf8[i]);
    if (byte < 0x80) {
      if (byte < 0x20 || byte == 0x7F || byte == '\\')
        escape(byte);
      else
        shown.push_back(static_cast<char>(byte));
      ++i;
      continue;
    }
    // A sequence that is no character to show (malformed, a C1 control, a
    // U+FFFD that stood for a fault upstream) shows its lead byte escaped.
    const std::optional<Utf8Step> step = ReadUtf8(utf8, i);
    const bool shows = step && step->codepoint != kReplacementCharacter &&
                       !(step->codepoint >= 0x80 && step->codepoint <= 0x9F);
    if (!shows) {
      escape(byte);
      ++i;
      continue;
    }
    const size_t length = step->length;
    shown.append(utf8.substr(i, length));
    i += length;
  }
  return shown;
}

}  // namespace base
