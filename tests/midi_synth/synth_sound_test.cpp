// What a note sounds like: its pitch under the tuning generators, the pitch
// wheel and the modulators, its level under the controllers and the
// velocity, its side under the pan.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "synth_fixture.h"

namespace {

using namespace platform::midi;
using namespace synthtest;

// One row of the pitch table. The hooks run at different times: tweak edits the font before a
// synth is made from it, while before sends its controllers to the finished synth just ahead of
// the note.
struct PitchCase {
  const char* name;
  std::vector<GenAmount> gens;  // on the instrument zone
  int key;
  double hertz;
  std::function<void(Synth&)> before = nullptr;  // controllers sent before the note
  std::function<void(TestFont&)> tweak = nullptr;
};

// Sets the range of the pitch wheel through registered parameter 0. Controllers 101 and 100 have
// to select the parameter first, because the data entry that follows, 6 for semitones and 38 for
// cents, goes to whatever is selected.
void Rpn(Synth& synth, int semitones) {
  synth.ControlChange(0, 101, 0);
  synth.ControlChange(0, 100, 0);
  synth.ControlChange(0, 6, semitones);
  synth.ControlChange(0, 38, 0);
}

// Expected pitches follow from 1200 cents to the octave. With a scale tuning of 50 cents a key,
// twelve keys make 600 cents, which is a factor of sqrt(2). Lowering the root key by 12 makes the
// same key sound an octave higher, and Keynum replaces the played key 40 altogether. The highest
// wheel value, 16383, lies 8191 steps above the centre 8192, so it falls just short of two
// semitones.
const PitchCase kPitches[] = {
    {"RootKey", {}, kRootKey, kRootHz},
    {"OctaveUp", {}, kRootKey + 12, 2 * kRootHz},
    {"OctaveDown", {}, kRootKey - 12, kRootHz / 2},
    {"CoarseTune", {Gen(kCoarseTune, 12)}, kRootKey, 2 * kRootHz},
    {"FineTune", {Gen(kFineTune, 50)}, kRootKey, kRootHz* std::exp2(50 / 1200.0)},
    {"ScaleTuning", {Gen(kScaleTuning, 50)}, kRootKey + 12, kRootHz* std::sqrt(2.0)},
    {"OverridingRootKey", {Gen(kOverridingRootKey, kRootKey - 12)}, kRootKey, 2 * kRootHz},
    {"Keynum", {Gen(kKeynum, kRootKey + 12)}, 40, 2 * kRootHz},
    {"SampleRate", {}, kRootKey, kRootHz / 2, nullptr, [](TestFont& f) { f.samples[0].rate = 22050; }},
    {"PitchCorrection",
     {},
     kRootKey,
     kRootHz* std::exp2(1 / 12.0),
     nullptr,
     [](TestFont& f) { f.samples[0].correction = 100; }},
    {"PitchBendUpTwoSemitones",
     {},
     kRootKey,
     kRootHz* std::exp2(2 / 12.0 * 8191 / 8192),
     [](Synth& s) { s.PitchBend(0, 16383); }},
    {"PitchBendCentre", {}, kRootKey, kRootHz, [](Synth& s) { s.PitchBend(0, 8192); }},
    {"PitchBendRangeByRpn",
     {},
     kRootKey,
     kRootHz / 2,
     [](Synth& s) {
       // The range has to be set before the note starts. A wheel at 0 is a full range down, here
       // 12 semitones, hence half the frequency.
       Rpn(s, 12);
       s.PitchBend(0, 0);
     }},
    {"DataEntryWithoutRpnIgnored",
     {},
     kRootKey,
     kRootHz* std::exp2(-2 / 12.0),
     [](Synth& s) {
       // No parameter has been selected, so this value must go nowhere. Were it taken as a range,
       // the wheel would drop the note by an octave instead of the default two semitones.
       s.ControlChange(0, 6, 12);
       s.PitchBend(0, 0);
     }},
    // The envelope stays at full after its attack (sustain 0 cB).
    {"ModulationEnvelopeToPitch", {Gen(kModEnvToPitch, 1200)}, kRootKey, 2 * kRootHz},
    // A compressed sample (SF3) plays as its points would.
    {"CompressedRootKey",
     {},
     kRootKey,
     kRootHz,
     nullptr,
     [](TestFont& f) { f.samples[0].compressed = true; }},
    {"CompressedOctaveUp",
     {},
     kRootKey + 12,
     2 * kRootHz,
     nullptr,
     [](TestFont& f) { f.samples[0].compressed = true; }},
    {"CompressedSampleRate",
     {},
     kRootKey,
     kRootHz / 2,
     nullptr,
     [](TestFont& f) {
       f.samples[0].compressed = true;
       f.samples[0].rate = 22050;
     }},
};

class NotePitch : public testing::TestWithParam<PitchCase> {};

// The tolerance of 0.3 % is about 5 cents: enough to tell a fine tuning of 50 cents from none, but
// too wide to see the missing 1/8192 of the wheel. The first 0.1 s is rendered but not measured.
TEST_P(NotePitch, SoundsAtItsFrequency) {
  TestFont font = OneSineFont(GetParam().gens);
  if (GetParam().tweak) GetParam().tweak(font);
  auto synth = MakePreparedSynth(font);
  if (GetParam().before) GetParam().before(*synth);
  synth->NoteOn(0, GetParam().key, 100);
  const auto out = Render(*synth, Frames(0.5));
  EXPECT_NEAR(Frequency(out, kLeft, Frames(0.1), Frames(0.5)), GetParam().hertz, GetParam().hertz * 0.003);
}

// The row names become part of the test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, NotePitch, testing::ValuesIn(kPitches),
                         [](const auto& info) { return std::string(info.param.name); });

// Measures the pitch in short windows and compares the highest with the lowest. A plain TEST can
// use this suite name because the parameterised tests are registered under Cases/NotePitch.
TEST(NotePitch, ModulationWheelAddsVibrato) {
  auto spread = [](int wheel) {
    auto synth = MakePreparedSynth(OneSineFont());
    synth->ControlChange(0, 1, wheel);
    synth->NoteOn(0, kRootKey, 100);
    const auto out = Render(*synth, Frames(0.6));
    double lo = 1e9, hi = 0;
    // Each window of 20 ms holds about nine periods of the tone, and the last one ends near 0.56
    // s, inside the 0.6 s rendered.
    for (double t = 0.1; t < 0.55; t += 0.02) {
      const double f = Frequency(out, kLeft, Frames(t), Frames(t + 0.02));
      lo = std::min(lo, f), hi = std::max(hi, f);
    }
    return hi - lo;
  };
  EXPECT_LT(spread(0), 2.0);
  // 50 cents at full: about +-12 Hz around 441.
  EXPECT_GT(spread(127), 12.0);
  // From 50 cents below to 50 above 441 Hz is about 25.5 Hz, so twice the intended depth would
  // break this limit.
  EXPECT_LT(spread(127), 30.0);
}

struct LevelCase {
  const char* name;
  std::vector<GenAmount> gens;
  std::vector<std::pair<int, int>> controllers;
  int velocity;
  double decibels;  // against the same note at full volume, expression and velocity
  double tolerance = 0.3;
};

// A value of 64 gives 40 * log10(64 / 127), about -11.9 dB. Volume and expression add up in
// decibels, hence the factor 80 when both are 90. An initial attenuation of 200 centibels is
// expected to cost 8 dB, not the nominal 20.
const LevelCase kLevels[] = {
    // The concave curves: the level falls with the square of the value.
    {"ChannelVolume", {}, {{7, 64}}, 127, 40 * std::log10(64 / 127.0)},
    {"Expression", {}, {{11, 64}}, 127, 40 * std::log10(64 / 127.0)},
    {"Velocity", {}, {}, 64, 40 * std::log10(64 / 127.0)},
    {"VolumeAndExpression", {}, {{7, 90}, {11, 90}}, 127, 80 * std::log10(90 / 127.0)},
    {"InitialAttenuation", {Gen(kInitialAttenuation, 200)}, {}, 127, -8.0},
    // A low-pass at 82 Hz takes a 441 Hz tone down by about 29 dB.
    {"LowPassFilter", {Gen(kInitialFilterFc, 4000)}, {}, 127, -29.2, 1.5},
    // 12 dB of resonance (9 above the filter's own 3) right at the tone, less
    // the 4.5 dB the filter gives up so that a resonant note is not louder;
    // at half volume, below full scale.
    {"ResonanceAtThePitch",
     {Gen(kInitialFilterFc, 6904), Gen(kInitialFilterQ, 120)},
     {{7, 64}},
     127,
     4.5 + 40 * std::log10(64 / 127.0),
     0.5},
};

class NoteLevel : public testing::TestWithParam<LevelCase> {};

// Plays the root key and returns the RMS of the left side from 0.2 s on, once the start of the
// note is over.
double SteadyLevel(const TestFont& font, const std::vector<std::pair<int, int>>& controllers, int velocity) {
  auto synth = MakePreparedSynth(font);
  // The volume at power-on is below full, so it is raised first. A row's own controller 7 comes
  // later and replaces this value.
  synth->ControlChange(0, 7, 127);
  for (auto [controller, value] : controllers) synth->ControlChange(0, controller, value);
  synth->NoteOn(0, kRootKey, velocity);
  return Rms(Render(*synth, Frames(0.5)), kLeft, Frames(0.2), Frames(0.5));
}

// Comparing with a reference note cancels the amplitude of the sample, so that only the change in
// level counts.
TEST_P(NoteLevel, IsQuieterByItsCurve) {
  const double full = SteadyLevel(OneSineFont(), {}, 127);
  const double level = SteadyLevel(OneSineFont(GetParam().gens), GetParam().controllers, GetParam().velocity);
  EXPECT_NEAR(Decibels(level / full), GetParam().decibels, GetParam().tolerance);
}

INSTANTIATE_TEST_SUITE_P(Cases, NoteLevel, testing::ValuesIn(kLevels),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NoteLevel, VolumeZeroIsSilentAndTheDefaultIsNotFull) {
  EXPECT_LT(SteadyLevel(OneSineFont(), {{7, 0}}, 127), 1.0);
  // This synth gets no volume message, which SteadyLevel would send. The result, about -4.1 dB,
  // shows a volume of 100 at power-on.
  auto synth = MakePreparedSynth(OneSineFont());
  synth->NoteOn(0, kRootKey, 127);
  const double atPowerOn = Rms(Render(*synth, Frames(0.5)), kLeft, Frames(0.2), Frames(0.5));
  EXPECT_NEAR(Decibels(atPowerOn / SteadyLevel(OneSineFont(), {}, 127)), 40 * std::log10(100 / 127.0), 0.3);
}

struct PanCase {
  const char* name;
  std::vector<GenAmount> gens;
  int controller;  // the value of controller 10
  Side loud;
};

// The zone cases keep the controller at its centre, 64, so that the generator alone moves the
// note; 500 either way is fully to one side.
const PanCase kPans[] = {
    {"ControllerLeft", {}, 0, kLeft},
    {"ControllerRight", {}, 127, kRight},
    {"ZoneLeft", {Gen(kPan, -500)}, 64, kLeft},
    {"ZoneRight", {Gen(kPan, 500)}, 64, kRight},
};

class NotePan : public testing::TestWithParam<PanCase> {};

TEST_P(NotePan, SendsTheNoteToOneSide) {
  auto synth = MakePreparedSynth(OneSineFont(GetParam().gens));
  synth->ControlChange(0, 10, GetParam().controller);
  synth->NoteOn(0, kRootKey, 100);
  const auto out = Render(*synth, Frames(0.3));
  const Side quiet = GetParam().loud == kLeft ? kRight : kLeft;
  // An absolute floor, since the ratio below means little if both sides are nearly silent. A
  // factor of 50 is about 34 dB.
  EXPECT_GT(Rms(out, GetParam().loud), 5000);
  EXPECT_LT(Rms(out, quiet), Rms(out, GetParam().loud) / 50);
}

INSTANTIATE_TEST_SUITE_P(Cases, NotePan, testing::ValuesIn(kPans),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NotePan, CentreIsEven) {
  auto synth = MakePreparedSynth(OneSineFont());
  synth->ControlChange(0, 7, 127);
  synth->NoteOn(0, kRootKey, 127);
  const auto out = Render(*synth, Frames(0.3));
  EXPECT_NEAR(
      Decibels(Rms(out, kLeft, Frames(0.1), Frames(0.3)) / Rms(out, kRight, Frames(0.1), Frames(0.3))), 0,
      0.2);
}

TEST(Output, EffectSendsAddAReverbTailAndAChorus) {
  auto play = [](std::vector<GenAmount> gens) {
    TestFont font = OneSineFont(gens);
    font.samples[0].points = Sine(kPeriod, 44);  // 0.1 s, unlooped
    auto synth = MakePreparedSynth(font);
    synth->NoteOn(0, kRootKey, 100);
    return Render(*synth, Frames(0.5));
  };
  // Sample mode 0 turns the loop off, so the note ends by itself when its points run out.
  const auto dry = play({Gen(kSampleModes, 0)});
  const auto reverb = play({Gen(kSampleModes, 0), Gen(kReverbEffectsSend, 1000)});
  const auto chorus = play({Gen(kSampleModes, 0), Gen(kChorusEffectsSend, 1000)});
  // The dry note is exactly silent by now, so whatever sounds this late in the other two comes
  // from the effects.
  EXPECT_EQ(Rms(dry, kLeft, Frames(0.12), Frames(0.5)), 0);
  // The room rings on after the note; the chorus echoes it a little later
  // and makes it louder.
  EXPECT_GT(Rms(reverb, kLeft, Frames(0.15), Frames(0.3)), 100);
  EXPECT_GT(Rms(chorus, kLeft, Frames(0.05), Frames(0.1)), 2 * Rms(dry, kLeft, Frames(0.05), Frames(0.1)));
  EXPECT_GT(Rms(chorus, kLeft, Frames(0.1), Frames(0.11)), 100);
  // Unlike the reverb, the chorus has no long tail: its last echo is over within 30 ms of the
  // note's end.
  EXPECT_EQ(Rms(chorus, kLeft, Frames(0.13), Frames(0.5)), 0);
}

// Sixteen equal notes add up beyond 16 bits. A sum that wrapped would change its sign, so each
// loud sample is checked against the sign of a single note.
TEST(Output, SaturatesInsteadOfWrapping) {
  auto loud = MakePreparedSynth(OneSineFont());
  auto single = MakePreparedSynth(OneSineFont());
  for (int channel = 0; channel < 16; ++channel) {
    loud->ControlChange(channel, 7, 127);
    loud->NoteOn(channel, kRootKey, 127);
  }
  single->NoteOn(0, kRootKey, 127);
  const auto many = Render(*loud, Frames(0.3)), one = Render(*single, Frames(0.3));
  int clipped = 0;
  // The samples are interleaved left and right, so a frame counts twice in the index.
  for (size_t i = 2 * Frames(0.05); i < many.size(); ++i) {
    // Near a zero crossing the signs may differ without any wrapping, so small samples are left
    // out.
    if (std::abs(one[i]) > 2000) {
      ASSERT_EQ(many[i] > 0, one[i] > 0) << "sample " << i << " wrapped";
    }
    clipped += many[i] == 32767 || many[i] == -32768;
  }
  // Shows that the mix did reach the limits; without that the sign check would prove nothing.
  EXPECT_GT(clipped, 1000);
}

}  // namespace
