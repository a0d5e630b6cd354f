// Where the save files live: the game folder, as they always did, so that
// existing saves keep working. When the game folder cannot be written, they
// go to a folder of the player's own, and the saves of the game folder are
// still read from there. A folder chosen on the command line takes the
// place of both.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/game_files.h"

namespace engine::menus {

// $XDG_DATA_HOME/quenlow/NAME, else ~/.local/share/quenlow/NAME, with NAME
// the game folder's own name.
std::string PerUserFolder(const std::string& gameRoot);

class SaveFolder {
 public:
  // `chosen`: the folder the player named; empty to decide by the game folder.
  SaveFolder(const std::string& gameRoot, const std::string& chosen);

  // The file opens for reading, here or in the game folder behind.
  bool CanOpen(std::string_view name) const;
  // Up to `buffer.size()` bytes from the start of the file; the count read,
  // or -1 when it does not open.
  int64_t Read(std::string_view name, std::span<uint8_t> buffer) const;
  // At most `maxBytes` bytes from the start of the file, in a buffer the
  // size of the file rather than of the largest one its format allows;
  // nullopt when it does not open.
  std::optional<std::vector<uint8_t>> ReadUpTo(std::string_view name, size_t maxBytes) const;
  // Why the file of the folder saves are written to is there but cannot be
  // read (it is not the player's to read, say); empty when it reads or is
  // not there at all. Only a file that is not there may be started afresh.
  std::string ReadFault(std::string_view name) const;
  // Writes the whole file or leaves the old one as it was. Creates the
  // folder on first use. Empty on success, else what went wrong.
  std::string Write(std::string_view name, std::span<const uint8_t> data);

  // The folder saves are written to.
  const std::string& Folder() const { return folder_.Root(); }

 private:
  const base::GameFiles* Holding(std::string_view name) const;

  base::GameFiles folder_;
  std::optional<base::GameFiles> behind_;  // the game folder, read only
  bool untold_ = false;                    // the per-user folder is named on standard error once
};

}  // namespace engine::menus
