// SDL_mixer and FluidSynth, opened at the first sound instead of linked in:
// the two and the libraries they bring (PulseAudio, JACK, libsndfile, GLib
// and some fifty more) would cost every start 3 MiB of memory before the
// title picture is up, and a game that never plays a sound nothing.
#pragma once

#include <SDL_mixer.h>
#include <fluidsynth.h>

namespace host::sdl {

// The functions the sound device and the synthesiser call, each listed once.
// clang-format off
#define QUENLOW_MIXER_FUNCTIONS(X)                                                   \
  X(Mix_OpenAudioDevice) X(Mix_CloseAudio) X(Mix_AllocateChannels) X(Mix_HookMusic) \
  X(Mix_LoadWAV_RW) X(Mix_FreeChunk) X(Mix_PlayChannelTimed) X(Mix_HaltChannel)  \
  X(Mix_Pause) X(Mix_Resume) X(Mix_Playing) X(Mix_Paused) X(Mix_Volume)
#define QUENLOW_FLUIDSYNTH_FUNCTIONS(X)                                                  \
  X(fluid_set_log_function) X(new_fluid_settings) X(delete_fluid_settings)              \
  X(fluid_settings_setint) X(fluid_settings_setnum) X(fluid_settings_setstr)            \
  X(new_fluid_synth) X(delete_fluid_synth) X(fluid_synth_sfload)                        \
  X(fluid_synth_pin_preset) X(fluid_synth_unpin_preset) X(fluid_synth_system_reset)     \
  X(fluid_synth_all_sounds_off) X(fluid_synth_write_s16)                                \
  X(new_fluid_player) X(delete_fluid_player) X(fluid_player_add_mem) X(fluid_player_play)    \
  X(fluid_synth_set_gain)
// clang-format on

struct SoundLibrary {
#define QUENLOW_SOUND_FUNCTION(name) decltype(&::name) name = nullptr;
  QUENLOW_MIXER_FUNCTIONS(QUENLOW_SOUND_FUNCTION)
  QUENLOW_FLUIDSYNTH_FUNCTIONS(QUENLOW_SOUND_FUNCTION)
#undef QUENLOW_SOUND_FUNCTION
};

// Opens both libraries at the first call; they stay for the rest of the
// program. Throws PlatformError when one cannot be opened or lacks a
// function.
const SoundLibrary& OpenSoundLibrary();

}  // namespace host::sdl
