// Building an archive file from scripts, and the description of an existing
// archive that lets it be built again byte for byte.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formats/archive_format.h"

namespace formats {

struct ArchiveScript {
  std::string name{};           // 1 to 8 single-byte characters (0x20-0x7E)
  std::vector<uint8_t> text{};  // the record unscrambled: lines, each ending in a zero byte
  // Where an existing archive put this script. Without them the script takes
  // the entry after the previous script's (the first takes entry 0) and its
  // record follows the previous script's record (the first starts at 21000).
  std::optional<int> index{};
  std::optional<uint32_t> offset{};
  uint8_t reserved = 0;
  // The stored name field, when bytes other than zero follow the name's
  // terminating zero.
  std::optional<NameField> nameField{};
};

// An entry with no name whose bytes are not all zero, kept as stored.
struct RawEntry {
  int index = 0;
  EntryBytes bytes{};
};

// File bytes that no record holds, as stored. Bytes that no record and no
// chunk holds are zero.
struct FileChunk {
  uint32_t offset = 0;
  std::vector<uint8_t> bytes{};
};

struct ArchiveContents {
  std::vector<ArchiveScript> scripts{};
  std::vector<RawEntry> rawEntries{};
  std::vector<FileChunk> chunks{};
  // Without it the file ends with the last record or chunk.
  std::optional<uint32_t> fileSize{};
};

struct ArchiveError {
  int script = -1;  // index into ArchiveContents::scripts, or -1
  int line = 0;     // 1-based line of that script's text, or 0
  std::string message{};
};

struct BuildResult {
  std::vector<uint8_t> file{};  // empty when there are errors
  std::vector<ArchiveError> errors{};
};

// Checks everything (names, record and line sizes, the number of entries,
// offsets, overlapping data) and reports every fault found.
BuildResult BuildArchive(const ArchiveContents& contents);

// "script NAME, line N: message", or just the message.
std::string DescribeError(const ArchiveError& error, const ArchiveContents& contents);

// What keeps `name` from being a script name, if anything.
std::optional<std::string> NameFault(std::string_view name);

}  // namespace formats
