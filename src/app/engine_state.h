// TEngineState: everything the engine remembers between two events, in one
// record. Fields keep the names and widths the engine's operations use.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/image_list.h"
#include "platform/surface.h"
#include "script/vars/banks.h"

using SurfacePtr = std::unique_ptr<platform::Surface>;

constexpr int kScriptBufferSize = 32768;
constexpr int kArchiveDirectorySize = 21000;
constexpr int kLineBufferSize = 256;

struct TEngineState : vars::Banks {
  // Surfaces (created at start-up unless transient).
  SurfacePtr bmpBackground, bmpSprite, bmpScreen;
  SurfacePtr bmpWorkA, bmpWorkB, bmpWorkC, bmpTemp;  // transient
  SurfacePtr bmpText, bmpTextBack, bmpGlyph, bmpHeart;
  SurfacePtr bmpMenu, bmpMenuBack, bmpDither;
  std::vector<uint8_t> decodeStream;  // output of the picture decoder

  // Seen marks of the "A" and "B" pictures 0-255.
  std::array<uint8_t, 256> seenA{};
  std::array<uint8_t, 256> seenB{};

  // Script storage and reading position.
  std::array<uint8_t, kArchiveDirectorySize> archiveDirectory{};
  std::array<uint8_t, kScriptBufferSize> scriptBuffer{};
  int32_t scriptLength = 0;
  int32_t scriptPos = 0;
  std::array<uint8_t, kScriptBufferSize> callSaveBuffer{};
  int32_t callSavePos = 0;
  int32_t callSaveLength = 0;
  std::array<uint8_t, kScriptBufferSize> subSaveBuffer{};
  int32_t subSavePos = 0;
  int32_t subSaveLength = 0;
  std::array<uint8_t, kLineBufferSize> lineBuffer{};
  int32_t linePos = 0;
  // The name of the script the last successful load put in scriptBuffer.
  std::string scriptName;

  // Interpreter control.
  uint8_t scriptActive = 0;
  uint8_t needLine = 0;
  uint8_t inCall = 0;
  uint8_t inSubScript = 0;
  int32_t caseState = 0;
  int32_t novelMode = 0;

  // Waiting and timing.
  int32_t clickWait = 0;
  int32_t waitTicks = 0;
  int32_t textDelay = 0;
  int32_t tickCount = 0;
  uint8_t autoAdvance = 0;
  uint8_t fastText = 0;

  // Message window.
  uint8_t textWindowOpen = 0;
  int32_t textColumn = 0;
  int32_t textRow = 0;
  int32_t largeText = 0;
  int32_t textColor = 0;
  int32_t floatingWindow = 0;

  // Input and menus.
  int32_t menuMode = 0;
  int32_t menuItemCount = 0;
  int32_t menuHover = 0;
  int32_t inputMode = 0;
  uint8_t clickLatch = 0;
  int32_t slotMenuSaving = 0;
  std::array<std::string, 10> slotLabels;  // Shift-JIS bytes

  // Pictures and screen.
  int32_t overlayVisible = 0;
  uint8_t overlayPending = 0;
  uint8_t repaintPending = 0;
  int32_t graphicMode = 0;

  // Audio, settings and persistence.
  int32_t musicTrack = 0;
  int32_t musicPollTicks = 0;
  uint8_t bgmEnabled = 0;
  uint8_t voiceEnabled = 0;
  int8_t clearCount = 0;
  std::array<char, 20> saveDir{};

  // Picture viewer.
  int32_t viewerKind = 0;
  int32_t viewerPage = 0;
  uint8_t viewerZoomed = 0;

  // The engine's pseudo-random generator.
  uint32_t randomState = 1;
};
