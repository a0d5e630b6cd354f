// The sound device shared by the players: SDL's audio and SDL_mixer, opened
// at the first file a player opens so that start-up stays fast, and the MIDI
// synthesiser, made when the first track is asked for; it plays into the
// mixer's one music stream, which the player that started it last holds.
#pragma once

#include <memory>
#include <string>

#include "platform/sdl/midi_synth.h"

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
  // Opens the device and makes the synthesiser if that has not been done.
  MidiSynth& Midi();
  // A mixer channel of its own for one wave player.
  int NewChannel();

  void TakeMusic(const void* holder) { musicHolder_ = holder; }
  bool HoldsMusic(const void* holder) const { return holder != nullptr && musicHolder_ == holder; }

 private:
  bool TryOpen(std::string& error);

  std::string soundFont_;
  bool open_ = false;
  std::unique_ptr<MidiSynth> midi_;
  int channels_ = 0;
  const void* musicHolder_ = nullptr;
};

// The SoundFont to use: `requested` when given, else the first installed
// General MIDI SoundFont of the system; empty when there is none. Throws
// PlatformError when a requested file cannot be read, is no SoundFont or its
// name cannot be handed to the mixer.
std::string ChooseSoundFont(const std::string& requested);

}  // namespace platform::sdl
