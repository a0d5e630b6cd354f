/*
 * Prints the named directory entries of an archive as a table on standard output, then the faults
 * that the reader found on standard error. The table is made from the raw directory bytes, so a
 * faulty archive is still listed.
 */
#include <cstdio>
#include <span>

#include "commands.h"
#include "script/archive_format.h"
#include "script/archive_reader.h"

namespace stf {

int List(const std::string& archivePath) {
  const auto file = ReadOrReport(archivePath, kMaxArchiveFile, "any archive");
  if (!file) return kExitBadData;
  const archive::ReadResult read = archive::ReadArchive(*file);
  // A file shorter than the directory has no table to show, and first() needs at least that many
  // bytes.
  if (file->size() >= static_cast<size_t>(archive::kDirectorySize)) {
    const archive::DirectoryView directory = std::span(*file).first<archive::kDirectorySize>();
    std::printf("%5s  %-8s  %8s  %6s\n", "index", "name", "offset", "length");
    for (int i = 0; i < archive::kEntryCount; ++i) {
      const archive::DirectoryEntry entry = archive::EntryAt(directory, i);
      if (entry.name[0] == 0) continue;
      std::printf("%5d  %-8s  %8u  %6u\n", i, archive::PrintableName(archive::EntryName(entry.name)).c_str(),
                  static_cast<unsigned>(entry.offset), static_cast<unsigned>(entry.length));
    }
  }
  for (const std::string& problem : read.problems) Report(archivePath + ": " + problem);
  return read.problems.empty() ? kExitOk : kExitBadData;
}

}  // namespace stf
