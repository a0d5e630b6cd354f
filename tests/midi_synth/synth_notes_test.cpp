// How long a note sounds (loops, addresses, release, the sustain pedal,
// exclusive classes), which zones and presets it plays (ranges, drums,
// fallbacks, prepared samples), and the calls that silence or are ignored.
#include <gtest/gtest.h>

#include "synth_fixture.h"

namespace {

using namespace platform::midi;
using namespace synthtest;

// 8800 points: 0.2 s of 441 Hz.
TestSample ShortSine() {
  // The loop is the second half and ends with the sample, so a note that leaves its loop on
  // release has at most 4400 points, 0.1 s, still to play.
  TestSample s;
  s.points = Sine(kPeriod, 88);
  s.root = kRootKey;
  s.loopStart = 4400;
  s.loopEnd = 8800;
  return s;
}

// One note on ShortSine: its generators, when it is released and when it should fall silent. The
// tweak is applied to the sample before the font is written, and may be left out.
struct LengthCase {
  const char* name;
  std::vector<GenAmount> gens;
  double noteOff;  // seconds; past the rendering for none
  double end;      // where the sound stops; the rendering's length for none
  std::function<void(TestSample&)> tweak = nullptr;
};

// Seconds rendered in each case. A noteOff of 2 lies beyond it, so that note is held throughout.
constexpr double kLength = 1.0;
// The loop points stay in points; only the stored form of the data changes.
void Compress(TestSample& s) { s.compressed = true; }
constexpr int kSlowRelease = 1200;  // timecents: 2 s

// Offsets of 4400 points leave half the sample, 0.1 s. A coarse step is 32768 points, more than
// ShortSine has, so those cases use 44100 points and keep 11332, about 0.257 s. Envelope times are
// in timecents: -1200 is 0.5 s and -2400 is 0.25 s. Levels fall evenly in decibels across 96 dB,
// and SoundEnd stops hearing them at 60 dB down, hence the factor 60 / 96. The slow release loses
// only about 5 dB in 0.1 s, so there the sample's end or the rendering's end decides.
const LengthCase kLengths[] = {
    {"UnloopedEndsWithItsSample", {Gen(kSampleModes, 0)}, 2, 0.2},
    {"LoopedSoundsWhileHeld", {Gen(kSampleModes, 1)}, 2, kLength},
    {"LoopUntilReleaseThenToTheEnd",
     {Gen(kSampleModes, 3), Gen(kReleaseVolEnv, kSlowRelease)},
     0.5,
     0.5 + 0.1},
    {"LoopedKeepsLoopingInTheRelease",
     {Gen(kSampleModes, 1), Gen(kReleaseVolEnv, kSlowRelease)},
     0.5,
     kLength},
    {"EndOffset", {Gen(kSampleModes, 0), Gen(kEndAddrsOffset, -4400)}, 2, 0.1},
    {"StartOffset", {Gen(kSampleModes, 0), Gen(kStartAddrsOffset, 4400)}, 2, 0.1},
    {"EndCoarseOffset",
     {Gen(kSampleModes, 0), Gen(kEndAddrsCoarseOffset, -1)},
     2,
     (44100 - 32768) / 44100.0,
     [](TestSample& s) { s.points = Sine(kPeriod, 441); }},
    {"StartCoarseOffset",
     {Gen(kSampleModes, 0), Gen(kStartAddrsCoarseOffset, 1)},
     2,
     (44100 - 32768) / 44100.0,
     [](TestSample& s) { s.points = Sine(kPeriod, 441); }},
    // Released at 0.3 s, 96 dB in 0.5 s: 60 dB down after 0.3125 s more.
    {"ReleaseTime", {Gen(kReleaseVolEnv, -1200)}, 0.3, 0.3 + 0.5 * 60 / 96},
    // The shortest release, 96 dB in 1/64 s, keeps a note from clicking.
    {"ShortestRelease", {}, 0.3, 0.3 + 60 / 96.0 / 64},
    // 0.5 s of delay, 0.25 s held, then 96 dB of decay in 0.25 s to silence.
    // A compressed sample (SF3) ends and loops where its points would.
    {"CompressedUnloopedEndsWithItsSample", {Gen(kSampleModes, 0)}, 2, 0.2, Compress},
    {"CompressedLoopedSoundsWhileHeld", {Gen(kSampleModes, 1)}, 2, kLength, Compress},
    {"CompressedLoopUntilReleaseThenToTheEnd",
     {Gen(kSampleModes, 3), Gen(kReleaseVolEnv, kSlowRelease)},
     0.5,
     0.5 + 0.1,
     Compress},
    {"CompressedEndOffset", {Gen(kSampleModes, 0), Gen(kEndAddrsOffset, -4400)}, 2, 0.1, Compress},
    {"DelayHoldAndDecayToSilence",
     {Gen(kDelayVolEnv, -1200), Gen(kHoldVolEnv, -2400), Gen(kDecayVolEnv, -2400), Gen(kSustainVolEnv, 1440)},
     2,
     0.5 + 0.25 + 0.25 * 60 / 96},
};

// The parameterised cases run under Cases/NoteLength, apart from the plain test of the same suite
// name further down.
class NoteLength : public testing::TestWithParam<LengthCase> {};

TEST_P(NoteLength, EndsWhereItShould) {
  TestFont font = OneSineFont(GetParam().gens);
  // The sample is swapped and tweaked before the synthesiser is made, because the font is turned
  // into file bytes at that point.
  font.samples[0] = ShortSine();
  if (GetParam().tweak) GetParam().tweak(font.samples[0]);
  auto synth = MakePreparedSynth(font);
  // Full volume and velocity raise the peak, so SoundEnd's whole-number threshold of a thousandth
  // of it is less coarse.
  synth->ControlChange(0, 7, 127);
  synth->NoteOn(0, kRootKey, 127);
  std::vector<int16_t> out;
  // The release can only fall between two renderings, so the sound is split there. A held note
  // skips this and leaves out empty.
  if (GetParam().noteOff < kLength) {
    out = Render(*synth, Frames(GetParam().noteOff));
    synth->NoteOff(0, kRootKey);
  }
  // Whatever was rendered before the release is subtracted, so the joined output is one second
  // long in every case.
  const auto rest = Render(*synth, Frames(kLength) - static_cast<int>(out.size() / 2));
  out.insert(out.end(), rest.begin(), rest.end());
  // 12 ms leaves room for the loop's phase at release. Released at frame 22050, the note is 50
  // points into its loop, so it ends 50 frames before the nominal 0.6 s.
  EXPECT_NEAR(SoundEnd(out) / double(kRate), GetParam().end, 0.012);
}

// The case's name becomes the test's name, so it must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, NoteLength, testing::ValuesIn(kLengths),
                         [](const auto& info) { return std::string(info.param.name); });

// -1200 timecents delay the note by 0.5 s. The windows stop just short of that moment and start
// again past the attack; before it the output must be exactly zero.
TEST(NoteLength, DelayKeepsTheStartSilent) {
  auto synth = MakePreparedSynth(OneSineFont({Gen(kDelayVolEnv, -1200)}));
  synth->NoteOn(0, kRootKey, 100);
  const auto out = Render(*synth, Frames(0.7));
  EXPECT_EQ(Rms(out, kLeft, 0, Frames(0.49)), 0);
  EXPECT_GT(Rms(out, kLeft, Frames(0.55), Frames(0.7)), 5000);
}

// The release takes 0.5 s, so without the pedal the last tenth of the held second would be silent.
// Lifting the pedal starts the release at the first frame of the next rendering, which puts the
// audible end at 0.3125 s.
TEST(SustainPedal, HoldsReleasedNotesUntilLifted) {
  auto synth = MakePreparedSynth(OneSineFont({Gen(kReleaseVolEnv, -1200)}));
  synth->ControlChange(0, 64, 127);
  synth->NoteOn(0, kRootKey, 100);
  Render(*synth, Frames(0.1));
  synth->NoteOff(0, kRootKey);
  const auto held = Render(*synth, Frames(1.0));
  EXPECT_GT(Rms(held, kLeft, Frames(0.9), Frames(1.0)), 5000);
  synth->ControlChange(0, 64, 0);
  const auto lifted = Render(*synth, Frames(1.0));
  EXPECT_NEAR(SoundEnd(lifted) / double(kRate), 0.5 * 60 / 96, 0.012);
}

// The note is already released but held by controller 64. Controller 121 must let it go: with the
// shortest release it fades in about 10 ms, well inside the 30 ms allowed, while a note still held
// would fill all 0.2 s.
TEST(SustainPedal, ResetAllControllersLiftsIt) {
  auto synth = MakePreparedSynth(OneSineFont());
  synth->ControlChange(0, 64, 127);
  synth->NoteOn(0, kRootKey, 100);
  synth->NoteOff(0, kRootKey);
  Render(*synth, Frames(0.1));
  synth->ControlChange(0, 121, 0);
  EXPECT_LT(SoundEnd(Render(*synth, Frames(0.2))), Frames(0.03));
}

// A drum kit with an open hi-hat (key 46, left) and a closed one (key 42,
// right), in the same exclusive class or not.
TestFont HiHats(int openClass, int closedClass) {
  // Pans of -500 and 500 are hard left and hard right, so each hi-hat can be measured on its own
  // side. Both zones play the same looped sine, which sounds until something stops it.
  TestFont font = OneSineFont();
  font.instruments = {{{
      SampleZone(0, {Range(kKeyRange, 46, 46), Gen(kPan, -500), Gen(kExclusiveClass, openClass)}),
      SampleZone(0, {Range(kKeyRange, 42, 42), Gen(kPan, 500), Gen(kExclusiveClass, closedClass)}),
  }}};
  // Bank 128 is where the drum channel looks for its kits.
  font.presets = {{128, 0, {InstrumentZone(0)}}};
  return font;
}

TEST(ExclusiveClass, ANewNoteCutsTheOthersOfItsClass) {
  // The closed hi-hat is in class 1 both times; only the open one's class changes. The second run
  // shows that it is the shared class, and not just a new note, that cuts.
  for (auto [openClass, cut] : {std::pair{1, true}, std::pair{2, false}}) {
    SCOPED_TRACE(cut ? "same class" : "other class");
    auto synth = MakePreparedSynth(HiHats(openClass, 1));
    synth->NoteOn(Synth::kDrumChannel, 46, 100);
    Render(*synth, Frames(0.2));
    synth->NoteOn(Synth::kDrumChannel, 42, 100);
    const auto out = Render(*synth, Frames(0.5));
    // Measured from 0.3 s after the second note, when a cut note's fade is long over and the left
    // side must be exactly zero.
    EXPECT_GT(Rms(out, kRight, Frames(0.3), Frames(0.5)), 5000);
    if (cut)
      EXPECT_EQ(Rms(out, kLeft, Frames(0.3), Frames(0.5)), 0);
    else
      EXPECT_GT(Rms(out, kLeft, Frames(0.3), Frames(0.5)), 5000);
  }
}

TEST(ExclusiveClass, OnlyOnItsOwnChannel) {
  TestFont font = HiHats(1, 1);
  // The same instrument as a melodic preset, so channel 0 can play the open hi-hat in class 1
  // while the drum channel strikes the closed one in class 1.
  font.presets.push_back({0, 0, {InstrumentZone(0)}});
  auto synth = MakePreparedSynth(font);
  synth->NoteOn(0, 46, 100);
  synth->NoteOn(Synth::kDrumChannel, 42, 100);
  EXPECT_GT(Rms(Render(*synth, Frames(0.5)), kLeft, Frames(0.3), Frames(0.5)), 5000);
}

// Two zones told apart by their side: the first plays left, the second right.
struct RangeCase {
  // left and right say which of the two zones should be heard; both are false when the preset's
  // range shuts the note out.
  const char* name;
  std::vector<GenAmount> first, second;  // on the instrument zones
  std::vector<GenAmount> preset;         // on the preset zone
  int key, velocity;
  bool left, right;
};

// Ranges include both ends, so the cases sit on the borders: key 59 against 60, velocity 63
// against 64. A note must fit the preset zone's range as well as the instrument zone's: key 70
// lies in 60 to 80 and in 65 to 127 but not in 0 to 64, so only the right side sounds. With no
// ranges at all both zones play together.
const RangeCase kRanges[] = {
    {"LowKey", {Range(kKeyRange, 0, 59)}, {Range(kKeyRange, 60, 127)}, {}, 59, 100, true, false},
    {"HighKey", {Range(kKeyRange, 0, 59)}, {Range(kKeyRange, 60, 127)}, {}, 60, 100, false, true},
    {"SoftVelocity", {Range(kVelRange, 1, 63)}, {Range(kVelRange, 64, 127)}, {}, 60, 63, true, false},
    {"HardVelocity", {Range(kVelRange, 1, 63)}, {Range(kVelRange, 64, 127)}, {}, 60, 64, false, true},
    {"Layers", {}, {}, {}, 60, 100, true, true},
    {"PresetKeyRange", {}, {}, {Range(kKeyRange, 70, 80)}, 60, 100, false, false},
    {"PresetAndInstrumentRanges",
     {Range(kKeyRange, 0, 64)},
     {Range(kKeyRange, 65, 127)},
     {Range(kKeyRange, 60, 80)},
     70,
     100,
     false,
     true},
};

class ZoneRanges : public testing::TestWithParam<RangeCase> {};

TEST_P(ZoneRanges, SelectTheZonesThatSound) {
  TestFont font = OneSineFont();
  // Copies, because the parameters are const and each zone still needs its pan.
  auto first = GetParam().first, second = GetParam().second;
  first.push_back(Gen(kPan, -500));
  second.push_back(Gen(kPan, 500));
  font.instruments = {{{SampleZone(0, first), SampleZone(0, second)}}};
  font.presets = {{0, 0, {InstrumentZone(0, GetParam().preset)}}};
  auto synth = MakePreparedSynth(font);
  synth->NoteOn(0, GetParam().key, GetParam().velocity);
  const auto out = Render(*synth, Frames(0.2));
  // Compared as yes or no: a level above 1000 counts as sounding, whatever its exact value.
  EXPECT_EQ(Rms(out, kLeft) > 1000, GetParam().left);
  EXPECT_EQ(Rms(out, kRight) > 1000, GetParam().right);
}

INSTANTIATE_TEST_SUITE_P(Cases, ZoneRanges, testing::ValuesIn(kRanges),
                         [](const auto& info) { return std::string(info.param.name); });

// Presets told apart by their pitch: each plays its own sine at key 69.
TestFont PresetsAt(std::vector<std::pair<PresetId, int>> presetPeriods) {
  TestFont font;
  for (auto [id, period] : presetPeriods) {
    // Taken before the sample is added, so it is the index of the new sample and of the new
    // instrument alike; the two lists grow in step.
    const auto n = static_cast<uint16_t>(font.samples.size());
    font.samples.push_back(LoopedSine(period));
    font.instruments.push_back({{SampleZone(n)}});
    font.presets.push_back({id.bank, id.program, {InstrumentZone(n)}});
  }
  return font;
}

// The MIDI messages sent and the pitch expected, which identifies the preset because each period
// gives its own frequency: 44100 / 20 is 2205 Hz.
struct PresetCase {
  const char* name;
  int channel, bank, program;
  double hertz;  // 0: silence
};

// (0,0) 441 Hz, (0,3) 882, (5,3) 2205, (128,0) 1764, (128,1) 2940.
const PresetCase kPresetChoices[] = {
    {"Melodic", 0, 0, 0, 441},
    {"ProgramChange", 0, 0, 3, 882},
    {"BankSelect", 0, 5, 3, 2205},
    {"MissingBankFallsBackToBankZero", 0, 7, 3, 882},
    {"MissingProgramFallsBackToTheFirstOfBankZero", 0, 0, 9, 441},
    {"DrumChannelPlaysBank128", 9, 0, 0, 1764},
    {"DrumChannelIgnoresBankSelect", 9, 5, 0, 1764},
    {"DrumKitByProgram", 9, 0, 1, 2940},
    {"MissingKitFallsBackToTheStandardKit", 9, 0, 5, 1764},
    {"Bank128OnAMelodicChannelIsOutOfRange", 3, 128, 3, 882},
};

class PresetChoice : public testing::TestWithParam<PresetCase> {};

// A missing melodic preset is sought under its program in bank 0, then as the first preset of bank
// 0: (7, 3) plays (0, 3), while (0, 9) plays (0, 0). A missing kit falls back to (128, 0). A bank
// value of 128 is no valid controller value and is ignored, so channel 3 stays in bank 0 and plays
// (0, 3).
TEST_P(PresetChoice, PlaysTheFontsPresetOrItsFallback) {
  auto synth = MakePreparedSynth(
      PresetsAt({{{0, 0}, 100}, {{0, 3}, 50}, {{5, 3}, 20}, {{128, 0}, 25}, {{128, 1}, 15}}));
  // The bank goes first, since in MIDI a bank select takes effect with the program change after
  // it.
  synth->ControlChange(GetParam().channel, 0, GetParam().bank);
  synth->ProgramChange(GetParam().channel, GetParam().program);
  synth->NoteOn(GetParam().channel, kRootKey, 100);
  const auto out = Render(*synth, Frames(0.3));
  // The first 0.05 s are left out to skip the attack. The tolerance is half a percent, about 2 Hz
  // at 441.
  EXPECT_NEAR(Frequency(out, kLeft, Frames(0.05), Frames(0.3)), GetParam().hertz, GetParam().hertz * 0.005);
}

INSTANTIATE_TEST_SUITE_P(Cases, PresetChoice, testing::ValuesIn(kPresetChoices),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PresetChoice, AFontWithoutBankZeroLeavesUnknownPresetsSilent) {
  // Only (3, 3) exists, so neither the default program of channel 0 nor the drum channel has
  // anything to fall back on. The threshold of 0 makes a single nonzero value fail the test.
  auto synth = MakePreparedSynth(PresetsAt({{{3, 3}, 100}}));
  synth->NoteOn(0, kRootKey, 100);
  synth->NoteOn(Synth::kDrumChannel, 38, 100);
  EXPECT_EQ(SoundEnd(Render(*synth, Frames(0.2)), 0), 0);
}

TEST(Prepare, OnlyPreparedPresetsSound) {
  auto synth = MakeSynth(PresetsAt({{{0, 0}, 100}, {{0, 1}, 50}}));
  // Plays one note of the program and measures it. All sound off then stops the note, so it can't
  // leak into the next measurement.
  auto level = [&](int program) {
    synth->ProgramChange(0, program);
    synth->NoteOn(0, kRootKey, 100);
    const double rms = Rms(Render(*synth, Frames(0.1)), kLeft);
    synth->ControlChange(0, 120, 0);
    return rms;
  };
  EXPECT_EQ(level(0), 0);  // nothing read yet
  const std::array<PresetId, 1> first{{{0, 0}}}, second{{{0, 1}}};
  synth->Prepare(first);
  EXPECT_GT(level(0), 5000);
  EXPECT_EQ(level(1), 0);
  // Each Prepare replaces the earlier set instead of adding to it, so the first preset falls
  // silent again.
  synth->Prepare(second);
  EXPECT_EQ(level(0), 0);
  EXPECT_GT(level(1), 5000);
}

TEST(Prepare, SilencesNotesWhoseSamplesAreDropped) {
  auto synth = MakeSynth(PresetsAt({{{0, 0}, 100}, {{0, 1}, 50}}));
  const std::array<PresetId, 2> both{{{0, 0}, {0, 1}}};
  const std::array<PresetId, 1> second{{{0, 1}}};
  // Both presets are prepared while the notes start: channel 0 plays 441 Hz and channel 1 plays
  // 882 Hz. The next Prepare drops the first one's sample while its note is still held, and the
  // other note must carry on undisturbed.
  synth->Prepare(both);
  synth->NoteOn(0, kRootKey, 100);
  synth->ProgramChange(1, 1);
  synth->NoteOn(1, kRootKey, 100);
  Render(*synth, Frames(0.1));
  synth->Prepare(second);
  const auto out = Render(*synth, Frames(0.2));
  EXPECT_NEAR(Frequency(out, kLeft, 0, Frames(0.2)), 882, 4);
}

TEST(Prepare, ReadsTheFallbackOfAMissingPreset) {
  auto synth = MakeSynth(PresetsAt({{{0, 0}, 100}}));
  // The font has no (9, 0). Preparing it must read (0, 0), the preset that a note in bank 9 ends
  // up playing.
  const std::array<PresetId, 1> missing{{{9, 0}}};
  synth->Prepare(missing);
  synth->ControlChange(0, 0, 9);
  synth->NoteOn(0, kRootKey, 100);
  EXPECT_GT(Rms(Render(*synth, Frames(0.1)), kLeft), 5000);
}

TEST(Silencing, ResetSilencesEveryVoiceAndEffectAtOnce) {
  // Full reverb and chorus sends and a release of 4 s: anything that merely faded after the reset
  // would still be heard in the next 0.2 s.
  auto synth = MakePreparedSynth(
      OneSineFont({Gen(kReverbEffectsSend, 1000), Gen(kChorusEffectsSend, 1000), Gen(kReleaseVolEnv, 2400)}));
  synth->ControlChange(0, 7, 50);
  synth->ProgramChange(0, 5);
  for (int key = 60; key < 70; ++key) synth->NoteOn(0, key, 100);
  EXPECT_GT(Rms(Render(*synth, Frames(0.2)), kLeft), 1000);
  synth->Reset();
  EXPECT_EQ(SoundEnd(Render(*synth, Frames(0.2)), 0), 0);
  // And the channel is as at power-on: program 0, volume 100.
  synth->NoteOn(0, kRootKey, 127);
  // The release generator is left out here, which changes nothing because neither of the compared
  // notes is released.
  auto fresh = MakePreparedSynth(OneSineFont({Gen(kReverbEffectsSend, 1000), Gen(kChorusEffectsSend, 1000)}));
  // Matches the 0.2 s of silence the other synthesiser rendered after its reset, so both have run
  // equally long when the notes start and the outputs can be compared value for value.
  Render(*fresh, Frames(0.2));
  fresh->NoteOn(0, kRootKey, 127);
  EXPECT_EQ(Render(*synth, Frames(0.2)), Render(*fresh, Frames(0.2)));
}

TEST(Silencing, AllSoundOffStopsOneChannelAtOnceAndAllNotesOffReleases) {
  // Panned apart, the two channels can be told by side: channel 0 left, channel 1 right.
  // Controller 120 must silence its channel from the very next frame, while controller 123 only
  // releases, so the note takes 0.3125 s to drop 60 dB.
  auto synth = MakePreparedSynth(OneSineFont({Gen(kReleaseVolEnv, -1200)}));
  synth->ControlChange(0, 10, 0);
  synth->ControlChange(1, 10, 127);
  synth->NoteOn(0, kRootKey, 100);
  synth->NoteOn(1, kRootKey, 100);
  Render(*synth, Frames(0.1));
  synth->ControlChange(0, 120, 0);
  const auto out = Render(*synth, Frames(0.1));
  EXPECT_EQ(Rms(out, kLeft), 0);
  EXPECT_GT(Rms(out, kRight), 5000);
  synth->ControlChange(1, 123, 0);
  EXPECT_NEAR(SoundEnd(Render(*synth, Frames(1.0))) / double(kRate), 0.5 * 60 / 96, 0.012);
}

// Two strikes but one note off. Were either note still held, its loop would sound through the
// whole 0.2 s instead of ending within 30 ms.
TEST(Silencing, SameKeyStruckAgainReleasesTheLastNote) {
  auto synth = MakePreparedSynth(OneSineFont());
  synth->NoteOn(0, kRootKey, 100);
  synth->NoteOn(0, kRootKey, 100);
  synth->NoteOff(0, kRootKey);
  EXPECT_LT(SoundEnd(Render(*synth, Frames(0.2))), Frames(0.03));
}

TEST(Voices, ANewNoteSoundsWhenEveryVoiceIsBusy) {
  auto synth = MakePreparedSynth(OneSineFont());
  synth->ControlChange(0, 10, 0);  // left
  // Six notes more than there are voices, all held, so no voice is free when the last note comes.
  // Only that note is on the right, where its pitch can be measured without the others.
  for (int key = 0; key < static_cast<int>(Synth::kVoiceCount) + 6; ++key) synth->NoteOn(0, key, 100);
  synth->ControlChange(1, 10, 127);  // right
  synth->NoteOn(1, kRootKey, 100);
  const auto out = Render(*synth, Frames(0.2));
  EXPECT_NEAR(Frequency(out, kRight, Frames(0.05), Frames(0.2)), kRootHz, 2);
}

TEST(Voices, AFontlessSynthIsSilent) {
  // With a null font every call must still be accepted, and the output must be zeros.
  platform::midi::Synth synth(kRate, nullptr);
  const std::array<PresetId, 1> piano{{{0, 0}}};
  synth.Prepare(piano);
  synth.NoteOn(0, 60, 100);
  synth.NoteOn(Synth::kDrumChannel, 38, 100);
  EXPECT_EQ(SoundEnd(Render(synth, Frames(0.1)), 0), 0);
}

TEST(Voices, OutOfRangeArgumentsAreIgnored) {
  auto synth = MakePreparedSynth(PresetsAt({{{0, 0}, 100}, {{0, 3}, 50}}));
  // Just below the 16 channels, just above, and far beyond. Nothing here may reach a real channel
  // or touch memory outside them.
  for (int channel : {-1, 16, 1000}) {
    synth->NoteOn(channel, kRootKey, 100);
    synth->ControlChange(channel, 7, 0);
    synth->ProgramChange(channel, 3);
    synth->PitchBend(channel, 0);
    synth->NoteOff(channel, kRootKey);
  }
  synth->NoteOn(0, 128, 100);
  synth->NoteOn(0, -1, 100);
  synth->NoteOn(0, kRootKey, 128);
  synth->NoteOn(0, kRootKey, -5);
  // No note so far was valid, so not even one nonzero value may appear.
  EXPECT_EQ(SoundEnd(Render(*synth, Frames(0.1)), 0), 0);
  // Each value is one step or more outside its range; 16384 is one past the 14-bit pitch bend. Any
  // that got through could change the next note's volume, preset or pitch, so it is compared with
  // a synthesiser that never received them.
  synth->ControlChange(0, 7, 128);
  synth->ControlChange(0, 128, 0);
  synth->ControlChange(0, -1, 0);
  synth->ProgramChange(0, 128);
  synth->ProgramChange(0, -3);
  synth->PitchBend(0, 16384);
  synth->PitchBend(0, -1);
  synth->NoteOn(0, kRootKey, 100);
  auto fresh = MakePreparedSynth(PresetsAt({{{0, 0}, 100}, {{0, 3}, 50}}));
  fresh->NoteOn(0, kRootKey, 100);
  EXPECT_EQ(Render(*synth, Frames(0.2)), Render(*fresh, Frames(0.2)));
}

TEST(Voices, RendersAnyLengthAndInPiecesAsInOne) {
  auto whole = MakePreparedSynth(OneSineFont());
  auto pieces = MakePreparedSynth(OneSineFont());
  whole->NoteOn(0, kRootKey, 100);
  pieces->NoteOn(0, kRootKey, 100);
  const auto one = Render(*whole, 1000);
  std::vector<int16_t> joined;
  // The pieces add up to 1000 frames. Their sizes include a single frame and lengths just below,
  // at and just above 64, so the joins fall at uneven places.
  for (int frames : {1, 63, 64, 65, 200, 607}) {
    const auto part = Render(*pieces, frames);
    joined.insert(joined.end(), part.begin(), part.end());
  }
  ASSERT_EQ(joined.size(), one.size());
  // Past the attack, where the level no longer moves, the pieces join
  // without a seam.
  for (size_t i = 2 * 128; i < one.size(); ++i) ASSERT_NEAR(joined[i], one[i], 2) << "sample " << i;
  // One whole frame and half of another. The value that belongs to no full frame must be
  // overwritten with 0, not left at 7.
  std::vector<int16_t> odd(3, 7);
  whole->Render(odd);
  EXPECT_EQ(odd[2], 0);
}

}  // namespace
