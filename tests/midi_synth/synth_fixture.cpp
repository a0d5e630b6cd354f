/*
 * Builds small fonts, passes them through the writer and the real reader into a synthesiser, and
 * measures the interleaved stereo it renders. MakePreparedSynth adds the Prepare step that notes
 * need in order to sound. The measures take frame numbers and pick a side by its offset within the
 * frame.
 */
#include "synth_fixture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/midi/soundfont.h"

namespace synthtest {

using platform::midi::kInstrument;
using platform::midi::kOverridingRootKey;
using platform::midi::kSampleId;
using platform::midi::kSampleModes;

// Twenty periods with the last ten looped: 2000 points and a loop of [1000, 2000) by default. Both
// loop points fall on whole periods, so the wave joins without a step.
TestSample LoopedSine(int period, uint8_t root) {
  TestSample s;
  s.points = Sine(period, 20);
  s.loopStart = static_cast<uint32_t>(period * 10);
  s.loopEnd = static_cast<uint32_t>(period * 20);
  s.root = root;
  return s;
}

TestZone SampleZone(uint16_t sample, std::vector<GenAmount> gens) {
  // Looped unless the zone says otherwise: a later sampleModes wins.
  gens.insert(gens.begin(), Gen(kSampleModes, 1));
  // The sample must come last, as it closes the zone's generator list.
  gens.push_back(Gen(kSampleId, sample));
  return gens;
}

TestZone InstrumentZone(uint16_t instrument, std::vector<GenAmount> gens) {
  gens.push_back(Gen(kInstrument, instrument));
  return gens;
}

TestFont OneSineFont(std::vector<GenAmount> gens) {
  TestFont font;
  font.samples = {LoopedSine()};
  font.instruments = {{{SampleZone(0, std::move(gens))}}};
  font.presets = {{0, 0, {InstrumentZone(0)}}};
  return font;
}

// Nothing is prepared here, so a test can choose the presets itself.
std::unique_ptr<platform::midi::Synth> MakeSynth(const TestFont& font) {
  return std::make_unique<platform::midi::Synth>(
      kRate, platform::midi::ReadSoundFont(WriteSoundFont(font), "test.sf2"));
}

std::unique_ptr<platform::midi::Synth> MakePreparedSynth(const TestFont& font) {
  auto synth = MakeSynth(font);
  std::vector<platform::midi::PresetId> all;
  for (const TestPreset& p : font.presets) all.push_back({p.bank, static_cast<uint8_t>(p.program)});
  synth->Prepare(all);
  return synth;
}

std::vector<int16_t> Render(platform::midi::Synth& synth, int frames) {
  // Two values a frame. Successive calls continue the same sound.
  std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
  synth.Render(out);
  return out;
}

int Frames(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }

double Rms(const std::vector<int16_t>& out, Side side, int from, int to) {
  double sum = 0;
  // Frame f's value for a side is at 2f + side. An empty range gives 0 rather than a division by
  // zero.
  for (int f = from; f < to; ++f) sum += double(out[2 * f + side]) * out[2 * f + side];
  return to > from ? std::sqrt(sum / (to - from)) : 0;
}

double Rms(const std::vector<int16_t>& out, Side side) {
  return Rms(out, side, 0, static_cast<int>(out.size() / 2));
}

double Frequency(const std::vector<int16_t>& out, Side side, int from, int to) {
  int first = -1, last = -1, crossings = 0;
  for (int f = from + 1; f < to; ++f) {
    if (out[2 * (f - 1) + side] < 0 && out[2 * f + side] >= 0) {
      if (first < 0) first = f;
      last = f;
      ++crossings;
    }
  }
  // Timed between the first and last crossing, so partial periods at the edges don't count: 11
  // crossings across 1000 frames are 10 periods, or 441 Hz.
  return crossings > 1 ? (crossings - 1) * double(kRate) / (last - first) : 0;
}

int SoundEnd(const std::vector<int16_t>& out, int threshold) {
  if (threshold < 0) {
    int peak = 0;
    for (int16_t v : out) peak = std::max(peak, std::abs(int{v}));
    // A peak of 20000 gives 20; below 1000 the division gives 0, so any nonzero value counts as
    // sound.
    threshold = peak / 1000;
  }
  for (size_t i = out.size(); i > 0; --i)
    if (std::abs(out[i - 1]) > threshold) return static_cast<int>((i - 1) / 2 + 1);
  return 0;
}

double Decibels(double ratio) { return 20 * std::log10(ratio); }

}  // namespace synthtest
