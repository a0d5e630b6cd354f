#include "base/code_page.h"

#include <iconv.h>

#include <array>
#include <mutex>

#include "base/error.h"

namespace base {

namespace {

constexpr char32_t kUnmapped = 0xFFFFFFFF;

bool IsSjisTrailByte(uint8_t byte) {
  return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

// One iconv conversion descriptor; iconv keeps state in it, so it is used
// under a lock or by one owner at a time.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1))
      throw PlatformError(std::string("the C library cannot convert from ") + from + " to " + to);
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts all of `in`; the bytes produced, or nothing when any input
  // does not convert.
  std::optional<std::string> Convert(std::string_view in) {
    std::array<char, 16> input{};
    std::array<char, 16> output{};
    if (in.size() > input.size()) return std::nullopt;
    in.copy(input.data(), in.size());
    char* inPtr = input.data();
    char* outPtr = output.data();
    size_t inLeft = in.size();
    size_t outLeft = output.size();
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) || inLeft != 0)
      return std::nullopt;
    if (iconv(cd_, nullptr, nullptr, &outPtr, &outLeft) == static_cast<size_t>(-1)) return std::nullopt;
    return std::string(output.data(), static_cast<size_t>(outPtr - output.data()));
  }

 private:
  iconv_t cd_;
};

char32_t ToCodepoint(const std::optional<std::string>& utf32le) {
  if (!utf32le || utf32le->size() != 4) return kUnmapped;
  char32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<uint8_t>((*utf32le)[i]);
  return value;
}

std::array<char32_t, 256> MakeUnmappedSingles() {
  std::array<char32_t, 256> singles{};
  singles.fill(kUnmapped);
  return singles;
}

// Every character of the code page converted once, so that decoding text
// is a table look-up.
class DecodeTable {
 public:
  DecodeTable() : doubles_(0x10000, kUnmapped) {
    Converter toUtf32("UTF-32LE", "CP932");
    for (int lead = 0; lead < 256; ++lead) {
      const char leadByte = static_cast<char>(lead);
      if (!IsSjisLeadByte(static_cast<uint8_t>(lead))) {
        singles_[lead] = ToCodepoint(toUtf32.Convert(std::string(1, leadByte)));
        continue;
      }
      for (int trail = 0x40; trail <= 0xFC; ++trail) {
        if (!IsSjisTrailByte(static_cast<uint8_t>(trail))) continue;
        const std::string pair{leadByte, static_cast<char>(trail)};
        doubles_[static_cast<size_t>(lead) << 8 | static_cast<size_t>(trail)] =
            ToCodepoint(toUtf32.Convert(pair));
      }
    }
  }
  char32_t Single(uint8_t byte) const { return singles_[byte]; }
  char32_t Double(uint8_t lead, uint8_t trail) const {
    return doubles_[static_cast<size_t>(lead) << 8 | trail];
  }

 private:
  std::array<char32_t, 256> singles_ = MakeUnmappedSingles();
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
  static std::mutex mutex;
  static Converter fromUtf32("CP932", "UTF-32LE");
  std::string utf32le(4, '\0');
  for (int i = 0; i < 4; ++i) utf32le[i] = static_cast<char>(codepoint >> (8 * i) & 0xFF);
  const std::lock_guard lock(mutex);
  std::optional<std::string> bytes = fromUtf32.Convert(utf32le);
  if (bytes && (bytes->empty() || bytes->size() > 2)) return std::nullopt;
  return bytes;
}

std::vector<char32_t> DecodeUtf8(std::string_view utf8) {
  std::vector<char32_t> codepoints;
  codepoints.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<uint8_t>(utf8[i]);
    const int length = Utf8Length(lead);
    if (length == 1) {
      codepoints.push_back(lead);
      ++i;
      continue;
    }
    char32_t value = length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
    bool valid = length != 0 && i + length <= utf8.size();
    for (int k = 1; valid && k < length; ++k) {
      const auto next = static_cast<uint8_t>(utf8[i + k]);
      valid = (next & 0xC0) == 0x80;
      value = value << 6 | (next & 0x3F);
    }
    const char32_t minimum = length == 3 ? 0x800 : 0x10000;
    if (valid && length > 2)
      valid = value >= minimum && value <= 0x10FFFF && !(value >= 0xD800 && value <= 0xDFFF);
    if (!valid) {
      codepoints.push_back(kReplacementCharacter);
      ++i;
      continue;
    }
    codepoints.push_back(value);
    i += static_cast<size_t>(length);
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

std::string Printable(std::string_view utf8) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string shown;
  const auto escape = [&](uint8_t byte) {
    shown += "\\x";
    shown.push_back(kHex[byte >> 4]);
    shown.push_back(kHex[byte & 15]);
  };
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
    // The length of a well-formed sequence here, 0 for none.
    const size_t length = byte >= 0xC2 && byte <= 0xDF   ? 2
                          : byte >= 0xE0 && byte <= 0xEF ? 3
                          : byte >= 0xF0 && byte <= 0xF4 ? 4
                                                         : 0;
    bool formed = length > 0 && i + length <= utf8.size();
    for (size_t k = 1; formed && k < length; ++k) formed = (static_cast<uint8_t>(utf8[i + k]) & 0xC0) == 0x80;
    if (formed) {
      const std::vector<char32_t> point = DecodeUtf8(utf8.substr(i, length));
      formed =
          point.size() == 1 && point[0] != kReplacementCharacter && !(point[0] >= 0x80 && point[0] <= 0x9F);
    }
    if (!formed) {
      escape(byte);
      ++i;
      continue;
    }
    shown.append(utf8.substr(i, length));
    i += length;
  }
  return shown;
}

}  // namespace base
