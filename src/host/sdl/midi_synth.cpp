#include "host/sdl/midi_synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <set>

#include "base/error.h"

namespace host::sdl {

namespace {

constexpr uint8_t kBankSelect = 0;
constexpr int kDrumChannel = 9;
constexpr int kDrumBank = 128;

struct IntSetting {
  const char* name;
  int value;
};
// Reverb and chorus stay as FluidSynth sets them: the SoundFonts'
// instruments send much of their sound through them.
constexpr std::array<IntSetting, 5> kIntSettings{{
    // Only the samples of the instruments a track selects are read, not the
    // whole SoundFont.
    {"synth.dynamic-sample-loading", 1},
    // More voices than the General MIDI modules of the day had; each costs
    // memory whether it sounds or not.
    {"synth.polyphony", 64},
    // Rendering stays on the audio thread; no helper threads.
    {"synth.cpu-cores", 1},
    // Locking the samples into memory (mlock) helps only a live performance.
    {"synth.lock-memory", 0},
    // The channels are reset by Start on the engine's thread, so that the
    // instruments a reset selects are not read on the audio thread.
    {"player.reset-synth", 0},
}};
// The player counts time in rendered samples: it advances exactly with the
// output and needs no timer thread.
constexpr const char* kTimingSource = "sample";
// FluidSynth's own level, 0.2, is far below the voices'; at this one the
// demo's tracks on TimGM6mb are about as loud as its voices and peak at three
// quarters of full scale.
constexpr double kGain = 1.2;

// While a SoundFont loads, FluidSynth's first complaint is kept here for the
// one line that says why it was not loaded.
std::string* loadFailure = nullptr;

void LogError(int, const char* message, void*) {
  if (loadFailure) {
    if (loadFailure->empty()) *loadFailure = message;
    return;
  }
  std::fprintf(stderr, "quenlow: FluidSynth: %s\n", message);
}

}  // namespace

std::vector<PresetId> PresetsPlayed(const formats::MidiSequence& sequence) {
  std::array<int, 16> bank{};
  std::array<int, 16> program{};
  std::set<PresetId> played;
  for (const formats::MidiEvent& e : sequence.events) {
    const int channel = e.status & 0x0F;
    switch (e.status & 0xF0) {
      case 0xB0:
        if (e.data1 == kBankSelect) bank[channel] = e.data2;
        break;
      case 0xC0:
        program[channel] = e.data1;
        break;
      case 0x90:
        if (e.data2 > 0)
          played.insert({channel == kDrumChannel ? kDrumBank : bank[channel], program[channel]});
        break;
    }
  }
  return {played.begin(), played.end()};
}

MidiSynth::MidiSynth(const SoundLibrary& library, int rate, const std::string& soundFont)
    : library_(library),
      rate_(rate),
      settings_(library.new_fluid_settings(), {&library}),
      synth_(nullptr, {&library}),
      player_(nullptr, {&library}) {
  if (!settings_) throw base::PlatformError("The MIDI synthesiser could not be started");
  // Its warnings (an instrument missing from the SoundFont) would be written
  // on every program change; its errors are, in a line of ours.
  for (int level : {FLUID_WARN, FLUID_INFO, FLUID_DBG})
    library_.fluid_set_log_function(level, nullptr, nullptr);
  for (int level : {FLUID_PANIC, FLUID_ERR}) library_.fluid_set_log_function(level, LogError, nullptr);
  fluid_settings_t* settings = settings_.get();
  for (const IntSetting& setting : kIntSettings)
    library_.fluid_settings_setint(settings, setting.name, setting.value);
  library_.fluid_settings_setstr(settings, "player.timing-source", kTimingSource);
  library_.fluid_settings_setnum(settings, "synth.sample-rate", rate);
  library_.fluid_settings_setnum(settings, "synth.gain", kGain);
  synth_.reset(library_.new_fluid_synth(settings));
  if (!synth_) throw base::PlatformError("The MIDI synthesiser could not be started");
  if (soundFont.empty()) {
    std::fprintf(stderr,
                 "quenlow: no General MIDI SoundFont (install timgm6mb-soundfont or give --soundfont); "
                 "the music is silent\n");
    return;
  }
  std::string failure;
  loadFailure = &failure;
  soundFont_ = library_.fluid_synth_sfload(synth_.get(), soundFont.c_str(), 1);
  loadFailure = nullptr;
  if (soundFont_ == FLUID_FAILED)
    std::fprintf(stderr, "quenlow: the SoundFont %s could not be loaded (%s); the music is silent\n",
                 soundFont.c_str(), failure.empty() ? "FluidSynth gives no reason" : failure.c_str());
}

MidiSynth::~MidiSynth() { Halt(); }

void MidiSynth::SetVolume(int percent) {
  std::lock_guard lock(mutex_);
  library_.fluid_synth_set_gain(synth_.get(), static_cast<float>(kGain * percent / 100));
}

void MidiSynth::Pin(const std::vector<PresetId>& presets) {
  if (soundFont_ == FLUID_FAILED) return;
  // The new ones first, so that an instrument both tracks play stays read.
  for (const PresetId& preset : presets)
    library_.fluid_synth_pin_preset(synth_.get(), soundFont_, preset.bank, preset.program);
  for (const PresetId& preset : pinned_)
    if (!std::binary_search(presets.begin(), presets.end(), preset))
      library_.fluid_synth_unpin_preset(synth_.get(), soundFont_, preset.bank, preset.program);
  pinned_ = presets;
}

bool MidiSynth::Start(std::span<const uint8_t> file) {
  // From here on the audio thread leaves the synthesiser alone, so the
  // samples are read (and a compressed SoundFont's decoded) without holding
  // up the sounds that play meanwhile.
  Halt();
  auto sequence = formats::ReadMidiFile(file);
  if (!sequence) return false;
  Pin(PresetsPlayed(*sequence));
  // A reset lets the notes that sound fade out; they are cut off after it.
  library_.fluid_synth_system_reset(synth_.get());
  library_.fluid_synth_all_sounds_off(synth_.get(), -1);
  // The player keeps a copy of the file.
  Owned<fluid_player_t> player(library_.new_fluid_player(synth_.get()), {&library_});
  if (!player || library_.fluid_player_add_mem(player.get(), file.data(), file.size()) != FLUID_OK ||
      library_.fluid_player_play(player.get()) != FLUID_OK)
    return false;
  std::lock_guard lock(mutex_);
  player_ = std::move(player);
  frame_ = 0;
  endFrame_ = std::llround(sequence->lengthMicros * rate_ / 1e6);
  return true;
}

void MidiSynth::Halt() {
  std::lock_guard lock(mutex_);
  player_.reset();
  paused_ = false;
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
  return player_ && (paused_ || frame_ < endFrame_);
}

bool MidiSynth::Paused() const {
  std::lock_guard lock(mutex_);
  return paused_;
}

void MidiSynth::Render(std::span<int16_t> samples) {
  std::lock_guard lock(mutex_);
  const int frames = static_cast<int>(samples.size() / 2);
  if (!player_ || paused_ || frames == 0 ||
      library_.fluid_synth_write_s16(synth_.get(), frames, samples.data(), 0, 2, samples.data(), 1, 2) !=
          FLUID_OK) {
    std::fill(samples.begin(), samples.end(), int16_t{0});
    return;
  }
  frame_ += frames;
}

}  // namespace host::sdl
