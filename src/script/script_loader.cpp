// Loading scripts from the game data archive, finding labels, and the two
// ways of running another script for a while: call ... end, and the message
// sub-script of mess. Each has one save area and no stack.
#include <algorithm>
#include <cstring>

#include "app/engine.h"
#include "script/archive_format.h"
#include "script/archive_names.h"
#include "script/label_search.h"

namespace {

constexpr const char* kArchiveName = "mg_data.stf";
constexpr size_t kSubScriptNameLimit = 15;

}  // namespace

void TForm1::ReadArchiveDirectory() {
  script.archiveDirectory.fill(0);
  platform_.Files().ReadAt(kArchiveName, 0, script.archiveDirectory);
}

int TForm1::LoadScript(std::string_view name) {
  name = archive::UpToZero(name);
  auto entry = archive::FindScript(script.archiveDirectory, name);
  if (!entry) return 0;
  // A short read keeps the tail that the buffer held before.
  std::span<uint8_t> record(script.scriptBuffer.data(), entry->length);
  if (platform_.Files().ReadAt(kArchiveName, entry->offset, record) < 0) return 0;
  script.scriptLength = entry->length;
  archive::Unscramble(record);
  script.scriptName = archive::EntryName(archive::EntryAt(script.archiveDirectory, entry->index).name);
  script.overlay = OverlayFor(entry->index, script.scriptName);
  script.scriptPos = 0;
  script.needLine = 1;
  script.scriptActive = 1;
  timing.clickWait = ClickWait::None;
  script.caseState = script::CaseState::None;
  menus.menuMode = ui::MenuMode::None;
  return 1;
}

// WORKAROUND: labels match as prefixes and a ":" inside a text line is taken
// for a label; scripts were written against this, so it stays. A name longer
// than a label can be is cut as the search for the end of a choice branch
// cuts it.
int TForm1::FindLabel(std::string_view name) {
  return script::FindLabelFrom(
      std::span(script.scriptBuffer.data(), static_cast<size_t>(script.scriptLength)), 0, name);
}

void TForm1::JumpToLabel(std::string_view name) {
  int p = FindLabel(name);
  if (p == -1) return;
  script.scriptPos = p;
  script.needLine = 1;
}

int TForm1::FindLabelAfter(std::string_view name) {
  return script::FindLabelFrom(
      std::span(script.scriptBuffer.data(), static_cast<size_t>(script.scriptLength)), script.scriptPos,
      name);
}

void TForm1::LoadSubScript(std::string_view name) {
  script.subSaveBuffer = script.scriptBuffer;
  script.subSavePos = script.scriptPos;
  script.subSaveLength = script.scriptLength;
  script.subSaveOverlay = script.overlay;
  std::string full = "mes" + std::string(archive::UpToZero(name));
  LoadScript(std::string_view(full).substr(0, kSubScriptNameLimit));
  script.inSubScript = 1;
}

void TForm1::CallSystemEntry(int32_t n) {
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

void TForm1::SaveCaller() {
  script.callSaveBuffer = script.scriptBuffer;
  script.callSavePos = script.scriptPos;
  script.callSaveLength = script.scriptLength;
  script.callSaveOverlay = script.overlay;
}

void TForm1::ReturnFromCall() {
  script.scriptBuffer = script.callSaveBuffer;
  script.scriptPos = script.callSavePos;
  script.scriptLength = script.callSaveLength;
  script.overlay = script.callSaveOverlay;
  script.inCall = 0;
  script.needLine = 1;
}
