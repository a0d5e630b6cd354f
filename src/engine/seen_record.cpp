// The seen record seen.qx: the seen marks of the pictures and the E bank,
// which outlast a game. Memory and file are merged by a bitwise OR each time,
// so a mark once stored comes back at every merge. It lives with the save
// files.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <system_error>

#include "base/file_io.h"
#include "base/game_files.h"
#include "engine/engine.h"
#include "formats/seen_file.h"

namespace engine {

namespace {

// Why the record at `path` is there but cannot be read (it is not the
// player's to read, say); empty when it reads or is not there at all. Only a
// record that is not there may be started afresh.
std::string ReadFault(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd >= 0) {
    ::close(fd);
    return {};
  }
  if (errno == ENOENT || errno == ENOTDIR) return {};
  return path + ": " + std::error_code(errno, std::generic_category()).message();
}

}  // namespace

void Engine::WriteSeenRecord() {
  const std::string name =
      std::string(records.saveDir.data(), strnlen(records.saveDir.data(), records.saveDir.size())) +
      "seen.qx";
  // A missing or unreadable file merges nothing: the marks of this run are
  // written out as they are, not cleared first. A short file merges the
  // bytes it has.
  if (faults_.PassRunning() &&
      seenThisPass_ == formats::EncodeSeen(records.seenA, records.seenB, banks.eVars))
    return;  // merged and stored already in this pass, and nothing new since
  // Two players of one folder merge in turn, so neither loses the other's
  // marks; the lock goes before a message, which may wait for the player.
  std::optional<base::FolderLock> lock;
  lock.emplace(saveFolder_.Folder());
  std::array<uint8_t, formats::kSeenFileSize> stored{};
  const int64_t count = saveFolder_.Read(name, stored);
  if (count < 0) {
    const auto path = base::GameFiles(saveFolder_.Folder()).ResolveForWrite(name);
    if (std::string fault = path ? ReadFault(*path) : ""; !fault.empty()) {
      lock.reset();
      platform_.ReportErrorOnce("既読記録を読めません: " + fault);
      return;  // written over, it would lose every mark it holds
    }
  }
  menus_.MergeSeen(std::span(stored).first(static_cast<size_t>(std::max<int64_t>(count, 0))), banks.eVars);

  const auto record = formats::EncodeSeen(records.seenA, records.seenB, banks.eVars);
  if (count == static_cast<int64_t>(formats::kSeenFileSize) && stored == record) {
    if (faults_.PassRunning()) seenThisPass_ = record;
    return;  // nothing new to store
  }
  if (std::string error = saveFolder_.Write(name, record); !error.empty()) {
    lock.reset();
    platform_.ReportErrorOnce("既読記録を保存できません: " + error);
    return;
  }
  if (faults_.PassRunning()) seenThisPass_ = record;
}

}  // namespace engine
