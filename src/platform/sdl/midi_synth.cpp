#include "platform/sdl/midi_synth.h"

#include <malloc.h>

#include <algorithm>
#include <array>
#include <cstdio>

#include "platform/platform_error.h"

namespace platform::sdl {

namespace {

struct IntSetting {
  const char* name;
  int value;
};
// Reverb and chorus stay on: the SoundFont's instruments send much of their
// sound through them (a track is about four times quieter without the
// chorus), and their delay lines are made in any case.
constexpr std::array<IntSetting, 4> kIntSettings{{
    // Only the samples of the instruments a track selects are read, not the
    // whole SoundFont.
    {"synth.dynamic-sample-loading", 1},
    // More voices than the General MIDI modules of the day had; each costs
    // memory whether it sounds or not.
    {"synth.polyphony", 64},
    // Rendering stays on the audio thread; no helper threads.
    {"synth.cpu-cores", 1},
    // Pinning the samples in memory helps only a live performance.
    {"synth.lock-memory", 0},
}};
// The sequencer counts time in rendered samples: it advances exactly with
// the output and needs no timer thread.
constexpr const char* kTimingSource = "sample";
// The level the mixer's own MIDI player gave FluidSynth (its default, 0.2, is
// far quieter), which the voices were balanced against.
constexpr double kGain = 1.2;

}  // namespace

MidiSynth::MidiSynth(int rate, const std::string& soundFont) : settings_(new_fluid_settings()) {
  if (!settings_) throw PlatformError("The MIDI synthesiser could not be started");
  fluid_settings_t* settings = settings_.get();
  for (const IntSetting& setting : kIntSettings) fluid_settings_setint(settings, setting.name, setting.value);
  fluid_settings_setstr(settings, "player.timing-source", kTimingSource);
  fluid_settings_setnum(settings, "synth.sample-rate", rate);
  fluid_settings_setnum(settings, "synth.gain", kGain);
  synth_.reset(new_fluid_synth(settings));
  if (!synth_) throw PlatformError("The MIDI synthesiser could not be started");
  if (soundFont.empty()) {
    std::fprintf(stderr,
                 "quenlow: no General MIDI SoundFont (install timgm6mb-soundfont or give --soundfont); "
                 "the music is silent\n");
  } else if (fluid_synth_sfload(synth_.get(), soundFont.c_str(), 1) == FLUID_FAILED) {
    std::fprintf(stderr, "quenlow: the SoundFont %s could not be loaded; the music is silent\n",
                 soundFont.c_str());
  }
  // Reading the SoundFont's tables leaves megabytes of freed scratch in the
  // heap; they go back to the system.
  malloc_trim(0);
}

MidiSynth::~MidiSynth() = default;

bool MidiSynth::Start(std::span<const uint8_t> file) {
  std::lock_guard lock(mutex_);
  player_.reset();
  paused_ = false;
  fluid_synth_all_sounds_off(synth_.get(), -1);
  // A new sequencer starts at the file's beginning and, by FluidSynth's
  // default, resets the channels first, as a freshly opened device would.
  player_.reset(new_fluid_player(synth_.get()));
  if (!player_ || fluid_player_add_mem(player_.get(), file.data(), file.size()) != FLUID_OK ||
      fluid_player_play(player_.get()) != FLUID_OK) {
    player_.reset();
    return false;
  }
  return true;
}

void MidiSynth::Halt() {
  std::lock_guard lock(mutex_);
  player_.reset();
  paused_ = false;
  fluid_synth_all_sounds_off(synth_.get(), -1);
}

void MidiSynth::Pause() {
  std::lock_guard lock(mutex_);
  if (player_) paused_ = true;
}

void MidiSynth::Resume() {
  std::lock_guard lock(mutex_);
  paused_ = false;
}

bool MidiSynth::Playing() const {
  std::lock_guard lock(mutex_);
  return player_ && (paused_ || fluid_player_get_status(player_.get()) == FLUID_PLAYER_PLAYING);
}

bool MidiSynth::Paused() const {
  std::lock_guard lock(mutex_);
  return paused_;
}

void MidiSynth::Render(std::span<int16_t> samples) {
  std::lock_guard lock(mutex_);
  int frames = static_cast<int>(samples.size() / 2);
  // After the sequencer's end the notes still ring out until the track is
  // halted or another one starts.
  if (!player_ || paused_ || frames == 0 ||
      fluid_synth_write_s16(synth_.get(), frames, samples.data(), 0, 2, samples.data(), 1, 2) != FLUID_OK)
    std::fill(samples.begin(), samples.end(), int16_t{0});
}

}  // namespace platform::sdl
