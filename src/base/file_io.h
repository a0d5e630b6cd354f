// Whole files on the host system, for the engine, the tools and the demo's
// generators: one read of a whole file, and one write that never leaves a
// torn file. Every file the programs read whole or write goes through here.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace base {

// Faults of these files that the system has no error number for.
enum class FileFault {
  kNotARegularFile = 1,  // a device, a pipe, a socket
  kTooLarge,             // larger than the reader allows
};
std::error_code make_error_code(FileFault fault);

inline constexpr uint64_t kAnySize = std::numeric_limits<uint64_t>::max();

// The bytes of the regular file at `path`; nullopt when it cannot be opened
// or read, is a folder (is_a_directory) or no regular file at all, or holds
// more than `maxBytes` bytes, with `error` saying why (no_such_file_or_directory
// for a file that is not there, and only then). The size is checked
// before anything is read, so a file too large for its format costs nothing.
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path, std::error_code& error,
                                                  uint64_t maxBytes = kAnySize);

// Writes `data` to a temporary file in the folder of `path`, flushes it to
// the disk and renames it over `path`, so that a crash never leaves a torn
// file. A symbolic link at `path` is written through, to its target; a
// target that exists and is no regular file (a folder, a device, a pipe) is
// refused. The file replaced keeps its permissions, and its owner where
// this user may give it (root may). On failure `path` is as
// it was, no temporary file is left, and `error` says why.
bool WriteFileAtomically(const std::string& path, std::span<const uint8_t> data, std::error_code& error);

// An exclusive lock (flock) on the folder at `path`, held until the lock
// goes: two programs that read, change and write back a store of that
// folder take turns instead of losing each other's change. The folder is
// locked, not the store, since a store replaced by a rename is a new file
// each time, and a lock on the folder leaves no file behind. A folder that
// cannot be opened leaves the caller to go on without the lock.
class FolderLock {
 public:
  explicit FolderLock(const std::string& path);
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock();
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// The names of the plain files in `folder` (sub-folders left out), in the
// order of their bytes; nullopt when it cannot be read, with `error` saying why.
std::optional<std::vector<std::string>> FileNamesIn(const std::string& folder, std::error_code& error);

// Both paths name the same existing file (also through links).
bool SameFile(const std::string& a, const std::string& b);

inline std::span<const uint8_t> BytesOf(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

}  // namespace base

template <>
struct std::is_error_code_enum<base::FileFault> : std::true_type {};
