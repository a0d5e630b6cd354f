#include <cstdio>
#include <span>

#include "commands.h"
#include "formats/archive_format.h"
#include "formats/archive_reader.h"

namespace stf {

int List(const std::string& archivePath) {
  const auto file = ReadOrReport(archivePath, kMaxArchiveFile, "any archive");
  if (!file) return kExitBadData;
  const formats::ReadResult read = formats::ReadArchive(*file);
  if (file->size() >= static_cast<size_t>(formats::kDirectorySize)) {
    const formats::DirectoryView directory = std::span(*file).first<formats::kDirectorySize>();
    std::printf("%5s  %-8s  %8s  %6s\n", "index", "name", "offset", "length");
    for (int i = 0; i < formats::kEntryCount; ++i) {
      const formats::DirectoryEntry entry = formats::EntryAt(directory, i);
      if (entry.name[0] == 0) continue;
      std::printf("%5d  %-8s  %8u  %6u\n", i, formats::PrintableName(formats::EntryName(entry.name)).c_str(),
                  static_cast<unsigned>(entry.offset), static_cast<unsigned>(entry.length));
    }
  }
  for (const std::string& problem : read.problems) Report(archivePath + ": " + problem);
  return read.problems.empty() ? kExitOk : kExitBadData;
}

}  // namespace stf
