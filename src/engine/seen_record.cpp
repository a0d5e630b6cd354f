// The seen record seen.qx: the seen marks of the pictures and the E bank,
// which outlast a game. Memory and file are merged by a bitwise OR each time,
// so a mark once stored comes back at every merge. It lives with the save
// files.
#include <algorithm>
#include <cstring>

#include "engine/engine.h"
#include "formats/seen_file.h"

namespace engine {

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
  std::array<uint8_t, formats::kSeenFileSize> stored{};
  const int64_t count = saveFolder_.Read(name, stored);
  formats::MergeSeen(std::span(stored).first(static_cast<size_t>(std::max<int64_t>(count, 0))), records.seenA,
                     records.seenB, banks.eVars);

  const auto record = formats::EncodeSeen(records.seenA, records.seenB, banks.eVars);
  if (count == static_cast<int64_t>(formats::kSeenFileSize) && stored == record) {
    if (faults_.PassRunning()) seenThisPass_ = record;
    return;  // nothing new to store
  }
  if (std::string error = saveFolder_.Write(name, record); !error.empty()) {
    platform_.ReportErrorOnce("既読記録を保存できません: " + error);
    return;
  }
  if (faults_.PassRunning()) seenThisPass_ = record;
}

}  // namespace engine
