// The headless player on its own: what it logs, when a track counts as
// played to its end on the virtual clock, and which files each device takes.
#include "host/headless/recording_player.h"

#include <gtest/gtest.h>

#include "audio/media_files.h"
#include "base/error.h"
#include "host/headless/headless_platform.h"
#include "test_support.h"

using namespace testmedia;
using host::DeviceType;
using host::MediaMode;

namespace {

class RecordingPlayerTest : public testing::Test {
 protected:
  RecordingPlayerTest()
      : folder_(testsupport::MakeTempDir("game")), platform_({folder_, 1920, 1080, "-", folder_}) {
    platform_.Files().SetRoot(folder_);
    testsupport::WriteFileBytes(folder_ + "/MIDI/01.MID", MidiOfLength(1000));
    testsupport::WriteFileBytes(folder_ + "/wave/v.wav", WavOfLength(300));
  }
  // A player with the file opened and rewound, as the engine leaves it.
  std::unique_ptr<host::MediaPlayer> Opened(DeviceType type, const std::string& path) {
    auto player = platform_.CreateMediaPlayer("music");
    player->SetDeviceType(type);
    player->SetFileName(path);
    player->Open();
    player->Rewind();
    return player;
  }

  std::string folder_;
  host::headless::HeadlessPlatform platform_;
};

TEST_F(RecordingPlayerTest, LogsEachOperationWithForwardSlashes) {
  auto player = platform_.CreateMediaPlayer("voice");
  player->SetDeviceType(DeviceType::dtWaveAudio);
  player->Close();
  player->SetFileName("wave\\v.wav");
  player->Open();
  player->Rewind();
  player->Play();
  // Asking for the mode leaves no entry in the log, unlike Close, which is logged even though
  // nothing was open yet.
  player->Mode();
  player->Stop();
  EXPECT_EQ(platform_.AudioLog(), (std::vector<std::string>{"voice close", "voice open wave/v.wav",
                                                            "voice rewind", "voice play", "voice stop"}));
}

// The engine's paths are Shift-JIS: 0x95 0x5C is one character, not a
// separator.
TEST_F(RecordingPlayerTest, LogsPathsInUtf8) {
  auto player = platform_.CreateMediaPlayer("voice");
  player->SetFileName("wave\\\x95\x5C.wav");
  EXPECT_THROW(player->Open(), base::PlatformError);
  EXPECT_EQ(platform_.AudioLog(), (std::vector<std::string>{"voice open wave/表.wav"}));
}

TEST_F(RecordingPlayerTest, PlaysForTheFilesOwnLength) {
  auto player = Opened(DeviceType::dtSequencer, "MIDI\\01.MID");
  EXPECT_EQ(player->Mode(), MediaMode::mpStopped) << "open and rewound, not started";
  player->Play();
  // At 999 ms the 1000 ms track still plays; one millisecond later it has ended, so the end itself
  // counts as stopped.
  platform_.Sleep(999);
  EXPECT_EQ(player->Mode(), MediaMode::mpPlaying);
  platform_.Sleep(1);
  EXPECT_EQ(player->Mode(), MediaMode::mpStopped);
  // Played to its end, play does not start it again: rewind does.
  player->Play();
  EXPECT_EQ(player->Mode(), MediaMode::mpStopped);
  player->Rewind();
  player->Play();
  platform_.Sleep(500);
  EXPECT_EQ(player->Mode(), MediaMode::mpPlaying);
}

TEST_F(RecordingPlayerTest, StopKeepsThePlaceAndPlayGoesOnFromIt) {
  auto player = Opened(DeviceType::dtSequencer, "MIDI\\01.MID");
  player->Play();
  platform_.Sleep(400);
  player->Stop();
  // Time spent stopped does not count: 400 ms were played before, so 600 remain, and the track
  // still plays at 400 + 599 = 999.
  platform_.Sleep(5000);
  EXPECT_EQ(player->Mode(), MediaMode::mpStopped);
  player->Play();
  platform_.Sleep(599);
  EXPECT_EQ(player->Mode(), MediaMode::mpPlaying);
  platform_.Sleep(1);
  EXPECT_EQ(player->Mode(), MediaMode::mpStopped);
}

TEST_F(RecordingPlayerTest, PlayWhilePlayingDoesNotLengthenTheTrack) {
  auto player = Opened(DeviceType::dtSequencer, "MIDI\\01.MID");
  player->Play();
  platform_.Sleep(600);
  player->Play();
  // 600 + 400 reaches the end at 1000 ms. Had the second Play started the track over, it would be
  // only 400 ms in and still playing.
  platform_.Sleep(400);
  EXPECT_EQ(player->Mode(), MediaMode::mpStopped);
}

TEST_F(RecordingPlayerTest, RewindWhilePlayingStartsOver) {
  auto player = Opened(DeviceType::dtSequencer, "MIDI\\01.MID");
  player->Play();
  platform_.Sleep(800);
  player->Rewind();
  EXPECT_EQ(player->Mode(), MediaMode::mpStopped) << "the seek stops the device";
  player->Play();
  // 1600 ms have passed since the first Play, more than the track lasts, so it can be playing only
  // because the rewind put it back to 0.
  platform_.Sleep(800);
  EXPECT_EQ(player->Mode(), MediaMode::mpPlaying);
}

TEST_F(RecordingPlayerTest, ClosedPlayersAreNotReady) {
  auto player = platform_.CreateMediaPlayer("music");
  EXPECT_EQ(player->Mode(), MediaMode::mpNotReady);
  // Play without an open file is no error: it does not throw and the player stays not ready.
  player->Play();
  EXPECT_EQ(player->Mode(), MediaMode::mpNotReady);
  auto opened = Opened(DeviceType::dtSequencer, "MIDI\\01.MID");
  opened->Play();
  // Closing in the middle of a track leads to mpNotReady, not to mpStopped, which is kept for a
  // file that is open.
  opened->Close();
  EXPECT_EQ(opened->Mode(), MediaMode::mpNotReady);
}

TEST_F(RecordingPlayerTest, EachDeviceTakesItsOwnKindOfFile) {
  struct Case {
    DeviceType type;
    const char* path;
    bool opens;
  } cases[] = {
      {DeviceType::dtSequencer, "MIDI\\01.MID", true},  {DeviceType::dtSequencer, "wave\\v.wav", false},
      {DeviceType::dtWaveAudio, "wave\\v.wav", true},   {DeviceType::dtWaveAudio, "MIDI\\01.MID", false},
      {DeviceType::dtAutoSelect, "MIDI\\01.MID", true}, {DeviceType::dtAutoSelect, "wave\\v.wav", true},
      {DeviceType::dtSequencer, "MIDI\\02.MID", false}, {DeviceType::dtSequencer, "..\\x.MID", false},
  };
  for (const Case& c : cases) {
    auto player = platform_.CreateMediaPlayer("music");
    player->SetDeviceType(c.type);
    player->SetFileName(c.path);
    if (c.opens) {
      EXPECT_NO_THROW(player->Open()) << c.path;
      EXPECT_EQ(player->Mode(), MediaMode::mpStopped) << c.path;
    } else {
      EXPECT_THROW(player->Open(), base::PlatformError) << c.path;
      EXPECT_EQ(player->Mode(), MediaMode::mpNotReady) << c.path;
    }
  }
}

TEST_F(RecordingPlayerTest, AFailedOpenClosesTheFileBefore) {
  auto player = Opened(DeviceType::dtSequencer, "MIDI\\01.MID");
  player->Play();
  player->SetFileName("MIDI\\02.MID");
  EXPECT_THROW(player->Open(), base::PlatformError);
  EXPECT_EQ(player->Mode(), MediaMode::mpNotReady);
}

}  // namespace
