// The seen record seen.qx: the seen marks of the pictures and the E bank,
// which outlast a game. Memory and file are merged by a bitwise OR each time,
// so a mark once stored comes back at every merge. It lives with the save
// files.
#include <algorithm>
#include <cstring>
#include <optional>

#include "base/file_io.h"
#include "engine/engine.h"
#include "formats/seen_file.h"

namespace engine {

void Engine::WriteSeenRecord() {
  WriteReadText();  // the lines read go with the pictures seen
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
    if (std::string fault = saveFolder_.ReadFault(name); !fault.empty()) {
      lock.reset();
      platform_.ReportErrorOnce(translations.words.Message(formats::EngineText::kSeenUnreadable, fault));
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
    platform_.ReportErrorOnce(translations.words.Message(formats::EngineText::kSeenUnwritable, error));
    return;
  }
  if (faults_.PassRunning()) seenThisPass_ = record;
}

}  // namespace engine
