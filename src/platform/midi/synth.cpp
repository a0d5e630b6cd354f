/*
 * Turns MIDI channel messages into interleaved stereo 16-bit audio. Controller, program and bend
 * messages only change the state of their channel; NoteOn resolves that state to a preset and
 * starts one voice for each layer whose sample is loaded, all drawn from one shared pool. Render
 * mixes the pool block by block and hands each voice its channel's current controls, so a
 * controller change also reaches notes already sounding. Prepare has to run before the notes of a
 * preset, since it is what loads their samples.
 */
#include "platform/midi/synth.h"

#include <algorithm>
#include <cmath>

namespace platform::midi {

namespace {

// The output level: a General MIDI track plays as loud as on the usual
// SoundFont players (FluidSynth at a gain of 1.2).
constexpr float kOutputGain = 1.28f;

enum Controller {
  kBankSelect = 0,
  kModulationWheel = 1,
  kDataEntry = 6,
  kChannelVolume = 7,
  kPanController = 10,
  kExpression = 11,
  kDataEntryFine = 38,
  kSustainPedal = 64,
  kReverbDepth = 91,
  kChorusDepth = 93,
  kNrpnFine = 98,
  kNrpnCoarse = 99,
  kRpnFine = 100,
  kRpnCoarse = 101,
  kAllSoundOff = 120,
  kResetAllControllers = 121,
  kAllNotesOff = 123,
  kPolyOn = 127,
};
// Parks the parameter selection. DataEntry acts only on (0, 0), so with 127 in both halves it
// ignores data entry.
constexpr int kNoParameter = 127;

bool InRange(int value, int lo, int hi) { return value >= lo && value <= hi; }

}  // namespace

// effects_ takes the clamped rate_, not the argument, so rate_ must be declared before it in the
// class. The font may be null: notes are then silent.
Synth::Synth(int rate, std::unique_ptr<SoundFont> font)
    : rate_(std::max(rate, 1)), font_(std::move(font)), effects_(rate_) {}

const SoundFont::Preset* Synth::PresetFor(PresetId id) const {
  if (!font_) return nullptr;
  const SoundFont::Preset* preset = font_->Find(id);
  // A drum kit the font lacks plays the standard kit; a melodic variation,
  // the instrument of bank 0.
  if (!preset) preset = font_->Find(id.bank == kDrumBank ? PresetId{kDrumBank, 0} : PresetId{0, id.program});
  if (!preset) preset = font_->FirstOfBank(0);
  return preset;
}

// The list replaces the previous one: samples it doesn't reach are dropped. Ids go through
// PresetFor just as in NoteOn, so what gets loaded is the fallback that will actually play.
void Synth::Prepare(std::span<const PresetId> presets) {
  if (!font_) return;
  std::vector<bool> wanted(font_->SampleCount());
  for (PresetId id : presets)
    if (const SoundFont::Preset* preset = PresetFor(id)) font_->MarkSamples(*preset, wanted);
  font_->KeepSamples(wanted);
  // Voices were given views of sample data that KeepSamples may just have dropped, so they must
  // stop before the next render.
  for (Voice& voice : voices_)
    if (voice.Sounding() && !wanted[voice.Sample()]) voice.Silence();
}

// May return a voice that is still sounding, which the caller then takes over. Held and
// pedal-sustained voices are taken only when no voice is free or released.
Voice& Synth::VoiceToUse() {
  auto free = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.Sounding(); });
  if (free != voices_.end()) return *free;
  // The quietest of the released voices, the oldest of equals; with none
  // released, the oldest voice.
  Voice* chosen = nullptr;
  for (Voice& v : voices_) {
    if (v.CurrentState() != Voice::kReleased) continue;
    if (!chosen || v.Loudness() < chosen->Loudness() ||
        (v.Loudness() == chosen->Loudness() && v.Serial() < chosen->Serial()))
      chosen = &v;
  }
  if (chosen) return *chosen;
  return *std::min_element(voices_.begin(), voices_.end(),
                           [](const Voice& a, const Voice& b) { return a.Serial() < b.Serial(); });
}

void Synth::NoteOn(int channel, int key, int velocity) {
  if (!InRange(channel, 0, kChannelCount - 1) || !InRange(key, 0, 127) || !InRange(velocity, 0, 127)) return;
  if (velocity == 0) return NoteOff(channel, key);
  const Channel& ch = channels_[channel];
  // The drum channel ignores bank select; its program picks the kit.
  const PresetId id = channel == kDrumChannel
                          ? PresetId{kDrumBank, static_cast<uint8_t>(ch.program)}
                          : PresetId{static_cast<uint16_t>(ch.bank), static_cast<uint8_t>(ch.program)};
  const SoundFont::Preset* preset = PresetFor(id);
  if (!preset) return;
  // The same key struck again ends its last note.
  for (Voice& v : voices_)
    if (v.Sounding() && v.CurrentState() != Voice::kReleased && v.Channel() == channel && v.Key() == key)
      v.Release();
  // All layers of a note share this serial. It keeps the exclusive class check below from cutting
  // the note's own layers, and gives VoiceToUse the age of a voice.
  const uint64_t note = ++notes_;
  const size_t layers = font_->VoicesOf(*preset, key, velocity, setups_);
  for (size_t i = 0; i < layers; ++i) {
    const VoiceSetup& setup = setups_[i];
    const std::span<const int16_t> data = font_->SampleData(setup.sample);
    if (data.empty()) continue;  // a preset not prepared is silent
    // Class 0 means none. Otherwise the new note cuts earlier ones of its class on the channel,
    // even those already released, as a closed hi-hat stops an open one.
    if (int exclusive = setup.generators[kExclusiveClass]) {
      for (Voice& v : voices_)
        if (v.Sounding() && v.Channel() == channel && v.ExclusiveClass() == exclusive && v.Serial() != note)
          v.Cut();
    }
    VoiceToUse().Begin({&setup, &font_->Header(setup.sample), data, channel, key, velocity, note, rate_});
  }
}

// Only voices in the kOn state respond, so a repeated note-off doesn't disturb voices already
// sustained or released.
void Synth::NoteOff(int channel, int key) {
  if (!InRange(channel, 0, kChannelCount - 1) || !InRange(key, 0, 127)) return;
  const bool held = channels_[channel].sustain;
  for (Voice& v : voices_) {
    if (v.CurrentState() != Voice::kOn || v.Channel() != channel || v.Key() != key) continue;
    if (held)
      v.Sustain();
    else
      v.Release();
  }
}

void Synth::ReleaseSustained(int channel) {
  for (Voice& v : voices_)
    if (v.CurrentState() == Voice::kSustained && v.Channel() == channel) v.Release();
}

// Must follow every change of bend or bendRangeCents. 8192 is the centre: with a range of 200
// cents, a bend of 12288 gives 4096 / 8192 * 200 = 100 cents.
void Synth::SetBend(Channel& ch) { ch.controls.bendCents = (ch.bend - 8192) / 8192.0 * ch.bendRangeCents; }

void Synth::DataEntry(Channel& ch, int controller, int value) {
  // Of the registered parameters only the pitch bend range (0, 0) is kept.
  if (ch.rpnMsb != 0 || ch.rpnLsb != 0) return;
  // Each controller replaces its own part and keeps the other: from 200 cents, a coarse 12 gives
  // 1200, then a fine 50 gives 1250. Capping the fine part at 99 stops it from spilling into the
  // semitones.
  const int semitones = ch.bendRangeCents / 100, cents = ch.bendRangeCents % 100;
  ch.bendRangeCents = controller == kDataEntry ? value * 100 + cents : semitones * 100 + std::min(value, 99);
  SetBend(ch);
}

// Volume, pan, effect depths, bank, program and bend range keep their values. Clearing the pedal
// here releases nothing, so the caller follows with ReleaseSustained.
void Synth::ResetControllers(Channel& ch) {
  ch.controls.modWheel = 0;
  ch.controls.expression = 127;
  ch.sustain = false;
  ch.bend = 8192;
  ch.rpnMsb = ch.rpnLsb = kNoParameter;
  SetBend(ch);
}

void Synth::ControlChange(int channel, int controller, int value) {
  if (!InRange(channel, 0, kChannelCount - 1) || !InRange(controller, 0, 127) || !InRange(value, 0, 127))
    return;
  Channel& ch = channels_[channel];
  switch (controller) {
    case kBankSelect:
      ch.bank = value;
      break;
    case kModulationWheel:
      ch.controls.modWheel = value;
      break;
    case kDataEntry:
    case kDataEntryFine:
      DataEntry(ch, controller, value);
      break;
    case kChannelVolume:
      ch.controls.volume = value;
      break;
    case kPanController:
      ch.controls.pan = value;
      break;
    case kExpression:
      ch.controls.expression = value;
      break;
    case kSustainPedal:
      ch.sustain = value >= 64;
      if (!ch.sustain) ReleaseSustained(channel);
      break;
    case kReverbDepth:
      ch.controls.reverb = value;
      break;
    case kChorusDepth:
      ch.controls.chorus = value;
      break;
    case kNrpnFine:
    case kNrpnCoarse:
      // Deselects the registered parameter, so that data entry meant for an NRPN can't alter the
      // bend range.
      ch.rpnMsb = ch.rpnLsb = kNoParameter;
      break;
    case kRpnFine:
      ch.rpnLsb = value;
      break;
    case kRpnCoarse:
      ch.rpnMsb = value;
      break;
    case kAllSoundOff:
      for (Voice& v : voices_)
        if (v.Channel() == channel) v.Silence();
      break;
    case kResetAllControllers:
      ResetControllers(ch);
      ReleaseSustained(channel);
      break;
    default:
      // All notes off, and the mode messages that imply it.
      if (controller >= kAllNotesOff && controller <= kPolyOn) {
        // Going through NoteOff respects the pedal: while it is down, the notes become sustained
        // instead of released.
        for (Voice& v : voices_)
          if (v.Channel() == channel && v.CurrentState() == Voice::kOn) NoteOff(channel, v.Key());
      }
  }
}

// Affects later notes only; sounding voices keep the generators they began with.
void Synth::ProgramChange(int channel, int program) {
  if (!InRange(channel, 0, kChannelCount - 1) || !InRange(program, 0, 127)) return;
  channels_[channel].program = program;
}

void Synth::PitchBend(int channel, int value) {
  if (!InRange(channel, 0, kChannelCount - 1) || !InRange(value, 0, 16383)) return;
  channels_[channel].bend = value;
  SetBend(channels_[channel]);
}

void Synth::Reset() {
  for (Voice& v : voices_) v.Silence();
  channels_.fill(Channel{});
  effects_.Clear();
}

// Takes at most kBlockFrames frames, which Render ensures by splitting longer requests.
void Synth::RenderBlock(std::span<int16_t> samples) {
  const size_t frames = samples.size() / 2;
  // Cleared first because the voices are mixed together in these buses.
  for (auto* bus : {&left_, &right_, &reverb_, &chorus_}) std::fill_n(bus->begin(), frames, 0.0f);
  const MixBuses buses{std::span(left_).first(frames), std::span(right_).first(frames),
                       std::span(reverb_).first(frames), std::span(chorus_).first(frames)};
  for (Voice& v : voices_) v.Render(channels_[v.Channel()].controls, buses, frames);
  // Runs after the voice loop, when the reverb and chorus sends hold the contribution of every
  // voice.
  effects_.Process(buses.reverb, buses.chorus, buses.left, buses.right);
  // Loud passages saturate rather than wrap.
  auto toSample = [](float x) {
    // Clamping has to precede the narrowing cast. 0.5 becomes 20972, while 0.9 would reach about
    // 37749 and is held at 32767.
    return static_cast<int16_t>(std::lrint(std::clamp(x * kOutputGain * 32768.0f, -32768.0f, 32767.0f)));
  };
  for (size_t f = 0; f < frames; ++f) {
    samples[2 * f] = toSample(left_[f]);
    samples[2 * f + 1] = toSample(right_[f]);
  }
}

void Synth::Render(std::span<int16_t> samples) {
  while (samples.size() >= 2) {
    // Counts whole frames, so take is even and left and right stay paired across blocks.
    const size_t take = std::min(samples.size() / 2, kBlockFrames) * 2;
    RenderBlock(samples.first(take));
    samples = samples.subspan(take);
  }
  // An odd sample left over has no frame.
  std::fill(samples.begin(), samples.end(), int16_t{0});
}

}  // namespace platform::midi
