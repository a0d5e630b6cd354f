// Where a fault of the game's data was met: the script and line the running
// pass reads; and the memos an interpreter pass keeps.
#include <algorithm>

#include "base/code_page.h"
#include "engine/engine.h"
#include "formats/archive_format.h"
#include "render/text_render.h"

namespace engine {

Engine::PassScope::PassScope(Engine& engine) : engine_(engine) {
  engine_.faults_.BeginPass();
  engine_.ForgetPassMemos();
}

Engine::PassScope::~PassScope() {
  engine_.faults_.EndPass();
  engine_.ForgetPassMemos();
}

void Engine::ForgetPassMemos() {
  faults_.Forget();
  settingsThisPass_.clear();
  seenThisPass_.reset();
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

// "main:12: " for the line a pass runs in main.
std::string Engine::FaultLocation() {
  const auto begin = script.scriptBuffer.begin();
  const auto lineStart = begin + std::clamp<int32_t>(lineStart_, 0, script.scriptLength);
  const auto line = 1 + std::count(begin, lineStart, uint8_t{0});
  return base::SjisToUtf8(ScriptNameOfBuffer()) + ":" + std::to_string(line) + ": ";
}

}  // namespace engine
