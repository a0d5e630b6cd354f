#include "formats/archive_format.h"

#include <algorithm>

#include "base/code_page.h"
#include "formats/archive_names.h"

namespace formats {

DirectoryEntry DecodeEntry(std::span<const uint8_t, kEntrySize> bytes) {
  DirectoryEntry entry;
  std::copy_n(bytes.begin(), kNameSize, entry.name.begin());
  entry.offset = bytes[8] | (bytes[9] << 8) | (bytes[10] << 16);
  entry.reserved = bytes[11];
  entry.length = static_cast<uint16_t>(bytes[12] | (bytes[13] << 8));
  return entry;
}

EntryBytes EncodeEntry(const DirectoryEntry& entry) {
  EntryBytes bytes{};
  std::copy(entry.name.begin(), entry.name.end(), bytes.begin());
  bytes[8] = static_cast<uint8_t>(entry.offset);
  bytes[9] = static_cast<uint8_t>(entry.offset >> 8);
  bytes[10] = static_cast<uint8_t>(entry.offset >> 16);
  bytes[11] = entry.reserved;
  bytes[12] = static_cast<uint8_t>(entry.length);
  bytes[13] = static_cast<uint8_t>(entry.length >> 8);
  return bytes;
}

DirectoryEntry EntryAt(DirectoryView directory, int index) {
  return DecodeEntry(directory.subspan(static_cast<size_t>(index) * kEntrySize).first<kEntrySize>());
}

std::string EntryName(const NameField& field) {
  const auto end = std::find(field.begin(), field.end(), 0);
  return std::string(field.begin(), end);
}

std::string PrintableName(std::string_view name) {
  std::string shown;
  for (const char c : name) {
    const auto byte = static_cast<uint8_t>(c);
    if (byte >= 0x20 && byte <= 0x7E && c != '\\')
      shown.push_back(c);
    else
      base::AppendHexEscape(shown, byte);
  }
  return shown;
}

// Asked for at every call and chain, often of a script that is not there:
// the name is compared where it lies.
bool NameMatches(const NameField& field, std::string_view requested) {
  const auto end = std::find(field.begin(), field.end(), 0);
  const std::string_view name(reinterpret_cast<const char*>(field.data()),
                              static_cast<size_t>(end - field.begin()));
  return EqualIgnoringLetterCase(name, UpToZero(requested));
}

std::optional<ScriptEntry> FindScript(DirectoryView directory, std::string_view name) {
  for (int i = 0; i < kEntryCount; ++i)
    if (NameMatches(EntryAt(directory, i).name, name)) return ScriptAt(directory, i);
  return std::nullopt;
}

std::optional<ScriptEntry> ScriptAt(DirectoryView directory, int index) {
  const DirectoryEntry entry = EntryAt(directory, index);
  if (entry.length > kMaxRecordLength) return std::nullopt;
  return ScriptEntry{index, entry.offset, entry.length};
}

namespace {

std::string Folded(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) c = static_cast<char>(FoldLetterCase(static_cast<uint8_t>(c)));
  return folded;
}

}  // namespace

DirectoryIndex::DirectoryIndex(DirectoryView directory) {
  for (int i = 0; i < kEntryCount; ++i) first_.try_emplace(Folded(EntryName(EntryAt(directory, i).name)), i);
}

std::optional<int> DirectoryIndex::First(std::string_view name) const {
  const auto found = first_.find(Folded(UpToZero(name)));
  if (found == first_.end()) return std::nullopt;
  return found->second;
}

void Unscramble(std::span<uint8_t> bytes) {
  for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(-byte);
}

void Scramble(std::span<uint8_t> bytes) { Unscramble(bytes); }

}  // namespace formats
