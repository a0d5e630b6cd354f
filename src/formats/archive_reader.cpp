#include "formats/archive_reader.h"

#include <algorithm>
#include <tuple>

namespace formats {

namespace {

// Uncovered bytes are kept in pieces of at most this size, without the zeros
// at their ends (bytes that nothing gives are zero).
constexpr size_t kChunkSize = 64;

struct RecordSpan {
  uint32_t offset = 0;
  uint32_t length = 0;
  int entry = 0;
  std::string name;
};

std::string Where(int index, std::string_view name) {
  return "entry " + std::to_string(index) + " (" + PrintableName(name) + ")";
}

// The fault of entry `index`'s record in a file of `fileSize` bytes, if any.
std::optional<std::string> RecordFault(const DirectoryEntry& entry, size_t fileSize) {
  if (entry.length > kMaxRecordLength)
    return "its record is " + std::to_string(entry.length) + " bytes long, more than the " +
           std::to_string(kMaxRecordLength) + " bytes of the script buffer";
  if (entry.length > 0 && entry.offset < static_cast<uint32_t>(kDirectorySize))
    return "its record at offset " + std::to_string(entry.offset) + " lies inside the directory";
  if (uint64_t{entry.offset} + entry.length > fileSize)
    return "its record (offset " + std::to_string(entry.offset) + ", " + std::to_string(entry.length) +
           " bytes) runs past the end of the file (" + std::to_string(fileSize) + " bytes)";
  return std::nullopt;
}

ArchiveScript ScriptOf(int index, const DirectoryEntry& entry, std::span<const uint8_t> file) {
  ArchiveScript script;
  script.name = EntryName(entry.name);
  const auto record = file.subspan(entry.offset, entry.length);
  script.text.assign(record.begin(), record.end());
  Unscramble(script.text);
  script.index = index;
  script.offset = entry.offset;
  script.reserved = entry.reserved;
  const bool padded = std::any_of(entry.name.begin() + static_cast<long>(script.name.size()),
                                  entry.name.end(), [](uint8_t byte) { return byte != 0; });
  if (padded) script.nameField = entry.name;
  return script;
}

void ReadEntries(std::span<const uint8_t> file, ReadResult& result, std::vector<RecordSpan>& spans) {
  const DirectoryView directory = file.first<kDirectorySize>();
  for (int i = 0; i < kEntryCount; ++i) {
    const DirectoryEntry entry = EntryAt(directory, i);
    if (entry.name[0] == 0) {
      const EntryBytes bytes = EncodeEntry(entry);
      if (std::any_of(bytes.begin(), bytes.end(), [](uint8_t byte) { return byte != 0; }))
        result.contents.rawEntries.push_back({i, bytes});
      continue;
    }
    const std::string name = EntryName(entry.name);
    std::optional<std::string> fault = NameFault(name);
    if (!fault) fault = RecordFault(entry, file.size());
    if (fault) {
      result.problems.push_back(Where(i, name) + ": " + *fault);
      continue;
    }
    result.contents.scripts.push_back(ScriptOf(i, entry, file));
    if (entry.length > 0) spans.push_back({entry.offset, entry.length, i, name});
  }
}

// Two entries may share one record exactly; any other overlap is a fault.
void CheckOverlaps(std::vector<RecordSpan> spans, ReadResult& result) {
  std::sort(spans.begin(), spans.end(), [](const RecordSpan& a, const RecordSpan& b) {
    return std::tie(a.offset, a.length) < std::tie(b.offset, b.length);
  });
  const RecordSpan* reach = nullptr;  // the span reaching furthest so far
  for (const RecordSpan& span : spans) {
    if (reach && span.offset < reach->offset + reach->length &&
        !(span.offset == reach->offset && span.length == reach->length))
      result.problems.push_back("the records of " + Where(reach->entry, reach->name) + " and " +
                                Where(span.entry, span.name) + " overlap");
    if (!reach || span.offset + span.length > reach->offset + reach->length) reach = &span;
  }
}

void KeepUncovered(std::span<const uint8_t> file, const std::vector<RecordSpan>& spans, ReadResult& result) {
  std::vector<bool> covered(file.size(), false);
  for (const RecordSpan& span : spans) std::fill_n(covered.begin() + span.offset, span.length, true);
  size_t at = kDirectorySize;
  while (at < file.size()) {
    if (covered[at]) {
      ++at;
      continue;
    }
    size_t end = at;
    while (end < file.size() && end - at < kChunkSize && !covered[end]) ++end;
    size_t first = at;
    size_t last = end;
    while (first < last && file[first] == 0) ++first;
    while (last > first && file[last - 1] == 0) --last;
    if (first < last)
      result.contents.chunks.push_back(
          {static_cast<uint32_t>(first), {file.begin() + first, file.begin() + last}});
    at = end;
  }
}

}  // namespace

ReadResult ReadArchive(std::span<const uint8_t> file) {
  ReadResult result;
  if (file.size() < static_cast<size_t>(kDirectorySize)) {
    result.problems.push_back("the file is " + std::to_string(file.size()) +
                              " bytes long, shorter than the 21000-byte directory");
    return result;
  }
  if (file.size() > kMaxArchiveSize) {
    result.problems.push_back("the file is " + std::to_string(file.size()) +
                              " bytes long; no archive is larger than " + std::to_string(kMaxArchiveSize) +
                              " bytes");
    return result;
  }
  std::vector<RecordSpan> spans;
  ReadEntries(file, result, spans);
  CheckOverlaps(spans, result);
  KeepUncovered(file, spans, result);
  result.contents.fileSize = static_cast<uint32_t>(file.size());
  return result;
}

}  // namespace formats
