// Faults of the game's data that the engine passes over, as a script of a
// real game may hold them: a picture, voice or script that is not there, a
// jump to a label the script lacks. The engine goes on as if the line were
// not there; each fault is said once a run, naming the script and line.
#include <algorithm>

#include "base/code_page.h"
#include "engine/engine.h"
#include "formats/archive_format.h"
#include "render/text_render.h"

namespace engine {

Engine::PassScope::PassScope(Engine& engine) : engine_(engine) {
  engine_.passRunning_ = true;
  engine_.ForgetPassMemos();
}

Engine::PassScope::~PassScope() {
  engine_.passRunning_ = false;
  engine_.ForgetPassMemos();
}

void Engine::ForgetPassMemos() {
  missingThisPass_.clear();
  missingVoicesThisPass_.clear();
  settingsThisPass_.clear();
  seenThisPass_.reset();
}

Engine::FileLookup Engine::LookUpGameFile(std::string_view enginePath) {
  if (passRunning_ && missingThisPass_.contains(enginePath)) return FileLookup::StillMissing;
  if (platform_.Files().CanOpen(enginePath)) return FileLookup::Opens;
  if (passRunning_) missingThisPass_.emplace(enginePath);
  return FileLookup::Missing;
}

void Engine::ReportDataFault(std::string_view fault) {
  if (!reportedFaults_.emplace(fault).second) return;
  platform_.ReportDataFault(FaultLocation() + std::string(fault));
}

// The script in scriptBuffer: the one the last load named, unless a return
// from call or from the message sub-script has put another one back there;
// then the archive's record with the same text.
std::string Engine::ScriptNameOfBuffer() {
  const std::span<const uint8_t> text(script.scriptBuffer.data(), static_cast<size_t>(script.scriptLength));
  const formats::DirectoryView directory(script.archiveDirectory);
  std::vector<uint8_t> record;
  auto holds = [&](const formats::DirectoryEntry& entry) {
    if (entry.length != text.size()) return false;
    record.assign(entry.length, 0);
    if (platform_.Files().ReadAt(formats::kArchiveFileName, entry.offset, record) != entry.length)
      return false;
    formats::Unscramble(record);
    return std::equal(record.begin(), record.end(), text.begin());
  };
  if (auto named = formats::FindScript(directory, script.scriptName);
      named && holds(formats::EntryAt(directory, named->index)))
    return script.scriptName;
  for (int i = 0; i < formats::kEntryCount; ++i) {
    const formats::DirectoryEntry entry = formats::EntryAt(directory, i);
    if (entry.name[0] != 0 && holds(entry)) return formats::EntryName(entry.name);
  }
  return script.scriptName;
}

// "main:12: " while a pass runs a line of main; nothing outside a pass (a
// click sound of the mouse handler).
std::string Engine::FaultLocation() {
  if (!passRunning_) return {};
  const auto begin = script.scriptBuffer.begin();
  const auto lineStart = begin + std::clamp<int32_t>(lineStart_, 0, script.scriptLength);
  const auto line = 1 + std::count(begin, lineStart, uint8_t{0});
  return base::SjisToUtf8(ScriptNameOfBuffer()) + ":" + std::to_string(line) + ": ";
}

}  // namespace engine
