// Loading scripts from the game data archive, finding labels, and the two
// ways of running another script for a while: call ... end, and the message
// sub-script of mess. Each has one save area and no stack.
#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/engine.h"
#include "formats/archive_format.h"
#include "formats/archive_names.h"
#include "formats/label_search.h"
#include "formats/script_text.h"

namespace engine {

namespace {

using formats::kArchiveFileName;
constexpr size_t kSubScriptNameLimit = 15;

// Why the directory gives no record for `name`: no entry has the name
// (`first` is none), or the first that has it is too long for the script
// buffer.
std::string EntryFault(formats::DirectoryView directory, std::string_view name, std::optional<int> first) {
  const std::string quoted = formats::Quoted(name);
  if (!first) return "no script " + quoted + " in the archive's directory";
  return "the record of " + quoted + " is " + std::to_string(formats::EntryAt(directory, *first).length) +
         " bytes long, more than the " + std::to_string(formats::kMaxRecordLength) +
         " bytes of the script buffer";
}

}  // namespace

void Engine::ReadArchiveDirectory() {
  script.archiveDirectory.fill(0);
  directoryBytes_ = platform_.Files().ReadAt(kArchiveFileName, 0, script.archiveDirectory);
  directoryIndex_ = formats::DirectoryIndex(script.archiveDirectory);
}

bool Engine::LoadScript(std::string_view name) {
  name = formats::UpToZero(name);
  const std::optional<int> first = directoryIndex_.First(name);
  const auto entry = first ? formats::ScriptAt(script.archiveDirectory, *first) : std::nullopt;
  if (!entry) {
    loadFault_ = EntryFault(script.archiveDirectory, name, first);
    return false;
  }
  // A record that the end of the file cuts short would run the tail of the
  // script before it as its own: it is refused like a missing one, and the
  // script that asked for it stays as it is.
  std::vector<uint8_t> record(entry->length);
  const int64_t read = platform_.Files().ReadAt(kArchiveFileName, entry->offset, record);
  if (read != entry->length) {
    loadFault_ = read < 0 ? std::string("the archive cannot be read")
                          : "the record of " + formats::Quoted(name) + " (offset " +
                                std::to_string(entry->offset) + ", " + std::to_string(entry->length) +
                                " bytes) runs past the end of the archive";
    return false;
  }
  formats::Unscramble(record);
  std::copy(record.begin(), record.end(), script.scriptBuffer.begin());
  script.scriptLength = entry->length;
  script.scriptName = formats::EntryName(formats::EntryAt(script.archiveDirectory, entry->index).name);
  script.overlay = OverlayFor(entry->index, script.scriptName);
  script.scriptPos = 0;
  script.needLine = true;
  script.scriptActive = 1;
  timing.clickWait = ClickWait::None;
  script.caseState = engine::script::CaseState::None;
  menus_.Close();
  return true;
}

// WORKAROUND: labels match as prefixes and a ":" inside a text line is taken
// for a label; scripts were written against this, so it stays. A name longer
// than a label can be is cut as the search for the end of a choice branch
// cuts it.
int Engine::FindLabel(std::string_view name) {
  return formats::FindLabelFrom(
      std::span(script.scriptBuffer.data(), static_cast<size_t>(script.scriptLength)), 0, name);
}

void Engine::JumpToLabel(std::string_view name) {
  int p = FindLabel(name);
  if (p == -1) {
    faults_.Report("no label " +
                   formats::Quoted(formats::UpToZero(name).substr(0, formats::kLabelNameLimit)) +
                   "; the script goes on after the jump");
    return;
  }
  script.scriptPos = p;
  script.needLine = true;
}

int Engine::FindLabelAfter(std::string_view name) {
  return formats::FindLabelFrom(
      std::span(script.scriptBuffer.data(), static_cast<size_t>(script.scriptLength)), script.scriptPos,
      name);
}

void Engine::LoadSubScript(std::string_view name) {
  engine::script::CopyScript(script.scriptBuffer, script.scriptLength, script.subSaveBuffer);
  script.subSavePos = script.scriptPos;
  script.subSaveLength = script.scriptLength;
  script.subSaveOverlay = script.overlay;
  std::string full = "mes" + std::string(formats::UpToZero(name));
  if (!LoadScript(std::string_view(full).substr(0, kSubScriptNameLimit)))
    faults_.Report("mess: " + loadFault_ + "; the script goes on");
  script.inSubScript = 1;
}

void Engine::CallSystemEntry(int32_t n) {
  LoadSubScript("sys");
  // Entry k starts after the k-th bare ":" line. Once a search finds none,
  // every later one would search the same bytes again: stop there.
  for (int32_t repeat = 0; repeat < n; ++repeat) {
    const int before = script.scriptPos;
    for (int p = script.scriptPos; p < script.scriptLength; ++p) {
      if (script.scriptBuffer[static_cast<size_t>(p)] != ':') continue;
      if (p + 1 < script.scriptLength && script.scriptBuffer[static_cast<size_t>(p) + 1] == 0) {
        script.scriptPos = p + 2;
        break;
      }
      ++p;  // go on after the byte that follows the ":"
    }
    if (script.scriptPos == before) break;
  }
}

void Engine::SaveCaller() {
  engine::script::CopyScript(script.scriptBuffer, script.scriptLength, script.callSaveBuffer);
  script.callSavePos = script.scriptPos;
  script.callSaveLength = script.scriptLength;
  script.callSaveOverlay = script.overlay;
}

void Engine::ReturnFromCall() {
  engine::script::CopyScript(script.callSaveBuffer, script.callSaveLength, script.scriptBuffer);
  script.scriptPos = script.callSavePos;
  script.scriptLength = script.callSaveLength;
  script.overlay = script.callSaveOverlay;
  script.inCall = 0;
  script.needLine = true;
}

}  // namespace engine
