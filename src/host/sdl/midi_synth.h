// The MIDI synthesiser: FluidSynth with a General MIDI SoundFont, playing one
// Standard MIDI File at a time with FluidSynth's own MIDI player into the
// mixer's music stream. The player's clock is the rendered output, so the
// track's end comes at the file's own length in that output and a pause does
// not count towards it. Render runs on the audio thread, every other call on
// the engine's; a lock keeps them apart.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "formats/midi_file.h"
#include "host/sdl/sound_library.h"

namespace host::sdl {

// An instrument of the SoundFont: drum kits are bank 128.
struct PresetId {
  int bank = 0;
  int program = 0;
  auto operator<=>(const PresetId&) const = default;
};

class MidiSynth {
 public:
  // `rate`: the mixer's frames a second. `soundFont` empty, or one that
  // FluidSynth cannot load: every track is silent (and keeps its length).
  // Throws PlatformError when FluidSynth cannot start.
  MidiSynth(const SoundLibrary& library, int rate, const std::string& soundFont);
  ~MidiSynth();
  MidiSynth(const MidiSynth&) = delete;
  MidiSynth& operator=(const MidiSynth&) = delete;

  // Plays `file` from its beginning on freshly reset channels, with the
  // samples of the instruments it plays read beforehand; the notes of what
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
  // The loudness of the output, 0 to 100 percent of the synthesiser's gain.
  void SetVolume(int percent);

  // Overwrites `samples` (interleaved 16-bit stereo) with the next output:
  // the synthesiser's, or silence while no track plays or it is paused.
  // After the track's end its notes still ring out until it is halted or
  // another one starts.
  void Render(std::span<int16_t> samples);

 private:
  struct Deleter {
    const SoundLibrary* library;
    void operator()(fluid_settings_t* settings) const { library->delete_fluid_settings(settings); }
    void operator()(fluid_synth_t* synth) const { library->delete_fluid_synth(synth); }
    void operator()(fluid_player_t* player) const { library->delete_fluid_player(player); }
  };
  template <class T>
  using Owned = std::unique_ptr<T, Deleter>;

  // Keeps the samples of `presets` loaded, and those of the last track's
  // other instruments no longer.
  void Pin(const std::vector<PresetId>& presets);

  const SoundLibrary& library_;
  const int rate_;
  // In this order, so that the player goes before the synthesiser it plays
  // on, and that before its settings.
  Owned<fluid_settings_t> settings_;
  Owned<fluid_synth_t> synth_;
  Owned<fluid_player_t> player_;
  int soundFont_ = FLUID_FAILED;
  std::vector<PresetId> pinned_;
  int64_t frame_ = 0;  // frames rendered since the track started
  int64_t endFrame_ = 0;
  bool paused_ = false;
  mutable std::mutex mutex_;
};

// The instruments a file's notes sound on: for each channel the bank and
// program in force at each note, channel 10 on the drum kits' bank.
std::vector<PresetId> PresetsPlayed(const formats::MidiSequence& sequence);

}  // namespace host::sdl
