// The commands of quenlow-stf. Each returns the exit status: 0 done, 1 bad
// data (nothing written then), and reports on standard error.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/archive_format.h"
#include "formats/archive_record.h"

namespace stf {

inline constexpr int kExitOk = 0;
inline constexpr int kExitBadData = 1;

struct Options {
  bool sjis = false;   // text files hold the raw Shift-JIS bytes
  bool force = false;  // unpack may write into a folder that holds files
  // unpack writes a starting folder for a translation instead of the scripts
  bool translationTemplate = false;
};

// A script's translation template: its lines in UTF-8, each text line after a
// comment that names the script and the line; empty for a script without
// text lines.
std::string TranslationTemplate(std::string_view name, const formats::RecordLines& record);
// The interface file to start from: every text of the engine's own, each
// translated into itself after a comment that names its place.
std::string InterfaceTemplate();

int List(const std::string& archivePath);
int Unpack(const std::string& archivePath, const std::string& folder, const Options& options);
int Pack(const std::string& folder, const std::string& archivePath, const Options& options);

// "quenlow-stf: MESSAGE" on standard error.
void Report(std::string_view message);
// Several faults, then the reason nothing was written.
int ReportFaults(const std::vector<std::string>& faults, std::string_view outcome);

// The most bytes of each kind of file, from the format's limits: an
// archive's records end within 24 bits of offset and 16 of length; a script's
// text holds a record of at most 32768 bytes, none of which takes more than
// three bytes of UTF-8 with its line end; a manifest holds the hex of the
// bytes that no record holds, and room for comments.
inline constexpr uint64_t kMaxArchiveFile = formats::kMaxArchiveSize;
inline constexpr uint64_t kMaxTextFile = 4 * formats::kMaxRecordLength;
inline constexpr uint64_t kMaxManifestFile = 4 * kMaxArchiveFile;

// The whole regular file, of at most `maxBytes` bytes (`what` names the kind:
// "an archive"); nullopt after reporting why it could not be read. A file
// too large is refused before it is read.
std::optional<std::vector<uint8_t>> ReadOrReport(const std::string& path, uint64_t maxBytes,
                                                 std::string_view what);
// Writes the file atomically; false after reporting why it could not.
bool WriteOrReport(const std::string& path, std::span<const uint8_t> data);

// A file to write into a folder.
struct Output {
  std::string path;
  std::span<const uint8_t> data;
};
// Writes every file or none: each to a new temporary file beside it, which
// must all be written and flushed before any takes its place. A symbolic
// link or anything else but a regular file where an output goes is refused
// before anything is written, so that nothing is written outside the folder.
// False after reporting why.
bool WriteAllOrNone(const std::vector<Output>& outputs);

}  // namespace stf
