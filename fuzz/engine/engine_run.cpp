#include "engine_run.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "../support/fuzz_engine.h"
#include "formats/archive_format.h"

namespace enginefuzz {

namespace {

// Scripts "main", "sub" and "messys" from the input split at 0xFF bytes,
// stored as the archive stores them.
std::vector<uint8_t> ArchiveOfScripts(std::span<const uint8_t> data) {
  static const char* names[] = {"main", "sub", "messys"};
  std::vector<uint8_t> file(formats::kDirectorySize);
  size_t start = 0;
  for (int i = 0; i < 3 && start <= data.size(); ++i) {
    size_t end = start;
    while (end < data.size() && data[end] != 0xFF) ++end;
    std::vector<uint8_t> record(
        data.begin() + static_cast<std::ptrdiff_t>(start),
        data.begin() + static_cast<std::ptrdiff_t>(std::min(end, start + formats::kMaxRecordLength)));
    formats::DirectoryEntry entry;
    std::copy_n(names[i], std::strlen(names[i]), entry.name.begin());
    entry.offset = static_cast<uint32_t>(file.size());
    entry.length = static_cast<uint16_t>(record.size());
    auto bytes = formats::EncodeEntry(entry);
    std::copy(bytes.begin(), bytes.end(), file.begin() + i * formats::kEntrySize);
    formats::Scramble(record);
    file.insert(file.end(), record.begin(), record.end());
    start = end + 1;
  }
  return file;
}

}  // namespace

RunResult RunInput(std::span<const uint8_t> input, const std::string& folder) {
  if (input.empty()) return {};
  std::filesystem::create_directories(folder + "/config");
  // The first byte chooses: a whole archive file as given, or scripts.
  const bool rawArchive = input[0] & 1;
  const std::vector<uint8_t> file =
      rawArchive ? std::vector<uint8_t>(input.begin() + 1, input.end()) : ArchiveOfScripts(input.subspan(1));
  fuzzfiles::WriteFile(folder + "/mg_data.stf", file);
  const fuzzfiles::Played played = fuzzfiles::PlayHeadless(folder, fuzzfiles::kMenuClicks);
  return {played.errors, played.scriptActive};
}

}  // namespace enginefuzz
