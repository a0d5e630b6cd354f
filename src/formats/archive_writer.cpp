#include "formats/archive_writer.h"

#include <algorithm>
#include <array>

#include "formats/archive_record.h"

namespace formats {

namespace {

using Errors = std::vector<ArchiveError>;

std::string Number(uint64_t value) { return std::to_string(value); }

bool FieldHoldsName(const NameField& field, std::string_view name) {
  if (name.size() > field.size() || !std::equal(name.begin(), name.end(), field.begin())) return false;
  return name.size() == field.size() || field[name.size()] == 0;
}

void CheckScript(int s, const ArchiveScript& script, Errors& errors) {
  if (auto fault = NameFault(script.name)) errors.push_back({s, 0, *fault});
  if (script.nameField && !FieldHoldsName(*script.nameField, script.name))
    errors.push_back({s, 0, "the stored name field does not begin with the name and its terminating zero"});
  if (script.text.size() > static_cast<size_t>(kMaxRecordLength))
    errors.push_back({s, 0,
                      "the record is " + Number(script.text.size()) + " bytes long; a script holds at most " +
                          Number(kMaxRecordLength) + " bytes"});
  const RecordLines record = SplitRecord(script.text);
  for (size_t k = 0; k < record.lines.size(); ++k)
    if (auto fault = LineFault(record.lines[k])) errors.push_back({s, static_cast<int>(k + 1), *fault});
}

// Which script or raw entry holds each directory entry.
constexpr int kFree = -1;
constexpr int kRaw = -2;
using EntryOwners = std::array<int, kEntryCount>;

void PlaceRawEntries(const ArchiveContents& contents, EntryOwners& owners, Errors& errors) {
  for (const RawEntry& raw : contents.rawEntries) {
    const std::string where = "the raw directory entry " + std::to_string(raw.index);
    if (raw.index < 0 || raw.index >= kEntryCount)
      errors.push_back({-1, 0, where + " lies outside the directory's entries 0-1499"});
    else if (raw.bytes[0] != 0)
      errors.push_back({-1, 0, where + " has a name; an entry with a name is a script"});
    else if (owners[raw.index] != kFree)
      errors.push_back({-1, 0, where + " is given twice"});
    else
      owners[raw.index] = kRaw;
  }
}

struct Placement {
  int index = 0;
  uint32_t offset = 0;
};

std::string OwnerName(int owner, const ArchiveContents& contents) {
  return owner == kRaw ? std::string("a raw entry") : "script " + PrintableName(contents.scripts[owner].name);
}

std::vector<Placement> PlaceScripts(const ArchiveContents& contents, EntryOwners& owners, Errors& errors) {
  std::vector<Placement> placements;
  int nextIndex = 0;
  uint64_t nextOffset = kDirectorySize;
  for (size_t s = 0; s < contents.scripts.size(); ++s) {
    const ArchiveScript& script = contents.scripts[s];
    const int self = static_cast<int>(s);
    const int index = script.index.value_or(nextIndex);
    if (index < 0 || index >= kEntryCount)
      errors.push_back({self, 0,
                        script.index ? "the entry index " + Number(index) + " lies outside 0-1499"
                                     : std::string("no directory entry is left after entry 1499")});
    else if (owners[index] != kFree)
      errors.push_back(
          {self, 0,
           "directory entry " + Number(index) + " is taken by " + OwnerName(owners[index], contents)});
    else
      owners[index] = self;
    const uint64_t offset = script.offset ? *script.offset : nextOffset;
    if (offset < static_cast<uint64_t>(kDirectorySize) && !script.text.empty())
      errors.push_back(
          {self, 0, "the offset " + Number(offset) + " lies inside the directory (bytes 0-20999)"});
    else if (offset > kMaxOffset)
      errors.push_back({self, 0,
                        "its record would start at offset " + Number(offset) +
                            ", beyond the 24 bits of a directory entry"});
    placements.push_back({index, static_cast<uint32_t>(offset)});
    nextIndex = index + 1;
    nextOffset = offset + script.text.size();
  }
  return placements;
}

uint64_t FileSize(const ArchiveContents& contents, const std::vector<Placement>& placements, Errors& errors) {
  uint64_t end = kDirectorySize;
  for (size_t s = 0; s < contents.scripts.size(); ++s)
    end = std::max<uint64_t>(end, uint64_t{placements[s].offset} + contents.scripts[s].text.size());
  for (const FileChunk& chunk : contents.chunks) {
    const uint64_t chunkEnd = uint64_t{chunk.offset} + chunk.bytes.size();
    if (chunk.offset < static_cast<uint32_t>(kDirectorySize) || chunkEnd > kMaxArchiveSize)
      errors.push_back({-1, 0,
                        "the data chunk at offset " + Number(chunk.offset) + " lies outside bytes 21000-" +
                            Number(kMaxArchiveSize - 1) + " of the file"});
    else
      end = std::max(end, chunkEnd);
  }
  if (!contents.fileSize) return end;
  if (*contents.fileSize < end)
    errors.push_back({-1, 0,
                      "the file size " + Number(*contents.fileSize) + " is smaller than the " + Number(end) +
                          " bytes that the records and data need"});
  if (*contents.fileSize > kMaxArchiveSize)
    errors.push_back(
        {-1, 0, "the file size " + Number(*contents.fileSize) + " is larger than an archive can be"});
  return std::max<uint64_t>(end, *contents.fileSize);
}

// The file being built, with a mark on every byte some record or chunk has
// given, so that overlapping parts are checked to agree.
class FileImage {
 public:
  explicit FileImage(size_t size) : bytes_(size, 0), given_(size, false) {}

  // The first position where `data` disagrees with what was given there.
  std::optional<size_t> Put(size_t offset, std::span<const uint8_t> data) {
    std::optional<size_t> conflict;
    for (size_t i = 0; i < data.size(); ++i) {
      const size_t at = offset + i;
      if (given_[at] && bytes_[at] != data[i] && !conflict) conflict = at;
      bytes_[at] = data[i];
      given_[at] = true;
    }
    return conflict;
  }
  std::span<uint8_t> Directory() { return std::span(bytes_).first(kDirectorySize); }
  std::vector<uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<uint8_t> bytes_;
  std::vector<bool> given_;
};

std::string HolderAt(size_t at, const ArchiveContents& contents, const std::vector<Placement>& placements) {
  for (size_t s = 0; s < contents.scripts.size(); ++s)
    if (at >= placements[s].offset && at < placements[s].offset + contents.scripts[s].text.size())
      return "the record of script " + PrintableName(contents.scripts[s].name);
  for (const FileChunk& chunk : contents.chunks)
    if (at >= chunk.offset && at < chunk.offset + chunk.bytes.size())
      return "the data chunk at offset " + Number(chunk.offset);
  return "other data";
}

std::string OverlapMessage(size_t at, const ArchiveContents& contents,
                           const std::vector<Placement>& placements) {
  return "overlaps " + HolderAt(at, contents, placements) + " at offset " + Number(at) + " with other bytes";
}

void WriteScripts(FileImage& image, const ArchiveContents& contents, const std::vector<Placement>& placements,
                  Errors& errors) {
  for (size_t s = 0; s < contents.scripts.size(); ++s) {
    const ArchiveScript& script = contents.scripts[s];
    DirectoryEntry entry;
    if (script.nameField)
      entry.name = *script.nameField;
    else
      std::copy(script.name.begin(), script.name.end(), entry.name.begin());
    entry.offset = placements[s].offset;
    entry.reserved = script.reserved;
    entry.length = static_cast<uint16_t>(script.text.size());
    const EntryBytes bytes = EncodeEntry(entry);
    std::copy(bytes.begin(), bytes.end(),
              image.Directory().subspan(placements[s].index * kEntrySize).begin());

    std::vector<uint8_t> stored = script.text;
    Scramble(stored);
    if (auto conflict = image.Put(placements[s].offset, stored))
      errors.push_back(
          {static_cast<int>(s), 0, "its record " + OverlapMessage(*conflict, contents, placements)});
  }
}

void WriteChunks(FileImage& image, const ArchiveContents& contents, const std::vector<Placement>& placements,
                 Errors& errors) {
  for (const FileChunk& chunk : contents.chunks)
    if (auto conflict = image.Put(chunk.offset, chunk.bytes))
      errors.push_back({-1, 0,
                        "the data chunk at offset " + Number(chunk.offset) + " " +
                            OverlapMessage(*conflict, contents, placements)});
}

}  // namespace

std::optional<std::string> NameFault(std::string_view name) {
  if (name.empty()) return std::string("the name is empty; a name has 1 to 8 characters");
  if (name.size() > static_cast<size_t>(kNameSize))
    return "the name is " + Number(name.size()) + " bytes long; a name has at most 8 characters";
  for (const char c : name) {
    const auto byte = static_cast<uint8_t>(c);
    if (byte < 0x20 || byte > 0x7E)
      return "the name holds the byte " + PrintableName(std::string_view(&c, 1)) +
             "; a name has single-byte characters only (0x20-0x7E)";
  }
  return std::nullopt;
}

BuildResult BuildArchive(const ArchiveContents& contents) {
  BuildResult result;
  Errors& errors = result.errors;
  const size_t entries = contents.scripts.size() + contents.rawEntries.size();
  if (entries > static_cast<size_t>(kEntryCount))
    errors.push_back({-1, 0,
                      "the archive would have " + Number(entries) + " entries; its directory holds " +
                          Number(kEntryCount)});
  for (size_t s = 0; s < contents.scripts.size(); ++s)
    CheckScript(static_cast<int>(s), contents.scripts[s], errors);
  if (!errors.empty()) return result;

  EntryOwners owners;
  owners.fill(kFree);
  PlaceRawEntries(contents, owners, errors);
  const std::vector<Placement> placements = PlaceScripts(contents, owners, errors);
  const uint64_t size = FileSize(contents, placements, errors);
  if (!errors.empty()) return result;

  FileImage image(size);
  for (const RawEntry& raw : contents.rawEntries)
    std::copy(raw.bytes.begin(), raw.bytes.end(), image.Directory().subspan(raw.index * kEntrySize).begin());
  WriteScripts(image, contents, placements, errors);
  WriteChunks(image, contents, placements, errors);
  if (errors.empty()) result.file = image.Take();
  return result;
}

std::string DescribeError(const ArchiveError& error, const ArchiveContents& contents) {
  if (error.script < 0 || static_cast<size_t>(error.script) >= contents.scripts.size()) return error.message;
  std::string where = "script " + PrintableName(contents.scripts[error.script].name);
  if (error.line > 0) where += ", line " + std::to_string(error.line);
  return where + ": " + error.message;
}

}  // namespace formats
