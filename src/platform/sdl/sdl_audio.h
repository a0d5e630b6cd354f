// The sound device shared by the players: SDL's audio, opened at the first
// file a player opens so that start-up stays fast, with a mixer of our own:
// one music stream, which the player that started it last holds, and a
// channel for each wave player, so music and voice play at once. The MIDI
// sequencer and its synthesiser are made when the first track is asked for.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/midi/sequencer.h"

namespace platform::sdl {

class SdlAudio {
 public:
  static constexpr int kRate = 44100;
  static constexpr int kChannels = 2;

  // `soundFont`: the SoundFont for MIDI music; empty when there is none.
  explicit SdlAudio(std::string soundFont);
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Throws PlatformError when no device opens, not even a silent one.
  void Open();
  // Opens the device and makes the sequencer if that has not been done.
  midi::Sequencer& Midi();

  void TakeMusic(const void* holder) { musicHolder_ = holder; }
  bool HoldsMusic(const void* holder) const { return holder != nullptr && musicHolder_ == holder; }

  // A mixer channel of its own for one wave player.
  int NewChannel();
  // Plays `samples` (interleaved 16-bit stereo at kRate) on `channel` from
  // their start, in place of what it played; they must stay where they are
  // until the channel is halted or plays something else.
  void PlaySound(int channel, std::span<const int16_t> samples);
  void HaltSound(int channel);
  void PauseSound(int channel);
  void ResumeSound(int channel);
  // Started and not yet at its end; a paused sound is playing.
  bool SoundPlaying(int channel) const;
  bool SoundPaused(int channel) const;

 private:
  struct Sound {
    std::span<const int16_t> left;  // what is still to play; empty: the channel is idle
    bool paused = false;
  };
  // Called by SDL on the audio thread.
  static void Mix(void* self, Uint8* stream, int bytes);
  void MixInto(std::span<int16_t> out);
  bool TryOpen(std::string& error);

  std::string soundFont_;
  SDL_AudioDeviceID device_ = 0;
  std::unique_ptr<midi::Sequencer> midi_;
  std::vector<Sound> sounds_;
  const void* musicHolder_ = nullptr;
};

// The SoundFont to use: `requested` when given, else the first installed
// General MIDI SoundFont of the system; empty when there is none. Throws
// PlatformError when a requested file cannot be read or is no SoundFont.
std::string ChooseSoundFont(const std::string& requested);

}  // namespace platform::sdl
