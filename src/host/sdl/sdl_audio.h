// The sound device shared by the players: SDL_mixer, opened at the first
// file a player opens so that start-up stays fast. Each wave player has a
// mixer channel of its own, so music and voice play at once; the MIDI
// synthesiser, made when the first track is asked for, plays into the
// mixer's one music stream, which the player that started it last holds.
#pragma once

#include <memory>
#include <string>

#include "host/sdl/midi_synth.h"
#include "host/sdl/sound_library.h"

namespace host::sdl {

class SdlAudio {
 public:
  static constexpr int kRate = 44100;
  static constexpr int kChannels = 2;

  // `soundFont`: the SoundFont for MIDI music; empty when there is none.
  explicit SdlAudio(std::string soundFont);
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Opens the sound libraries and the device. Without a device the game
  // plays on silently; throws PlatformError when not even a silent one opens
  // or the libraries are missing.
  void Open();
  // The libraries' functions; Open must have succeeded.
  const SoundLibrary& Library() const { return *library_; }
  // Opens the device and makes the synthesiser if that has not been done.
  MidiSynth& Midi();
  // A mixer channel of its own for one wave player.
  int NewChannel();

  void TakeMusic(const void* holder) { musicHolder_ = holder; }
  bool HoldsMusic(const void* holder) const { return holder != nullptr && musicHolder_ == holder; }

 private:
  bool TryOpen(const SoundLibrary& library, std::string& error);

  std::string soundFont_;
  const SoundLibrary* library_ = nullptr;  // set while the device is open
  std::unique_ptr<MidiSynth> midi_;
  int channels_ = 0;
  const void* musicHolder_ = nullptr;
};

// The SoundFont to use: `requested` when given, else the first installed
// General MIDI SoundFont of the system; empty when there is none. Throws
// PlatformError when a requested file cannot be read or is no SoundFont.
std::string ChooseSoundFont(const std::string& requested);

}  // namespace host::sdl
