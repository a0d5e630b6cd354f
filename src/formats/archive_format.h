// The game data archive "mg_data.stf": a directory of 1500 entries of 14
// bytes, then the script records, each stored scrambled (every byte negated).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

namespace formats {

// The archive's file in the game folder.
inline constexpr const char* kArchiveFileName = "mg_data.stf";
inline constexpr int kEntryCount = 1500;
inline constexpr int kEntrySize = 14;
inline constexpr int kDirectorySize = kEntryCount * kEntrySize;  // 21000
inline constexpr int kNameSize = 8;
// The size of the engine's script buffer.
inline constexpr int kMaxRecordLength = 32768;
// The engine's line buffer holds 255 bytes and the terminating zero.
inline constexpr int kMaxLineLength = 255;
// An entry's offset has 24 bits.
inline constexpr uint32_t kMaxOffset = 0xFFFFFF;
// No record can reach beyond this, so no archive is larger.
inline constexpr uint32_t kMaxArchiveSize = kMaxOffset + 1 + 0xFFFF;

using DirectoryView = std::span<const uint8_t, kDirectorySize>;
using EntryBytes = std::array<uint8_t, kEntrySize>;
using NameField = std::array<uint8_t, kNameSize>;

// One directory entry as stored: the name field (zero-terminated unless the
// name has all 8 bytes), the 24-bit record offset, the byte the engine never
// reads, and the 16-bit record length.
struct DirectoryEntry {
  NameField name{};
  uint32_t offset = 0;
  uint8_t reserved = 0;
  uint16_t length = 0;
  bool operator==(const DirectoryEntry&) const = default;
};

DirectoryEntry DecodeEntry(std::span<const uint8_t, kEntrySize> bytes);
// The offset keeps its low 24 bits.
EntryBytes EncodeEntry(const DirectoryEntry& entry);
DirectoryEntry EntryAt(DirectoryView directory, int index);  // index 0-1499

// The entry's name as the engine compares it: the field up to its first zero.
std::string EntryName(const NameField& field);

// `name` for messages: bytes outside 0x20-0x7E and the backslash written as \xNN.
std::string PrintableName(std::string_view name);

// Whether `requested` (zero-terminated: it ends at its first zero byte, if
// any) names the entry whose name field this is: the 8 bytes with a zero
// appended, compared as strings with the letters a-z taken as A-Z.
bool NameMatches(const NameField& field, std::string_view requested);

struct ScriptEntry {
  int index = 0;
  uint32_t offset = 0;
  uint16_t length = 0;
};

// The first entry that `name` matches; later entries with the same name are
// never reached. An entry whose record would not fit the script buffer
// (longer than 32768 bytes) is refused as if the script were missing.
std::optional<ScriptEntry> FindScript(DirectoryView directory, std::string_view name);
// The same for the entry at `index`, once the name has found it.
std::optional<ScriptEntry> ScriptAt(DirectoryView directory, int index);

// Which entry each name finds first, for a directory that is asked again and
// again: the engine asks at every call and chain, often for a script that is
// not there, and a walk through 1500 entries each time would make a script
// that loops over such a line crawl.
class DirectoryIndex {
 public:
  DirectoryIndex() = default;
  explicit DirectoryIndex(DirectoryView directory);
  // The index of the first entry that NameMatches `name`.
  std::optional<int> First(std::string_view name) const;

 private:
  // Names with the letters a-z taken as A-Z.
  std::unordered_map<std::string, int> first_;
};

// Records are stored with every byte negated modulo 256; the operation is its
// own inverse.
void Unscramble(std::span<uint8_t> bytes);
void Scramble(std::span<uint8_t> bytes);

}  // namespace formats
