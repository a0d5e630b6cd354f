// The per-user settings store in place of the registry: integer values in a
// section under a key path, kept as decimal strings in an INI file of the
// config dir. The engine opens it around each access.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace platform {

class RegIniFile {
 public:
  // Opens the key (for example "Software\\Quenlow") in the store of `configDir`.
  RegIniFile(std::string configDir, std::string keyPath);

  // A missing or non-numeric value reads as `defaultValue`.
  int ReadInteger(std::string_view section, std::string_view ident, int defaultValue) const;
  // Written at once, through a temporary file renamed over the old one.
  // Returns false when the store cannot be written.
  bool WriteInteger(std::string_view section, std::string_view ident, int value);

  const std::string& FilePath() const { return filePath_; }

 private:
  std::string SectionName(std::string_view section) const;
  void Load();
  bool Save() const;

  std::string keyPath_;
  std::string filePath_;
  std::map<std::string, std::map<std::string, std::string>> sections_;
};

}  // namespace platform
