// Faults of the game's data that the engine passes over, as a script of a
// real game may hold them: a picture, voice or script that is not there, a
// jump to a label the script lacks. The engine goes on as if the line were
// not there; each fault is said once a run, naming the script and line.
#include <algorithm>

#include "app/engine.h"
#include "platform/text_render.h"
#include "script/archive_format.h"

TForm1::PassScope::PassScope(TForm1& engine) : engine_(engine) {
  engine_.passRunning_ = true;
  engine_.ForgetPassMemos();
}

TForm1::PassScope::~PassScope() {
  engine_.passRunning_ = false;
  engine_.ForgetPassMemos();
}

void TForm1::ForgetPassMemos() {
  missingThisPass_.clear();
  missingVoicesThisPass_.clear();
  settingsThisPass_.clear();
  seenThisPass_.reset();
}

TForm1::FileLookup TForm1::LookUpGameFile(std::string_view enginePath) {
  if (passRunning_ && missingThisPass_.contains(enginePath)) return FileLookup::StillMissing;
  if (platform_.Files().CanOpen(enginePath)) return FileLookup::Opens;
  if (passRunning_) missingThisPass_.emplace(enginePath);
  return FileLookup::Missing;
}

void TForm1::ReportDataFault(std::string_view fault) {
  if (!reportedFaults_.emplace(fault).second) return;
  platform_.ReportDataFault(FaultLocation() + std::string(fault));
}

// The script in scriptBuffer: the one the last load named, unless a return
// from call or from the message sub-script has put another one back there;
// then the archive's record with the same text.
std::string TForm1::ScriptNameOfBuffer() {
  const std::span<const uint8_t> text(script.scriptBuffer.data(), static_cast<size_t>(script.scriptLength));
  const archive::DirectoryView directory(script.archiveDirectory);
  std::vector<uint8_t> record;
  auto holds = [&](const archive::DirectoryEntry& entry) {
    if (entry.length != text.size()) return false;
    record.assign(entry.length, 0);
    if (platform_.Files().ReadAt(archive::kArchiveFileName, entry.offset, record) != entry.length)
      return false;
    archive::Unscramble(record);
    return std::equal(record.begin(), record.end(), text.begin());
  };
  if (auto named = archive::FindScript(directory, script.scriptName);
      named && holds(archive::EntryAt(directory, named->index)))
    return script.scriptName;
  for (int i = 0; i < archive::kEntryCount; ++i) {
    const archive::DirectoryEntry entry = archive::EntryAt(directory, i);
    if (entry.name[0] != 0 && holds(entry)) return archive::EntryName(entry.name);
  }
  return script.scriptName;
}

// "main:12: " while a pass runs a line of main; nothing outside a pass (a
// click sound of the mouse handler).
std::string TForm1::FaultLocation() {
  if (!passRunning_) return {};
  const auto begin = script.scriptBuffer.begin();
  const auto lineStart = begin + std::clamp<int32_t>(lineStart_, 0, script.scriptLength);
  const auto line = 1 + std::count(begin, lineStart, uint8_t{0});
  return platform::SjisToUtf8(ScriptNameOfBuffer()) + ":" + std::to_string(line) + ": ";
}
