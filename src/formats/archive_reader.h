// Reading a whole archive file, for the archive tool: every script with its
// text, and what else the file holds, so that it can be built again byte for
// byte. Never reads outside the file.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "formats/archive_writer.h"

namespace formats {

struct ReadResult {
  // Every part with its place in the file given (index, offset, file size).
  ArchiveContents contents;
  // What makes the file no well-formed archive: a short directory, names that
  // are no single-byte text, records too long for the script buffer, records
  // in the directory or past the end of the file, records that overlap.
  // Entries with a problem are left out of `contents`.
  std::vector<std::string> problems;
};

ReadResult ReadArchive(std::span<const uint8_t> file);

}  // namespace formats
