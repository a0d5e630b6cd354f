// The manifest of an unpacked archive (DIR/manifest.txt): the scripts in the
// order of the directory with the text file of each, and whatever else pack
// needs to build the same archive again byte for byte.
//
//   encoding utf-8 | shift-jis
//   script NAME FILE [index=N] [offset=N] [reserved=N] [field=HEX] [unterminated]
//   raw INDEX HEX     a directory entry without a name, its 14 bytes as stored
//   data OFFSET HEX   file bytes that no record holds, as stored
//   size N            the file size, when the file does not end with its last record
//
// NAME and FILE write the bytes outside "!"-"~" and "%" as %XX. index= and
// offset= appear only where an entry or record does not follow the one before.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "formats/archive_writer.h"
#include "formats/script_text.h"

namespace stf {

using formats::kManifestFile;

struct ManifestScript {
  formats::ArchiveScript script;  // its text is not written to the manifest
  std::string file;               // the text file in DIR
  bool terminated = true;         // false: the record has no zero byte after its last line
};

struct Manifest {
  bool sjis = false;
  std::vector<ManifestScript> scripts;
  std::vector<formats::RawEntry> rawEntries;
  std::vector<formats::FileChunk> chunks;
  std::optional<uint32_t> fileSize;
};

std::string FormatManifest(const Manifest& manifest);

struct ParsedManifest {
  Manifest manifest;
  std::vector<std::string> errors;  // "line N: ..."
};
ParsedManifest ParseManifest(std::string_view text);

// Leaves out the places that follow from the order and the scripts' texts:
// an index one past the previous script's, an offset at the end of the
// previous record, a file size at the end of the last record or data.
void OmitImpliedPlaces(Manifest& manifest);

formats::ArchiveContents ContentsOf(const Manifest& manifest);

// A plain file name inside DIR: not empty, no "/", not "." or "..".
bool IsPlainFileName(std::string_view name);

}  // namespace stf
