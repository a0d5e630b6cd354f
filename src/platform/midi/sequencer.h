// The MIDI sequencer: plays one Standard MIDI File at a time on the General
// MIDI synthesiser. Time advances with the rendered output alone, so the
// music keeps in step with the sound device and needs no timer of its own.
// Render runs on the audio thread, every other call on the engine's; a lock
// keeps them apart.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>

#include "platform/midi/soundfont.h"
#include "platform/midi/synth.h"
#include "platform/midi_file.h"

namespace platform::midi {

class Sequencer {
 public:
  // `rate`: the device's frames a second. `font` null: every track is silent.
  Sequencer(int rate, std::unique_ptr<SoundFont> font);

  // Plays `file` from its beginning on freshly reset channels, with the
  // samples of the instruments it uses read beforehand; the notes of what
  // played before stop. False when the file does not parse.
  bool Start(std::span<const uint8_t> file);
  // Stops the track and every note at once.
  void Halt();
  void Pause();
  void Resume();
  // A track was started and not halted, and its end has not been reached;
  // a paused track is playing.
  bool Playing() const;
  bool Paused() const;

  // Overwrites `samples` (interleaved 16-bit stereo) with the next output:
  // the synthesiser's, or silence while no track plays or it is paused.
  // After the track's end its notes still ring out until it is halted or
  // another one starts.
  void Render(std::span<int16_t> samples);

 private:
  void Dispatch(const MidiEvent& event);
  int64_t FrameOf(const MidiEvent& event) const;

  const int rate_;
  Synth synth_;
  MidiSequence sequence_;
  size_t next_ = 0;    // the first event not yet sent to the synthesiser
  int64_t frame_ = 0;  // frames rendered since the track started
  int64_t endFrame_ = 0;
  bool started_ = false;
  bool paused_ = false;
  mutable std::mutex mutex_;
};

// The instruments a file's notes sound on: for each channel the bank and
// program in force at each note, channel 10 on the drum kits' bank.
std::vector<PresetId> PresetsPlayed(const MidiSequence& sequence);

}  // namespace platform::midi
