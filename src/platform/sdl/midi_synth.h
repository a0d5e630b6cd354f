// The MIDI synthesiser: FluidSynth with a General MIDI SoundFont, playing one
// Standard MIDI File at a time into the mixer's music stream. It reads only
// the samples of the instruments a track plays and renders on the audio
// thread alone, so music costs little memory and no threads of its own.
// Render runs on the audio thread, every other call on the engine's; a lock
// keeps them apart.
#pragma once

#include <fluidsynth.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>

namespace platform::sdl {

class MidiSynth {
 public:
  // `rate`: the mixer's frames a second. `soundFont` empty: every track is
  // silent. Throws PlatformError when FluidSynth cannot start.
  MidiSynth(int rate, const std::string& soundFont);
  ~MidiSynth();
  MidiSynth(const MidiSynth&) = delete;
  MidiSynth& operator=(const MidiSynth&) = delete;

  // Plays `file` from its beginning; the notes of what played before stop.
  // False when the sequencer refuses the file.
  bool Start(std::span<const uint8_t> file);
  // Stops the track and every note at once.
  void Halt();
  void Pause();
  void Resume();
  // A track was started and not halted, and the sequencer has not reached
  // its end nor given up on it; a paused track is playing.
  bool Playing() const;
  bool Paused() const;

  // Fills interleaved 16-bit stereo samples: the synthesiser's output, or
  // silence while no track plays or the track is paused.
  void Render(std::span<int16_t> samples);

 private:
  struct Deleter {
    void operator()(fluid_settings_t* settings) const { delete_fluid_settings(settings); }
    void operator()(fluid_synth_t* synth) const { delete_fluid_synth(synth); }
    void operator()(fluid_player_t* player) const { delete_fluid_player(player); }
  };

  // In this order, so that the sequencer goes before the synthesiser it
  // plays on, and that before its settings.
  std::unique_ptr<fluid_settings_t, Deleter> settings_;
  std::unique_ptr<fluid_synth_t, Deleter> synth_;
  std::unique_ptr<fluid_player_t, Deleter> player_;
  bool paused_ = false;
  mutable std::mutex mutex_;
};

}  // namespace platform::sdl
