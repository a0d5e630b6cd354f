// The sequencer on the system's General MIDI SoundFont: notes sound when
// their time comes in the rendered output, a pause holds the time, and the
// instruments a file plays are the ones read before it starts.
#include "platform/midi/sequencer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "audio/media_files.h"

using namespace testmedia;
using platform::midi::PresetId;
using platform::midi::Sequencer;

namespace {

constexpr int kRate = 44100;
constexpr int kBlockFrames = 1024;  // what the sound device asks for at once
constexpr const char* kSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

// Renders `frames` frames in device-sized blocks; true for each block with
// anything louder than a faint hiss in it.
std::vector<bool> LoudBlocks(Sequencer& sequencer, int frames) {
  std::vector<bool> loud;
  std::vector<int16_t> block(kBlockFrames * 2);
  for (int done = 0; done < frames; done += kBlockFrames) {
    sequencer.Render(block);
    loud.push_back(std::any_of(block.begin(), block.end(), [](int16_t s) { return std::abs(s) > 300; }));
  }
  return loud;
}

int FirstLoud(const std::vector<bool>& blocks) {
  return static_cast<int>(std::find(blocks.begin(), blocks.end(), true) - blocks.begin());
}

// A piano note from 500 ms to 1000 ms; the track ends there.
Bytes NoteAtHalfASecond() {
  Track track;
  track.Tempo(0, 500000).NoteOn(480, 60).NoteOff(480, 60).End(0);
  return Smf(0, 480, {track});
}

class SequencerTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::exists(kSoundFont)) << "timgm6mb-soundfont is installed";
    sequencer_ = std::make_unique<Sequencer>(kRate, platform::midi::OpenSoundFont(kSoundFont));
  }
  std::unique_ptr<Sequencer> sequencer_;
};

TEST_F(SequencerTest, ANoteSoundsWhenItsTimeComesInTheOutput) {
  ASSERT_TRUE(sequencer_->Start(NoteAtHalfASecond()));
  EXPECT_TRUE(sequencer_->Playing());
  auto blocks = LoudBlocks(*sequencer_, kRate * 9 / 10);
  // 500 ms is block 21.5 of 1024 frames.
  EXPECT_EQ(FirstLoud(blocks), 21);
  EXPECT_TRUE(sequencer_->Playing()) << "the track lasts a second";
  LoudBlocks(*sequencer_, kRate / 5);
  EXPECT_FALSE(sequencer_->Playing()) << "past its end";
}

TEST_F(SequencerTest, APauseIsSilentAndHoldsTheTrackWhereItWas) {
  ASSERT_TRUE(sequencer_->Start(NoteAtHalfASecond()));
  auto before = LoudBlocks(*sequencer_, kRate / 4);
  sequencer_->Pause();
  EXPECT_TRUE(sequencer_->Paused());
  EXPECT_TRUE(sequencer_->Playing()) << "a paused track is playing";
  auto paused = LoudBlocks(*sequencer_, kRate);
  EXPECT_EQ(FirstLoud(paused), static_cast<int>(paused.size())) << "nothing sounds while paused";
  sequencer_->Resume();
  auto after = LoudBlocks(*sequencer_, kRate / 2);
  EXPECT_EQ(FirstLoud(before), static_cast<int>(before.size()));
  // A quarter of a second was played before the pause: the note comes a
  // quarter of a second (about 10.8 blocks) after the resume.
  EXPECT_NEAR(FirstLoud(after), 10, 1);
}

TEST_F(SequencerTest, HaltAndAnotherStartSilenceWhatPlayed) {
  Track held;
  held.NoteOn(0, 60).NoteOff(4800, 60).End(0);
  ASSERT_TRUE(sequencer_->Start(Smf(0, 480, {held})));
  ASSERT_TRUE(LoudBlocks(*sequencer_, 4 * kBlockFrames).back());
  sequencer_->Halt();
  EXPECT_FALSE(sequencer_->Playing());
  EXPECT_FALSE(LoudBlocks(*sequencer_, kBlockFrames).back()) << "a halt cuts the note at once";

  ASSERT_TRUE(sequencer_->Start(Smf(0, 480, {held})));
  LoudBlocks(*sequencer_, 4 * kBlockFrames);
  ASSERT_TRUE(sequencer_->Start(NoteAtHalfASecond()));
  EXPECT_FALSE(LoudBlocks(*sequencer_, kBlockFrames).back()) << "the new track starts on silence";
}

TEST_F(SequencerTest, AFileThatDoesNotParseIsRefusedAndNothingPlays) {
  ASSERT_TRUE(sequencer_->Start(NoteAtHalfASecond()));
  Bytes text{'n', 'o', ' ', 'm', 'u', 's', 'i', 'c'};
  EXPECT_FALSE(sequencer_->Start(text));
  EXPECT_FALSE(sequencer_->Playing());
  auto blocks = LoudBlocks(*sequencer_, kRate);
  EXPECT_EQ(FirstLoud(blocks), static_cast<int>(blocks.size()));
}

TEST(SequencerWithoutSoundFontTest, KeepsTimeInSilence) {
  Sequencer sequencer(kRate, nullptr);
  ASSERT_TRUE(sequencer.Start(NoteAtHalfASecond()));
  auto blocks = LoudBlocks(sequencer, kRate * 9 / 10);
  EXPECT_EQ(FirstLoud(blocks), static_cast<int>(blocks.size()));
  EXPECT_TRUE(sequencer.Playing());
  LoudBlocks(sequencer, kRate / 5);
  EXPECT_FALSE(sequencer.Playing());
}

struct PresetsCase {
  const char* name;
  Track track;
  std::vector<PresetId> played;
};

class PresetsPlayedTest : public testing::TestWithParam<PresetsCase> {};

TEST_P(PresetsPlayedTest, AreTheBankAndProgramOfEachNote) {
  auto sequence = platform::ReadMidiFile(Smf(0, 480, {GetParam().track}));
  ASSERT_TRUE(sequence);
  EXPECT_EQ(platform::midi::PresetsPlayed(*sequence), GetParam().played);
}

Track Events(std::initializer_list<Bytes> events) {
  Track track;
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
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
