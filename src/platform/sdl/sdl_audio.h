// The sound device shared by the players: SDL's audio and SDL_mixer, opened
// at the first file a player opens so that start-up stays fast, and the MIDI
// synthesiser (FluidSynth with a General MIDI SoundFont), readied when the
// first track is asked for. SDL_mixer has one music stream; the player that
// started it last holds it.
#pragma once

#include <string>

namespace platform::sdl {

class SdlAudio {
 public:
  static constexpr int kRate = 44100;
  static constexpr int kChannels = 2;

  // `soundFont`: the SoundFont for MIDI music; empty for the system's General
  // MIDI SoundFont.
  explicit SdlAudio(std::string soundFont);
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Throws PlatformError when no device opens, not even a silent one.
  void Open();
  void OpenMidi();
  // A mixer channel of its own for one wave player.
  int NewChannel();

  void TakeMusic(const void* holder) { musicHolder_ = holder; }
  bool HoldsMusic(const void* holder) const { return holder != nullptr && musicHolder_ == holder; }

 private:
  bool TryOpen(std::string& error);

  std::string soundFont_;
  bool open_ = false, midi_ = false;
  int channels_ = 0;
  const void* musicHolder_ = nullptr;
};

// The SoundFont to use: `requested` when given, else the first installed
// General MIDI SoundFont of the system; empty when there is none. Throws
// PlatformError when a requested file cannot be read, is no SoundFont or its
// name cannot be handed to the mixer.
std::string ChooseSoundFont(const std::string& requested);

}  // namespace platform::sdl
