#include "manifest.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace stf {

namespace {

constexpr std::string_view kHexDigits = "0123456789abcdef";
// Each line starts with "#", so ParseManifest skips this header when it reads the file back.
constexpr std::string_view kHeader =
    "# quenlow-stf manifest: the archive's scripts in the order of its directory.\n"
    "# pack builds the same archive again from it and the text files; add, drop or\n"
    "# reorder script lines to change the archive.\n";

// Writes two lower-case digits a byte, the high half first: 0x2F gives "2f". ParseHex reads this
// form back.
std::string Hex(std::span<const uint8_t> bytes) {
  std::string text;
  for (const uint8_t byte : bytes) {
    text.push_back(kHexDigits[byte >> 4]);
    text.push_back(kHexDigits[byte & 15]);
  }
  return text;
}

// A word of the manifest as a message quotes it: a long one is cut.
std::string Shown(std::string_view word) {
  // Keeps messages short when a data line holds a long run of hex: a word of 60 bytes shows its
  // first 40 and then "(60 bytes)".
  constexpr size_t kShown = 40;
  if (word.size() <= kShown) return "'" + std::string(word) + "'";
  return "'" + std::string(word.substr(0, kShown)) + "...' (" + std::to_string(word.size()) + " bytes)";
}

// Why `text` is no run of byte values in hex, if it is none.
std::optional<std::string> HexFault(std::string_view text) {
  // Positions in the message count from 1, so "1g" is faulty at character 2. An empty text has no
  // fault here; callers that need a certain number of bytes check the size themselves.
  const size_t bad = text.find_first_not_of("0123456789abcdefABCDEF");
  if (bad != std::string_view::npos)
    return Shown(text) + " is not hex: its character " + std::to_string(bad + 1) + " is no hex digit";
  if (text.size() % 2 != 0) return Shown(text) + " has an odd number of hex digits";
  return std::nullopt;
}

// Accepts both letter cases, and gives an empty vector for an empty text. HexFault has ruled out
// an odd length, so the two-digit steps never run past the end.
std::optional<std::vector<uint8_t>> ParseHex(std::string_view text) {
  if (HexFault(text)) return std::nullopt;
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i < text.size(); i += 2) {
    uint8_t byte = 0;
    const auto [end, error] = std::from_chars(text.data() + i, text.data() + i + 2, byte, 16);
    if (error != std::errc() || end != text.data() + i + 2) return std::nullopt;
    bytes.push_back(byte);
  }
  return bytes;
}

// Keeps the bytes 0x21 to 0x7E except "%" and writes the others as "%" and two hex digits: "A B%"
// becomes "A%20B%25". Without this a blank in a name would split it into two words when the
// manifest is read.
std::string Escape(std::string_view bytes) {
  std::string text;
  for (const char c : bytes) {
    const auto byte = static_cast<uint8_t>(c);
    if (byte > 0x20 && byte < 0x7F && c != '%') {
      text.push_back(c);
    } else {
      text.push_back('%');
      text += Hex(std::span(&byte, 1));
    }
  }
  return text;
}

// Undoes Escape. Bytes that Escape would have encoded are also taken as they stand, so a manifest
// edited by hand need not escape more than blanks, line breaks and "%".
std::optional<std::string> Unescape(std::string_view text) {
  std::string bytes;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      bytes.push_back(text[i]);
      continue;
    }
    // The "%" and its two digits need three characters from `i` on, so "%4" at the end of a word
    // is a fault.
    const auto byte = text.size() - i >= 3 ? ParseHex(text.substr(i + 1, 2)) : std::nullopt;
    if (!byte || byte->size() != 1) return std::nullopt;
    bytes.push_back(static_cast<char>((*byte)[0]));
    // Skips the two digits; the loop itself steps over the "%". In "a%20b" `i` goes from 1 to 3
    // here and then to 4, the "b".
    i += 2;
  }
  return bytes;
}

// Takes decimal digits only, with `maximum` still allowed. from_chars stops without an error at
// the first other character, so the test of `end` is what refuses "12x".
std::optional<uint64_t> ParseNumber(std::string_view text, uint64_t maximum) {
  uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value > maximum)
    return std::nullopt;
  return value;
}

// The words are views into `line`, so the manifest text must outlive them. Runs of blanks and tabs
// give no empty words.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t at = 0;
  while (at < line.size()) {
    const size_t start = line.find_first_not_of(" \t", at);
    if (start == std::string_view::npos) break;
    // The last word has no blank after it; find_first_of then gives npos, which min cuts to the
    // line length.
    const size_t end = std::min(line.find_first_of(" \t", start), line.size());
    words.push_back(line.substr(start, end - start));
    at = end;
  }
  return words;
}

void FormatScript(std::string& text, const ManifestScript& entry) {
  const formats::ArchiveScript& script = entry.script;
  text += "script " + Escape(script.name) + " " + Escape(entry.file);
  if (script.index) text += " index=" + std::to_string(*script.index);
  if (script.offset) text += " offset=" + std::to_string(*script.offset);
  if (script.reserved != 0) text += " reserved=" + std::to_string(script.reserved);
  if (script.nameField) text += " field=" + Hex(*script.nameField);
  if (!entry.terminated) text += " unterminated";
  text += "\n";
}

// Reads one line of the manifest into `manifest`; the fault, if any.
class LineParser {
 public:
  // Keeps a reference, so the manifest must outlive the parser.
  explicit LineParser(Manifest& manifest) : manifest_(manifest) {}

  // Needs at least one word; ParseManifest skips blank lines before it calls this. No value
  // returned means that the line was taken.
  std::optional<std::string> Parse(const std::vector<std::string_view>& words) {
    const std::string_view kind = words[0];
    if (kind == "encoding") return ParseEncoding(words);
    if (kind == "script") return ParseScript(words);
    if (kind == "raw") return ParseRaw(words);
    if (kind == "data") return ParseData(words);
    if (kind == "size") return ParseSize(words);
    return "unknown line kind " + Shown(kind) + " (expected encoding, script, raw, data or size)";
  }

 private:
  // `count` includes the word for the line kind, so "size N" counts as 2.
  static std::optional<std::string> Count(const std::vector<std::string_view>& words, size_t count,
                                          std::string_view form) {
    if (words.size() == count) return std::nullopt;
    return "expected: " + std::string(form);
  }

  std::optional<std::string> ParseEncoding(const std::vector<std::string_view>& words) {
    if (auto fault = Count(words, 2, "encoding utf-8|shift-jis")) return fault;
    if (words[1] != "utf-8" && words[1] != "shift-jis")
      return "unknown encoding " + Shown(words[1]) + " (utf-8 or shift-jis)";
    // Without an encoding line the manifest stays UTF-8; of several lines the last one counts.
    manifest_.sjis = words[1] == "shift-jis";
    return std::nullopt;
  }

  std::optional<std::string> ParseScript(const std::vector<std::string_view>& words) {
    if (words.size() < 3) return std::string("expected: script NAME FILE [fields]");
    // Filled apart from the manifest and added only at the end, so a line with a faulty field adds
    // no script.
    ManifestScript entry;
    const auto name = Unescape(words[1]);
    const auto file = Unescape(words[2]);
    if (!name) return "the name " + Shown(words[1]) + " has a % not followed by two hex digits";
    // Tested after unescaping, since "a%2Fb" shows its slash only then.
    if (!file || !IsPlainFileName(*file))
      return "the file " + Shown(words[2]) + " is no plain file name inside the folder";
    entry.script.name = *name;
    entry.file = *file;
    for (size_t i = 3; i < words.size(); ++i)
      if (auto fault = ParseField(words[i], entry)) return fault;
    manifest_.scripts.push_back(std::move(entry));
    return std::nullopt;
  }

  static std::optional<std::string> ParseField(std::string_view word, ManifestScript& entry) {
    if (word == "unterminated") {
      entry.terminated = false;
      return std::nullopt;
    }
    const size_t equals = word.find('=');
    const std::string_view key = word.substr(0, equals);
    const std::string_view value =
        equals == std::string_view::npos ? std::string_view() : word.substr(equals + 1);
    const std::string bad = "the field " + Shown(word) + " ";
    formats::ArchiveScript& script = entry.script;
    if (key == "index") {
      const auto number = ParseNumber(value, formats::kEntryCount - 1);
      if (!number) return bad + "needs an entry index 0-1499";
      script.index = static_cast<int>(*number);
    } else if (key == "offset") {
      const auto number = ParseNumber(value, formats::kMaxOffset);
      if (!number) return bad + "needs an offset 0-16777215";
      script.offset = static_cast<uint32_t>(*number);
    } else if (key == "reserved") {
      const auto number = ParseNumber(value, 255);
      if (!number) return bad + "needs a byte value 0-255";
      script.reserved = static_cast<uint8_t>(*number);
    } else if (key == "field") {
      if (auto fault = HexFault(value)) return bad + "needs 16 hex digits: " + *fault;
      const auto bytes = ParseHex(value);
      if (bytes->size() != formats::kNameSize) return bad + "needs 16 hex digits";
      script.nameField.emplace();
      std::copy(bytes->begin(), bytes->end(), script.nameField->begin());
    } else {
      return "unknown field " + Shown(word) + " (index=, offset=, reserved=, field=, unterminated)";
    }
    return std::nullopt;
  }

  std::optional<std::string> ParseRaw(const std::vector<std::string_view>& words) {
    if (auto fault = Count(words, 3, "raw INDEX HEX")) return fault;
    const auto index = ParseNumber(words[1], formats::kEntryCount - 1);
    if (!index) return std::string("a raw entry needs an entry index 0-1499");
    if (auto fault = HexFault(words[2])) return "a raw entry needs 28 hex digits: " + *fault;
    const auto bytes = ParseHex(words[2]);
    if (bytes->size() != formats::kEntrySize) return std::string("a raw entry needs 28 hex digits");
    formats::RawEntry raw{static_cast<int>(*index), {}};
    std::copy(bytes->begin(), bytes->end(), raw.bytes.begin());
    manifest_.rawEntries.push_back(raw);
    return std::nullopt;
  }

  std::optional<std::string> ParseData(const std::vector<std::string_view>& words) {
    if (auto fault = Count(words, 3, "data OFFSET HEX")) return fault;
    const auto offset = ParseNumber(words[1], formats::kMaxArchiveSize);
    if (!offset) return std::string("data needs an offset inside an archive");
    if (auto fault = HexFault(words[2])) return "data needs its bytes in hex: " + *fault;
    const auto bytes = ParseHex(words[2]);
    if (bytes->empty()) return std::string("data needs its bytes in hex");
    manifest_.chunks.push_back({static_cast<uint32_t>(*offset), *bytes});
    return std::nullopt;
  }

  std::optional<std::string> ParseSize(const std::vector<std::string_view>& words) {
    if (auto fault = Count(words, 2, "size N")) return fault;
    const auto size = ParseNumber(words[1], formats::kMaxArchiveSize);
    if (!size) return std::string("the size must be a number of bytes an archive can have");
    manifest_.fileSize = static_cast<uint32_t>(*size);
    return std::nullopt;
  }

  Manifest& manifest_;
};

}  // namespace

// A zero byte is refused as well, because a path handed on as a C string would end there and name
// another file.
bool IsPlainFileName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

std::string FormatManifest(const Manifest& manifest) {
  std::string text(kHeader);
  text += manifest.sjis ? "encoding shift-jis\n" : "encoding utf-8\n";
  for (const ManifestScript& entry : manifest.scripts) FormatScript(text, entry);
  for (const formats::RawEntry& raw : manifest.rawEntries)
    text += "raw " + std::to_string(raw.index) + " " + Hex(raw.bytes) + "\n";
  for (const formats::FileChunk& chunk : manifest.chunks)
    text += "data " + std::to_string(chunk.offset) + " " + Hex(chunk.bytes) + "\n";
  if (manifest.fileSize) text += "size " + std::to_string(*manifest.fileSize) + "\n";
  return text;
}

// A faulty line is recorded and reading goes on, so one run shows all faults. The manifest then
// lacks what those lines held, so callers look at `errors` first.
ParsedManifest ParseManifest(std::string_view text) {
  ParsedManifest parsed;
  LineParser parser(parsed.manifest);
  int number = 0;
  size_t at = 0;
  while (at < text.size()) {
    // A last line without a line break ends at the end of the text; `at` then passes the size and
    // the loop stops.
    const size_t end = std::min(text.find('\n', at), text.size());
    const std::string_view line = text.substr(at, end - at);
    at = end + 1;
    // Comments and blank lines count too, so the number matches what an editor shows.
    ++number;
    // Drops the carriage returns of CRLF files. On an empty line find_last_not_of gives npos, and
    // adding 1 wraps to 0, which leaves the line empty.
    const std::vector<std::string_view> words = Words(line.substr(0, line.find_last_not_of('\r') + 1));
    if (words.empty() || words[0].starts_with('#')) continue;
    if (auto fault = parser.Parse(words))
      parsed.errors.push_back("line " + std::to_string(number) + ": " + *fault);
  }
  return parsed;
}

void OmitImpliedPlaces(Manifest& manifest) {
  int nextIndex = 0;
  uint64_t nextOffset = formats::kDirectorySize;
  uint64_t end = formats::kDirectorySize;
  for (ManifestScript& entry : manifest.scripts) {
    formats::ArchiveScript& script = entry.script;
    const int index = script.index.value_or(nextIndex);
    const uint64_t offset = script.offset ? *script.offset : nextOffset;
    if (index == nextIndex) script.index.reset();
    if (offset == nextOffset) script.offset.reset();
    nextIndex = index + 1;
    nextOffset = offset + script.text.size();
    end = std::max(end, nextOffset);
  }
  for (const formats::FileChunk& chunk : manifest.chunks)
    end = std::max<uint64_t>(end, chunk.offset + chunk.bytes.size());
  if (manifest.fileSize == end) manifest.fileSize.reset();
}

formats::ArchiveContents ContentsOf(const Manifest& manifest) {
  formats::ArchiveContents contents;
  for (const ManifestScript& entry : manifest.scripts) contents.scripts.push_back(entry.script);
  contents.rawEntries = manifest.rawEntries;
  contents.chunks = manifest.chunks;
  contents.fileSize = manifest.fileSize;
  return contents;
}

}  // namespace stf
