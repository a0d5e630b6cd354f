// The per-user settings store in place of the registry: integer values in a
// section under a key path, kept as decimal strings in an INI file of the
// config dir. The engine opens it around each access.
//
// The file is the player's too: writing a value changes only that value's
// own line (or adds it to its section) and keeps every other line as it
// stands, comments, other sections and unknown keys included.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace formats {

class RegIniFile {
 public:
  // Opens the key (for example "Software\\Quenlow") in the store of `configDir`.
  RegIniFile(std::string configDir, std::string keyPath);

  // A missing or non-numeric value reads as `defaultValue`.
  int ReadInteger(std::string_view section, std::string_view ident, int defaultValue) const;
  // A value as it stands (a path, say), blanks around it left out; nullopt
  // when missing.
  std::optional<std::string> ReadString(std::string_view section, std::string_view ident) const;
  // Written at once, through a temporary file renamed over the old one; a
  // value that already reads as `value` leaves the file untouched. Returns
  // false when the store cannot be written.
  bool WriteInteger(std::string_view section, std::string_view ident, int value);

  // A settings store of a real game is a few hundred bytes; a larger file
  // than this is not the store and is left alone.
  static constexpr uint64_t kMaxBytes = 1 << 20;

  const std::string& FilePath() const { return filePath_; }
  // Why the store could not be read, in English; empty when it was read or
  // is not there yet. An unreadable store reads as defaults and is never
  // written over.
  const std::string& ReadFault() const {
    if (!loaded_) Load();
    return readFault_;
  }
  // Why the last write failed, in English.
  const std::string& WriteFault() const { return writeFault_; }

 private:
  struct Found {
    std::optional<size_t> value;   // the value's own line
    std::optional<size_t> insert;  // where a new value of the section goes
  };
  std::string SectionName(std::string_view section) const;
  Found Find(std::string_view section, std::string_view ident) const;
  // Reads the file; the first read loads it, and a write loads it afresh.
  void Load() const;
  bool Save() const;

  std::string keyPath_;
  std::string filePath_;
  mutable bool loaded_ = false;
  mutable std::vector<std::string> lines_;
  mutable std::string writeFault_;
  mutable std::string readFault_;
  mutable bool byteOrderMark_ = false;
  mutable char lineBreak_ = '\n';
};

}  // namespace formats
