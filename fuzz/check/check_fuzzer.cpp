// Random bytes as the text of a script for the game check's line reader:
// every line, command, tag and choice it reads, in both text modes. The
// archive holds two scripts besides it, so that loads find one.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "check/script_check.h"

namespace {

std::vector<uint8_t> Directory() {
  std::vector<uint8_t> directory(formats::kDirectorySize, 0);
  const char* names[] = {"main", "messys"};
  for (size_t i = 0; i < 2; ++i) {
    formats::DirectoryEntry entry;
    for (size_t k = 0; names[i][k]; ++k) entry.name[k] = static_cast<uint8_t>(names[i][k]);
    entry.offset = formats::kDirectorySize;
    const formats::EntryBytes bytes = formats::EncodeEntry(entry);
    std::copy(bytes.begin(), bytes.end(), directory.begin() + static_cast<long>(i * formats::kEntrySize));
  }
  return directory;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<uint8_t> directory = Directory();
  formats::ArchiveScript script;
  script.name = "main";
  script.index = 0;
  script.text.assign(data, data + size);
  const check::ScriptReport report =
      check::CheckScript(script, formats::DirectoryView(directory.data(), formats::kDirectorySize));
  for (const check::NamedFile& file : report.files)
    if (file.paths.empty() || file.line < 1) std::abort();
  for (const check::Finding& finding : report.findings)
    if (finding.line < 1 || finding.what.empty()) std::abort();
  return 0;
}
