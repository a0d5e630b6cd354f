// The script subsystem's part of the engine state: the loaded script and
// where the interpreter reads in it, the save areas of call and of the
// message sub-script, and the interpreter's control fields.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace engine {
class Overlay;
}

namespace engine::script {

constexpr int kScriptBufferSize = 32768;
constexpr int kArchiveDirectorySize = 21000;
constexpr int kLineBufferSize = 256;

enum class CaseState : int32_t {
  None = 0,
  ChoiceBranch = 2,  // a branch of a choice runs; the next label line ends it
};

using ScriptBuffer = std::array<uint8_t, kScriptBufferSize>;

// Copies the script of a buffer to a save area or back: its first `length`
// bytes, as nothing reads past a script's length; a call in a loop would
// otherwise copy the whole 32 KB at every line.
inline void CopyScript(const ScriptBuffer& from, int32_t length, ScriptBuffer& to) {
  std::copy_n(from.begin(), std::clamp(length, 0, kScriptBufferSize), to.begin());
}

struct ScriptState {
  // Storage and reading position.
  std::array<uint8_t, kArchiveDirectorySize> archiveDirectory{};
  ScriptBuffer scriptBuffer{};
  int32_t scriptLength = 0;
  int32_t scriptPos = 0;
  ScriptBuffer callSaveBuffer{};
  int32_t callSavePos = 0;
  int32_t callSaveLength = 0;
  ScriptBuffer subSaveBuffer{};
  int32_t subSavePos = 0;
  int32_t subSaveLength = 0;
  std::array<uint8_t, kLineBufferSize> lineBuffer{};
  int32_t linePos = 0;
  // The name of the script the last successful load put in scriptBuffer.
  std::string scriptName;
  // The translations of the lines of each buffer; null without one. Each
  // goes wherever its buffer is copied.
  const Overlay* overlay = nullptr;
  const Overlay* callSaveOverlay = nullptr;
  const Overlay* subSaveOverlay = nullptr;

  // Interpreter control.
  uint8_t scriptActive = 0;
  bool needLine = false;
  uint8_t inCall = 0;
  uint8_t inSubScript = 0;
  CaseState caseState = CaseState::None;
  int32_t novelMode = 0;
};

}  // namespace engine::script
