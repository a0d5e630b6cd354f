// Random bytes for the archive reader, the script lookup, the archive writer
// (everything read must build the same file again) and the calc language.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>
#include <vector>

#include "engine/script/calc.h"
#include "formats/archive_format.h"
#include "formats/archive_reader.h"
#include "formats/archive_record.h"
#include "formats/archive_writer.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

uint32_t Take(std::span<const uint8_t>& data, int bytes) {
  uint32_t value = 0;
  for (int i = 0; i < bytes && !data.empty(); ++i) {
    value |= uint32_t{data[0]} << (8 * i);
    data = data.subspan(1);
  }
  return value;
}

// A file whose few entries mostly point into its own body, so that well-formed
// archives come up often.
std::vector<uint8_t> MakeArchive(std::span<const uint8_t> data) {
  const int count = static_cast<int>(Take(data, 1) % 12);
  std::vector<formats::DirectoryEntry> entries;
  for (int i = 0; i < count; ++i) {
    formats::DirectoryEntry entry;
    for (uint8_t& byte : entry.name) byte = static_cast<uint8_t>(Take(data, 1));
    entry.offset = Take(data, 3);
    entry.reserved = static_cast<uint8_t>(Take(data, 1));
    entry.length = static_cast<uint16_t>(Take(data, 2));
    entries.push_back(entry);
  }
  const uint32_t body = static_cast<uint32_t>(data.size());
  std::vector<uint8_t> file(formats::kDirectorySize, 0);
  for (size_t i = 0; i < entries.size(); ++i) {
    formats::DirectoryEntry& entry = entries[i];
    if ((entry.reserved & 0x80) == 0) {
      entry.offset = formats::kDirectorySize + entry.offset % (body + 1);
      entry.length =
          static_cast<uint16_t>(entry.length % (body + 2 - (entry.offset - formats::kDirectorySize)));
    }
    const formats::EntryBytes bytes = formats::EncodeEntry(entry);
    std::copy(bytes.begin(), bytes.end(), file.begin() + static_cast<long>(i * formats::kEntrySize));
  }
  file.insert(file.end(), data.begin(), data.end());
  return file;
}

void ReadAndRebuild(const std::vector<uint8_t>& file) {
  const formats::ReadResult read = formats::ReadArchive(file);
  for (const formats::ArchiveScript& script : read.contents.scripts) {
    Check(script.text.size() <= static_cast<size_t>(formats::kMaxRecordLength));
    Check(formats::JoinRecord(formats::SplitRecord(script.text)) == script.text);
  }
  if (file.size() >= static_cast<size_t>(formats::kDirectorySize)) {
    const formats::DirectoryView directory = std::span(file).first<formats::kDirectorySize>();
    for (const formats::ArchiveScript& script : read.contents.scripts) {
      const auto found = formats::FindScript(directory, script.name);
      // The first entry of the name is found, unless it is too long to load.
      if (found) Check(found->index <= *script.index);
    }
  }
  if (!read.problems.empty()) return;
  const formats::BuildResult built = formats::BuildArchive(read.contents);
  // Only lines that no script may hold (too long, CR or LF bytes) keep a
  // well-formed file from being built again.
  for (const formats::ArchiveError& error : built.errors) Check(error.script >= 0 && error.line > 0);
  if (built.errors.empty()) Check(built.file == file);
}

void RunCalcLanguage(std::span<const uint8_t> data) {
  formats::Banks banks;
  for (size_t i = 0; i < banks.vVars.size() && i < data.size(); ++i)
    banks.vVars[i] = static_cast<int8_t>(data[i]);
  const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
  engine::script::EvaluateExpression(banks, text);
  const int position = engine::script::EvaluateCondition(banks, text);
  Check(position == 0 ||
        (position >= 5 && position < 5 + static_cast<int>(engine::script::kConditionScanLimit)));
  engine::script::RunCalc(banks, text);
  std::array<uint8_t, 3> tiny{};
  engine::script::NormalizeToken(tiny, text);
  engine::script::NormalizeLine(tiny, text);
  Check(tiny[1] == 0 && tiny[2] == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  if (size == 0) return 0;
  const std::span<const uint8_t> data(bytes + 1, size - 1);
  switch (bytes[0] % 3) {
    case 0:
      ReadAndRebuild({data.begin(), data.end()});
      break;
    case 1:
      ReadAndRebuild(MakeArchive(data));
      break;
    default:
      RunCalcLanguage(data);
      break;
  }
  return 0;
}
