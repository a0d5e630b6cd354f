// The music channel through the headless player's log: which file each track
// names, repeated tracks, music 0, the BGM switch, the restart of a finished
// track on the music check, and shutdown.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <sstream>

#include "audio/media_files.h"
#include "audio_session.h"

using namespace testaudio;
using testmedia::MidiOfLength;
using testsupport::EngineSession;
using testsupport::GameFolder;

namespace {

// Tracks of 10 s unless a test says otherwise: none ends in a short test.
GameFolder MusicGame(const std::string& script, uint32_t lengthMs = 10000) {
  GameFolder game;
  game.Script("main", script);
  for (const char* name : {"05", "06", "07", "12", "123", "-5"})
    game.File(std::string("MIDI/") + name + ".MID", MidiOfLength(lengthMs));
  return game;
}

const Log kStart5 = Started("music", "MIDI/05.MID");

TEST(Music, TrackNumbersNameTheirFiles) {
  struct Case {
    const char* line;
    int32_t track;
    const char* path;
  } cases[] = {
      {"*music 5", 5, "MIDI/05.MID"},   {"*music 7", 7, "MIDI/07.MID"},
      {"*music 12", 12, "MIDI/12.MID"}, {"*music 123", 123, "MIDI/123.MID"},
      {"*music -5", -5, "MIDI/-5.MID"}, {"*music  007x", 7, "MIDI/07.MID"},
  };
  for (const Case& c : cases) {
    GameFolder game = MusicGame(c.line);
    EngineSession session(game);
    ASSERT_EQ(session.Events("run 100\n"), 0);
    EXPECT_EQ(AudioLog(session), Started("music", c.path)) << c.line;
    EXPECT_EQ(session.Engine().State().presentation.sound.musicTrack, c.track) << c.line;
    EXPECT_TRUE(session.Platform().ShownErrors().empty()) << c.line;
  }
}

TEST(Music, TheSameTrackAgainNeitherRestartsNorChangesAnything) {
  GameFolder game = MusicGame("*music 5\n*music 5\n*music 6\n*music 6");
  EngineSession session(game);
  ASSERT_EQ(session.Events("run 100\n"), 0);
  EXPECT_EQ(AudioLog(session), Joined({kStart5, Started("music", "MIDI/06.MID")}));
  EXPECT_EQ(session.Engine().State().presentation.sound.musicTrack, 6);
}

TEST(Music, MusicZeroStopsAndLeavesTheDeviceOpen) {
  GameFolder game = MusicGame("*music 5\n*music 0\n*music 0", 1000);
  EngineSession session(game);
  ASSERT_EQ(session.Events("run 100\n"), 0);
  EXPECT_EQ(AudioLog(session), Joined({kStart5, {"music stop"}}));
  EXPECT_EQ(session.Engine().State().presentation.sound.musicTrack, 0);
  // No track is loaded, so the check restarts nothing.
  ASSERT_EQ(session.Events("run 7000\n"), 0);
  EXPECT_EQ(AudioLog(session), Joined({kStart5, {"music stop"}}));
}

TEST(Music, MusicZeroWithNothingLoadedDoesNothing) {
  GameFolder game = MusicGame("*music 0");
  EngineSession session(game);
  ASSERT_EQ(session.Events("run 100\n"), 0);
  EXPECT_TRUE(AudioLog(session).empty());
  EXPECT_EQ(session.Engine().State().presentation.sound.musicTrack, 0);
}

TEST(Music, SwitchedOffFromTheStartNothingPlays) {
  GameFolder game = MusicGame("*music 3");
  EngineSession session(game, ConfigWithSwitches(1, 0));
  engine::Engine& e = session.Engine();
  ASSERT_EQ(session.Events("run 4000\n"), 0);
  EXPECT_EQ(e.State().presentation.sound.bgmEnabled, 0);
  EXPECT_EQ(e.State().presentation.sound.musicTrack, 0);
  EXPECT_EQ(e.State().presentation.sound.musicPollTicks, 50)
      << "the countdown stays loaded while music is off";
  EXPECT_TRUE(AudioLog(session).empty());
  // Switched on later: nothing plays until the next music command.
  e.Sound().SetSwitches(true, e.State().presentation.sound.voiceEnabled != 0);
  ASSERT_EQ(session.Events("run 7000\n"), 0);
  EXPECT_TRUE(AudioLog(session).empty());
  e.Sound().PlayMusic(5);
  EXPECT_EQ(AudioLog(session), kStart5);
}

TEST(Music, WhileSwitchedOffMusicZeroKeepsTheTrack) {
  GameFolder game = MusicGame("*music 5");
  EngineSession session(game);
  engine::Engine& e = session.Engine();
  ASSERT_EQ(session.Events("run 100\n"), 0);
  e.Sound().SetSwitches(false, e.State().presentation.sound.voiceEnabled != 0);
  e.Sound().PlayMusic(0);
  e.Sound().PlayMusic(6);
  EXPECT_EQ(e.State().presentation.sound.musicTrack, 5);
  EXPECT_EQ(AudioLog(session), kStart5) << "not even a stop";
}

// Ticks (counted by tickCount) on which the finished track was started again;
// the first tick's idle passes run the script, which starts it at 20 ms.
std::vector<int> RestartTicks(EngineSession& session, int lastTick) {
  EXPECT_EQ(session.Events("run 60\n"), 0);
  EXPECT_EQ(AudioLog(session), kStart5);
  std::vector<int> ticks;
  size_t seen = AudioLog(session).size();
  while (session.Engine().State().run.timing.tickCount < lastTick) {
    EXPECT_EQ(session.Events("run 60\n"), 0);
    if (AudioLog(session).size() == seen) continue;
    EXPECT_EQ(AudioLogFrom(session, seen), (Log{"music rewind", "music play"}));
    seen = AudioLog(session).size();
    ticks.push_back(session.Engine().State().run.timing.tickCount);
  }
  return ticks;
}

struct RestartCase {
  const char* name;
  uint32_t lengthMs;
  int lastTick;
  std::vector<int> restartTicks;
};

// Checks fall on every 51st tick (51 at 3060 ms, 102 at 6120 ms, 153 at
// 9180 ms, ...); a restart starts the track again at that instant.
const RestartCase kRestartCases[] = {
    // Ends at 1020 ms; each restart ends long before the next check.
    {"EndsLongBeforeTheCheck", 1000, 160, {51, 102, 153}},
    // Ends at 3060 ms, on the check itself; then 6100, 9160.
    {"EndsOnTheCheck", 3040, 160, {51, 102, 153}},
    // Ends at 3061 ms, just after the check: the next check, 51 ticks on.
    // Started again on a check, it ends before the next one.
    {"EndsJustAfterTheCheck", 3041, 210, {102, 153, 204}},
    // Ends at 7020 ms: two checks pass while it plays; restarted at 9180 it
    // ends at 16180, after the check at 15300.
    {"LongerThanTwoChecks", 7000, 310, {153, 306}},
    {"EmptyTrack", 0, 110, {51, 102}},
};

void PrintTo(const RestartCase& c, std::ostream* os) { *os << c.name; }

class MusicRestart : public testing::TestWithParam<RestartCase> {};

TEST_P(MusicRestart, OnTheFirstCheckAfterTheEnd) {
  GameFolder game = MusicGame("*music 5", GetParam().lengthMs);
  EngineSession session(game);
  EXPECT_EQ(RestartTicks(session, GetParam().lastTick), GetParam().restartTicks);
}

INSTANTIATE_TEST_SUITE_P(Tracks, MusicRestart, testing::ValuesIn(kRestartCases),
                         [](const testing::TestParamInfo<RestartCase>& paramInfo) {
                           return paramInfo.param.name;
                         });

TEST(Music, SwitchedOffWhilePlayingTheTrackRunsOutAndStaysSilent) {
  GameFolder game = MusicGame("*music 5", 1000);
  EngineSession session(game);
  engine::Engine& e = session.Engine();
  ASSERT_EQ(session.Events("run 60\n"), 0);
  e.Sound().SetSwitches(false, e.State().presentation.sound.voiceEnabled != 0);
  while (e.State().run.timing.tickCount < 200) ASSERT_EQ(session.Events("run 60\n"), 0);
  EXPECT_EQ(AudioLog(session), kStart5);
  EXPECT_EQ(e.State().presentation.sound.musicPollTicks, 50);
  EXPECT_EQ(e.Sound().MusicPlayer().Mode(), host::MediaMode::mpStopped);
  // Switched on after tick 200: the countdown runs from 50 and the check on
  // the 50th tick after restarts track 5 from its beginning.
  e.Sound().SetSwitches(true, e.State().presentation.sound.voiceEnabled != 0);
  while (e.State().run.timing.tickCount < 249) ASSERT_EQ(session.Events("run 60\n"), 0);
  EXPECT_EQ(AudioLog(session), kStart5);
  ASSERT_EQ(session.Events("run 60\n"), 0);
  EXPECT_EQ(e.State().run.timing.tickCount, 250);
  EXPECT_EQ(AudioLogFrom(session, kStart5.size()), (Log{"music rewind", "music play"}));
  EXPECT_EQ(e.State().presentation.sound.musicTrack, 5);
}

// Closing the main form stops the music first; only the engine is built here,
// so that the log outlives it.
TEST(Music, ClosingTheEngineStopsTheMusic) {
  for (bool playing : {true, false}) {
    GameFolder game = MusicGame(playing ? "*music 5" : "*music 0");
    host::headless::HeadlessPlatform platform(
        {testsupport::MakeTempDir("config"), 1920, 1080, "-", game.Path()});
    platform.Files().SetRoot(game.Path());
    auto engine = std::make_unique<engine::Engine>(platform);
    platform.Start({[&] { engine->AppIdle(); }, [&] { engine->TimerTick(); }});
    std::istringstream events("run 100\n");
    ASSERT_EQ(platform.RunScript(events, "events"), 0);
    engine.reset();
    EXPECT_EQ(platform.AudioLog(), playing ? Joined({kStart5, {"music stop"}}) : Log{}) << playing;
  }
}

}  // namespace
