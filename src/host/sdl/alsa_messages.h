// ALSA's own error lines on standard error, held back while the sound device
// is opened: when it cannot be, the player's one line says so instead.
#pragma once

namespace host::sdl {

class AlsaMessagesHeld {
 public:
  AlsaMessagesHeld();
  ~AlsaMessagesHeld();
  AlsaMessagesHeld(const AlsaMessagesHeld&) = delete;
  AlsaMessagesHeld& operator=(const AlsaMessagesHeld&) = delete;
};

}  // namespace host::sdl
