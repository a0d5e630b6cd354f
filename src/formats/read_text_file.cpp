#include "formats/read_text_file.h"

#include <algorithm>

#include "base/byte_cursor.h"

namespace formats {

namespace {

std::string Folded(std::string_view name) {
  std::string folded(name);
  std::transform(folded.begin(), folded.end(), folded.begin(),
                 [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
  return folded;
}

bool InRange(int32_t lineStart) {
  return lineStart >= 0 && static_cast<size_t>(lineStart) < 8 * kReadTextMaxMarkBytes;
}

}  // namespace

void ReadText::MarkRead(std::string_view script, int32_t lineStart) {
  if (script.empty() || script.size() > kReadTextMaxName || !InRange(lineStart)) return;
  const auto byte = static_cast<size_t>(lineStart) / 8;
  std::vector<uint8_t> marks(byte + 1);
  marks[byte] = static_cast<uint8_t>(1u << (lineStart % 8));
  MergeMarks(Folded(script), marks);
}

bool ReadText::IsRead(std::string_view script, int32_t lineStart) const {
  if (!InRange(lineStart)) return false;
  const auto found = scripts_.find(Folded(script));
  if (found == scripts_.end()) return false;
  const auto byte = static_cast<size_t>(lineStart) / 8;
  return byte < found->second.size() && (found->second[byte] >> (lineStart % 8) & 1) != 0;
}

void ReadText::Merge(const ReadText& other) {
  for (const auto& [name, marks] : other.scripts_) MergeMarks(name, marks);
}

void ReadText::MergeMarks(const std::string& name, std::span<const uint8_t> marks) {
  auto found = scripts_.find(name);
  if (found == scripts_.end()) {
    if (scripts_.size() >= kReadTextMaxScripts) return;  // the record stays bounded
    found = scripts_.emplace(name, std::vector<uint8_t>{}).first;
  }
  auto& into = found->second;
  if (into.size() < marks.size()) into.resize(marks.size());
  for (size_t i = 0; i < marks.size(); ++i) into[i] = static_cast<uint8_t>(into[i] | marks[i]);
}

std::vector<uint8_t> ReadText::Encode() const {
  std::vector<uint8_t> bytes(kReadTextMagic.begin(), kReadTextMagic.end());
  for (const auto& [name, marks] : scripts_) {
    bytes.push_back(static_cast<uint8_t>(name.size()));
    bytes.insert(bytes.end(), name.begin(), name.end());
    bytes.push_back(static_cast<uint8_t>(marks.size() & 0xFF));
    bytes.push_back(static_cast<uint8_t>(marks.size() >> 8));
    bytes.insert(bytes.end(), marks.begin(), marks.end());
  }
  return bytes;
}

ReadText::Decoded ReadText::Decode(std::span<const uint8_t> bytes) {
  Decoded decoded;
  base::ByteCursor cursor(bytes);
  if (!cursor.Tag(kReadTextMagic)) {
    decoded.fault = "not a read-text record";
    return decoded;
  }
  while (!cursor.AtEnd()) {
    const size_t entryAt = cursor.Pos();
    const size_t nameLength = cursor.Byte();
    const auto name = cursor.Take(nameLength);
    const size_t count = cursor.Le(2);
    const auto marks = cursor.Take(count);
    if (cursor.Failed() || nameLength == 0 || nameLength > kReadTextMaxName || count == 0 ||
        count > kReadTextMaxMarkBytes) {
      decoded.fault = "the entry at byte " + std::to_string(entryAt) + " is cut or out of bounds";
      break;
    }
    if (decoded.record.scripts_.size() >= kReadTextMaxScripts) {
      decoded.fault = "more than " + std::to_string(kReadTextMaxScripts) + " scripts";
      break;
    }
    decoded.record.MergeMarks(Folded(std::string(name.begin(), name.end())), marks);
  }
  return decoded;
}

}  // namespace formats
