// The game folder. The engine forms paths with backslashes, as the original
// did; here they map into the folder: "\" becomes "/", a component that does
// not exist under its exact name is matched without regard to ASCII case
// (data copied from a CD often has other case), and a path with ".." or an
// absolute path is refused as a missing file.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace base {

class GameFiles {
 public:
  explicit GameFiles(std::string root = ".") : root_(std::move(root)) {}
  void SetRoot(std::string root) { root_ = std::move(root); }
  const std::string& Root() const { return root_; }

  // The host path of an existing file or folder; nullopt when missing or refused.
  std::optional<std::string> Resolve(std::string_view enginePath) const;
  // The host path where a file is to be written: its folder must exist; the
  // last component keeps the case of an existing file or else its own.
  std::optional<std::string> ResolveForWrite(std::string_view enginePath) const;

  // The path exists with every component under the very name given (or that
  // name in UTF-8), not only in other letter case.
  bool NamedExactly(std::string_view enginePath) const;

  // The file opens for reading ("rb").
  bool CanOpen(std::string_view enginePath) const;
  std::optional<std::vector<uint8_t>> ReadAll(std::string_view enginePath) const;
  // Up to `buffer.size()` bytes from `offset`; the count read, or -1 when the
  // file does not open.
  int64_t ReadAt(std::string_view enginePath, int64_t offset, std::span<uint8_t> buffer) const;
  // Writes through WriteFileAtomically, so a crash never leaves a torn file.
  bool WriteAtomic(std::string_view enginePath, std::span<const uint8_t> data) const;

 private:
  std::string root_;
};

// An engine path as a person reads it: decoded from Shift-JIS, with "/" for
// the separators (a 0x5C that ends a two-byte character is no separator).
std::string DisplayPath(std::string_view enginePath);

}  // namespace base
