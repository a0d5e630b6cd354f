// The SDL2 back end: real windows, the message loop on SDL's events, the
// wall clock, and players on SDL's audio. The engine sees only Platform.
#pragma once

#include <memory>
#include <string>

#include "base/error.h"
#include "host/platform.h"

namespace host::sdl {

struct SdlOptions {
  std::string configDir;
  // The window scale; 0 for the largest integer scale at which the main
  // window fits the desktop.
  int scale = 0;
  bool fullscreen = false;
  // The SoundFont for MIDI music; empty for the system's General MIDI one.
  std::string soundFont;
};

// There is no display to open a window on.
class NoDisplay : public base::PlatformError {
 public:
  using base::PlatformError::PlatformError;
};

// Throws NoDisplay without a display, PlatformError when SDL cannot start, when the options are invalid
// (a negative scale, a SoundFont that cannot be read) or when another SDL
// platform is still alive: there is one SDL per process.
std::unique_ptr<Platform> CreateSdlPlatform(const SdlOptions& options);

// A message box for a failure before the message loop runs (a missing game
// archive); nothing when no display can be had.
void ShowStartFailure(const std::string& utf8);

}  // namespace host::sdl
