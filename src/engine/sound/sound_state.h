// The sound subsystem's part of the engine state.
#pragma once

#include <cstdint>

namespace engine::sound {

struct SoundState {
  int32_t musicTrack = 0;      // the MIDI track now loaded; 0 none
  int32_t musicPollTicks = 0;  // ticks to the next check for finished music
  uint8_t bgmEnabled = 0;
  uint8_t voiceEnabled = 0;
};

}  // namespace engine::sound
