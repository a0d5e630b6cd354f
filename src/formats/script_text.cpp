#include "formats/script_text.h"

#include <cstdio>

#include "base/code_page.h"
#include "formats/archive_names.h"

namespace formats {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string CodepointName(char32_t codepoint) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(codepoint));
  return name;
}

// Why a Shift-JIS line does not come back the same from UTF-8, if it does not.
std::optional<std::string> LossThroughUtf8(std::string_view sjis) {
  if (base::Utf8ToSjis(base::SjisToUtf8(sjis)) == sjis) return std::nullopt;
  size_t at = 0;
  for (const base::SjisChar& ch : base::DecodeSjis(sjis)) {
    const std::string_view bytes = sjis.substr(at, static_cast<size_t>(ch.byteCount));
    const std::optional<std::string> back = base::EncodeSjis(ch.codepoint);
    const std::string where = "the bytes " + HexBytes(bytes) + " at byte " + std::to_string(at + 1);
    if (ch.codepoint == base::kReplacementCharacter) return where + " are no character of code page 932";
    if (!back || *back != bytes)
      return where + " read as " + CodepointName(ch.codepoint) + ", which is written back as " +
             (back ? HexBytes(*back) : std::string("nothing"));
    at += bytes.size();
  }
  return std::string("the line does not come back the same from UTF-8");
}

// Why a UTF-8 line cannot be written in code page 932, if it cannot.
std::optional<std::string> Unencodable(std::string_view utf8) {
  const std::vector<char32_t> codepoints = base::DecodeUtf8(utf8);
  for (size_t i = 0; i < codepoints.size(); ++i) {
    const std::string where = "character " + std::to_string(i + 1);
    if (codepoints[i] == base::kReplacementCharacter)
      return where + " is no UTF-8 (or is U+FFFD, which code page 932 cannot hold)";
    if (!base::EncodeSjis(codepoints[i]))
      return where + " (" + CodepointName(codepoints[i]) + ") is not in code page 932";
  }
  return std::nullopt;
}

// Names that make a file name as they stand on every file system.
bool IsSafeStem(std::string_view name) {
  if (name.empty() || name[0] == '.') return false;
  for (const char c : name) {
    const bool safe = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                      c == '_' || c == '-' || c == '.';
    if (!safe) return false;
  }
  return true;
}

}  // namespace

std::string HexBytes(std::string_view bytes) {
  std::string text;
  for (const char c : bytes) {
    char hex[4];
    std::snprintf(hex, sizeof hex, "%02X", static_cast<uint8_t>(c));
    if (!text.empty()) text += ' ';
    text += hex;
  }
  return text;
}

std::string Quoted(std::string_view sjis) {
  std::string quoted = "\"";
  for (const char c : base::SjisToUtf8(sjis)) {
    // A control byte (a zero byte too) would end or garble the line.
    if (static_cast<unsigned char>(c) < 0x20 || c == '"' || c == '\\')
      base::AppendHexEscape(quoted, static_cast<uint8_t>(c));
    else
      quoted += c;
  }
  return quoted + "\"";
}

std::string NumberedTextFileName(int index) {
  char numbered[24];
  std::snprintf(numbered, sizeof numbered, "entry%04d.txt", index);
  return numbered;
}

std::string TextFileNameOf(std::string_view name, int index) {
  std::string file = std::string(name) + ".txt";
  if (!IsSafeStem(name) || EqualIgnoringLetterCase(file, kManifestFile)) return NumberedTextFileName(index);
  return file;
}

TextFile RecordToText(const RecordLines& record, bool sjis) {
  TextFile file;
  for (size_t k = 0; k < record.lines.size(); ++k) {
    const std::string& line = record.lines[k];
    const int number = static_cast<int>(k + 1);
    if (auto fault = LineFault(line)) {
      file.faults.push_back({number, *fault});
      continue;
    }
    if (sjis) {
      file.text += line;
    } else if (auto loss = LossThroughUtf8(line)) {
      file.faults.push_back({number, *loss + "; unpack with --sjis to keep the raw Shift-JIS bytes"});
      continue;
    } else {
      file.text += base::SjisToUtf8(line);
    }
    file.text += '\n';
  }
  return file;
}

TextLines TextToLines(std::string_view text, bool sjis) {
  TextLines result;
  if (!sjis && text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  int number = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (end != std::string_view::npos && line.ends_with('\r')) line.remove_suffix(1);
    ++number;
    std::optional<std::string> fault;
    if (line.find('\0') != std::string_view::npos)
      fault = "the line holds a zero byte";
    else if (!sjis)
      fault = Unencodable(line);
    if (fault) result.faults.push_back({number, *fault});
    result.lines.push_back(fault || sjis ? std::string(line) : base::Utf8ToSjis(line));
  }
  return result;
}

}  // namespace formats
