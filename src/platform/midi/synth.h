// The General MIDI synthesiser: sixteen channels playing the presets of a
// SoundFont on 64 voices, with the controllers a General MIDI module answers
// and a small reverb and chorus. Not thread-safe: the caller locks (Render
// runs on the audio thread, the rest on the engine's).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/midi/effects.h"
#include "platform/midi/soundfont.h"
#include "platform/midi/voice.h"

namespace platform::midi {

class Synth {
 public:
  static constexpr size_t kVoiceCount = 64;
  static constexpr int kChannelCount = 16;
  static constexpr int kDrumChannel = 9;
  static constexpr uint16_t kDrumBank = 128;

  // rate: output frames a second. font null: every note is silent.
  Synth(int rate, std::unique_ptr<SoundFont> font);

  // Reads the samples of these presets (and nothing else) and drops the
  // samples of presets no longer listed, so memory follows the track that
  // plays. A preset the font lacks falls back as a note on it would. Voices
  // playing samples that are dropped fall silent.
  void Prepare(std::span<const PresetId> presets);
  void NoteOn(int channel, int key, int velocity);  // velocity 0: note off
  void NoteOff(int channel, int key);
  void ControlChange(int channel, int controller, int value);
  void ProgramChange(int channel, int program);
  void PitchBend(int channel, int value);  // 0-16383, 8192 the centre
  // Every voice silent at once; every channel as at power-on.
  void Reset();
  // Overwrites `samples` (interleaved 16-bit stereo, frames = size / 2) with
  // the next output. Allocates nothing and reads no file.
  void Render(std::span<int16_t> samples);

 private:
  struct Channel {
    ChannelControls controls;
    int bank = 0, program = 0;
    bool sustain = false;
    int bend = 8192, bendRangeCents = 200;
    int rpnMsb = 127, rpnLsb = 127;  // the registered parameter that data entry sets; 127 none
  };
  static constexpr size_t kBlockFrames = 64;
  static constexpr size_t kLayers = 16;

  // The preset a note on this bank and program plays: the font's, or its
  // fallback; null when there is none.
  const SoundFont::Preset* PresetFor(PresetId id) const;
  Voice& VoiceToUse();
  void ResetControllers(Channel& channel);
  void ReleaseSustained(int channel);
  void SetBend(Channel& channel);
  void DataEntry(Channel& channel, int controller, int value);
  void RenderBlock(std::span<int16_t> samples);

  int rate_;
  std::unique_ptr<SoundFont> font_;
  std::array<Channel, kChannelCount> channels_{};
  std::array<Voice, kVoiceCount> voices_{};
  std::array<VoiceSetup, kLayers> setups_{};
  uint64_t notes_ = 0;  // notes begun, numbering them in order
  Effects effects_;
  std::array<float, kBlockFrames> left_{}, right_{}, reverb_{}, chorus_{};
};

}  // namespace platform::midi
