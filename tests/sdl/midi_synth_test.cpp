// The synthesiser on the system's General MIDI SoundFont: notes sound when
// their time comes in the rendered output, a pause holds the time, and the
// instruments a file plays are the ones read before it starts.
#include "host/sdl/midi_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "audio/media_files.h"

using namespace testmedia;
using host::sdl::MidiSynth;
using host::sdl::PresetId;

namespace {

constexpr int kRate = 44100;
constexpr int kBlockFrames = 1024;  // what the sound device asks for at once
constexpr const char* kSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

// Renders `frames` frames in device-sized blocks; true for each block with
// anything louder than a faint hiss in it.
std::vector<bool> LoudBlocks(MidiSynth& synth, int frames) {
  // The frame count is rounded up to whole blocks: a request for 39690 frames renders 39 blocks,
  // which is 39936 frames. Tests that reason about elapsed time must count the blocks, not the
  // frames they asked for.
  std::vector<bool> loud;
  std::vector<int16_t> block(kBlockFrames * 2);
  for (int done = 0; done < frames; done += kBlockFrames) {
    synth.Render(block);
    // Samples of both channels lie interleaved in the block, so one loud sample on either side
    // marks the whole block.
    loud.push_back(std::any_of(block.begin(), block.end(), [](int16_t s) { return std::abs(s) > 300; }));
  }
  return loud;
}

int FirstLoud(const std::vector<bool>& blocks) {
  // With no loud block the result is the size of the vector, and the tests compare against that
  // size to assert silence.
  return static_cast<int>(std::find(blocks.begin(), blocks.end(), true) - blocks.begin());
}

// A piano note from 500 ms to 1000 ms; the track ends there.
Bytes NoteAtHalfASecond() {
  Track track;
  // At 500000 microseconds a beat and 480 ticks a beat, each delta of 480 ticks lasts 500 ms.
  // End(0) puts the end of the track on the note-off itself.
  track.Tempo(0, 500000).NoteOn(480, 60).NoteOff(480, 60).End(0);
  return Smf(0, 480, {track});
}

class MidiSynthTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::exists(kSoundFont)) << "timgm6mb-soundfont is installed";
    synth_ = std::make_unique<MidiSynth>(host::sdl::OpenSoundLibrary(), kRate, kSoundFont);
  }
  std::unique_ptr<MidiSynth> synth_;
};

TEST_F(MidiSynthTest, ANoteSoundsWhenItsTimeComesInTheOutput) {
  ASSERT_TRUE(synth_->Start(NoteAtHalfASecond()));
  EXPECT_TRUE(synth_->Playing());
  // These 39 blocks reach about 906 ms, past the note's start but short of the track's end at 1000
  // ms. The 9 blocks rendered further down bring the total to about 1115 ms.
  auto blocks = LoudBlocks(*synth_, kRate * 9 / 10);
  // 500 ms is block 21.5 of 1024 frames.
  EXPECT_EQ(FirstLoud(blocks), 21);
  EXPECT_TRUE(synth_->Playing()) << "the track lasts a second";
  LoudBlocks(*synth_, kRate / 5);
  EXPECT_FALSE(synth_->Playing()) << "past its end";
}

TEST_F(MidiSynthTest, APauseIsSilentAndHoldsTheTrackWhereItWas) {
  ASSERT_TRUE(synth_->Start(NoteAtHalfASecond()));
  // Eleven blocks, 11264 frames, are rendered here. The note starts at frame 22050, so 10786
  // frames remain, which puts it in block 10 after the resume.
  auto before = LoudBlocks(*synth_, kRate / 4);
  synth_->Pause();
  EXPECT_TRUE(synth_->Paused());
  EXPECT_TRUE(synth_->Playing()) << "a paused track is playing";
  // This renders longer than the time left on the track, so a clock that ran on during the pause
  // would leave nothing to hear after the resume.
  auto paused = LoudBlocks(*synth_, kRate);
  EXPECT_EQ(FirstLoud(paused), static_cast<int>(paused.size())) << "nothing sounds while paused";
  synth_->Resume();
  auto after = LoudBlocks(*synth_, kRate / 2);
  EXPECT_EQ(FirstLoud(before), static_cast<int>(before.size()));
  // A quarter of a second was played before the pause: the note comes a
  // quarter of a second (about 10.8 blocks) after the resume.
  EXPECT_NEAR(FirstLoud(after), 10, 1);
}

TEST_F(MidiSynthTest, HaltAndAnotherStartSilenceWhatPlayed) {
  Track held;
  // With no tempo event the MIDI default of 120 beats a minute holds, so 4800 ticks last five
  // seconds and the note cannot end by itself during the test.
  held.NoteOn(0, 60).NoteOff(4800, 60).End(0);
  ASSERT_TRUE(synth_->Start(Smf(0, 480, {held})));
  ASSERT_TRUE(LoudBlocks(*synth_, 4 * kBlockFrames).back());
  synth_->Halt();
  EXPECT_FALSE(synth_->Playing());
  // The check reads the very next block, so a note merely released and left to fade could still be
  // heard in it.
  EXPECT_FALSE(LoudBlocks(*synth_, kBlockFrames).back()) << "a halt cuts the note at once";

  ASSERT_TRUE(synth_->Start(Smf(0, 480, {held})));
  LoudBlocks(*synth_, 4 * kBlockFrames);
  // Started without a halt in between. The new track has no note before 500 ms, so sound in its
  // first block could only come from the held one.
  ASSERT_TRUE(synth_->Start(NoteAtHalfASecond()));
  EXPECT_FALSE(LoudBlocks(*synth_, kBlockFrames).back()) << "the new track starts on silence";
}

TEST_F(MidiSynthTest, AFileThatDoesNotParseIsRefusedAndNothingPlays) {
  // A good track is playing first, so the refused Start has to stop it as well. The second
  // rendered below covers the moment its note would have sounded.
  ASSERT_TRUE(synth_->Start(NoteAtHalfASecond()));
  Bytes text{'n', 'o', ' ', 'm', 'u', 's', 'i', 'c'};
  EXPECT_FALSE(synth_->Start(text));
  EXPECT_FALSE(synth_->Playing());
  auto blocks = LoudBlocks(*synth_, kRate);
  EXPECT_EQ(FirstLoud(blocks), static_cast<int>(blocks.size()));
}

TEST(MidiSynthWithoutSoundFontTest, KeepsTimeInSilence) {
  testing::internal::CaptureStderr();
  MidiSynth synth(host::sdl::OpenSoundLibrary(), kRate, "");
  EXPECT_NE(testing::internal::GetCapturedStderr().find("the music is silent"), std::string::npos);
  ASSERT_TRUE(synth.Start(NoteAtHalfASecond()));
  auto blocks = LoudBlocks(synth, kRate * 9 / 10);
  EXPECT_EQ(FirstLoud(blocks), static_cast<int>(blocks.size()));
  EXPECT_TRUE(synth.Playing());
  LoudBlocks(synth, kRate / 5);
  EXPECT_FALSE(synth.Playing());
}

// The name becomes part of the test's name, so it may hold only letters, digits and underscores.
// The order of `played` counts, since the vectors are compared element by element.
struct PresetsCase {
  const char* name;
  Track track;
  std::vector<PresetId> played;
};

class PresetsPlayedTest : public testing::TestWithParam<PresetsCase> {};

TEST_P(PresetsPlayedTest, AreTheBankAndProgramOfEachNote) {
  auto sequence = formats::ReadMidiFile(Smf(0, 480, {GetParam().track}));
  ASSERT_TRUE(sequence);
  EXPECT_EQ(host::sdl::PresetsPlayed(*sequence), GetParam().played);
}

Track Events(std::initializer_list<Bytes> events) {
  Track track;
  // Every event has a delta of zero, so only the order in the list decides which bank and program
  // a note meets.
  for (const Bytes& e : events) track.Event(0, e);
  return track.End(0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PresetsPlayedTest,
    testing::Values(
        PresetsCase{"PianoUntilAProgramChange", Events({{0x90, 60, 100}}), {{0, 0}}},
        PresetsCase{"BankThenProgram",
                    Events({{0xB0, 0, 8}, {0xC0, 5}, {0x90, 60, 100}, {0xC0, 6}, {0x90, 62, 100}}),
                    {{8, 5}, {8, 6}}},
        PresetsCase{
            "EachChannelItsOwn", Events({{0xC1, 40}, {0x90, 60, 100}, {0x91, 60, 100}}), {{0, 0}, {0, 40}}},
        PresetsCase{"TheTenthChannelPlaysDrumKits",
                    Events({{0xB9, 0, 3}, {0x99, 36, 100}, {0xC9, 16}, {0x99, 38, 100}}),
                    {{128, 0}, {128, 16}}},
        PresetsCase{"NoNoteNoInstrument", Events({{0xC0, 5}, {0x90, 60, 0}, {0x80, 60, 0}}), {}}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

}  // namespace
