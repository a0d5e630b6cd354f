// A sound file the player cannot open or decode: the platform error reaches
// the top-level handler, which shows it; the engine runs on and the music
// channel keeps its track number.
#include <gtest/gtest.h>

#include <ostream>

#include "audio/media_files.h"
#include "audio_session.h"

using namespace testaudio;
using namespace testmedia;
using testsupport::EngineSession;
using testsupport::GameFolder;

namespace {

struct BadFile {
  const char* name;
  // When false the file is not written at all and bytes goes unused.
  bool present;
  Bytes bytes;
};

// GoogleTest finds this by argument lookup and prints the name; without it a failure would show
// the struct as raw bytes.
void PrintTo(const BadFile& file, std::ostream* os) { *os << file.name; }

// Without its last three bytes the file ends before the length given in its track header is
// reached.
Bytes CutMidi() {
  Bytes whole = MidiOfLength(1000);
  return Bytes(whole.begin(), whole.end() - 3);
}

const BadFile kBadMidi[] = {
    {"Missing", false, {}},
    {"NotMidi", true, Tag("this is no music")},
    {"CutShort", true, CutMidi()},
    {"AWaveFile", true, WavOfLength(1000)},
};

class BadMusicFile : public testing::TestWithParam<BadFile> {};

TEST_P(BadMusicFile, IsShownAndTheTrackStays) {
  GameFolder game;
  game.Script("main", "*music 5\n*music 9\n*calc V001=1").File("MIDI/05.MID", MidiOfLength(1000));
  game.File("MIDI/06.MID", MidiOfLength(1000));
  if (GetParam().present) game.File("MIDI/09.MID", GetParam().bytes);
  EngineSession session(game);
  engine::Engine& e = session.Engine();
  ASSERT_EQ(session.Events("run 100\n"), 0);
  const auto& errors = session.Platform().ShownErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("MIDI/09.MID"), std::string::npos) << errors[0];
  EXPECT_EQ(e.State().presentation.sound.musicTrack, 5);
  EXPECT_EQ(e.State().saved.banks.vVars[1], 1) << "the script goes on after the error";
  const Log tried = Joined({Started("music", "MIDI/05.MID"), {"music close", "music open MIDI/09.MID"}});
  EXPECT_EQ(AudioLog(session), tried);
  // The device stays closed: the check finds nothing to restart.
  ASSERT_EQ(session.Events("run 7000\n"), 0);
  EXPECT_EQ(AudioLog(session), tried);
  // Track 5 is still the current track, so asking for it changes nothing.
  e.Sound().PlayMusic(5);
  EXPECT_EQ(AudioLog(session), tried);
  // Another track plays.
  e.Sound().PlayMusic(6);
  EXPECT_EQ(AudioLogFrom(session, tried.size()), Started("music", "MIDI/06.MID"));
  EXPECT_EQ(e.State().presentation.sound.musicTrack, 6);
  EXPECT_EQ(session.Platform().ShownErrors().size(), 1u);
}

TEST_P(BadMusicFile, AsTheFirstTrackLeavesNoMusic) {
  GameFolder game;
  game.Script("main", "*music 9");
  if (GetParam().present) game.File("MIDI/09.MID", GetParam().bytes);
  EngineSession session(game);
  ASSERT_EQ(session.Events("run 4000\n"), 0);
  EXPECT_EQ(session.Platform().ShownErrors().size(), 1u);
  EXPECT_EQ(session.Engine().State().presentation.sound.musicTrack, 0);
  EXPECT_EQ(AudioLog(session), (Log{"music close", "music open MIDI/09.MID"}));
}

INSTANTIATE_TEST_SUITE_P(Files, BadMusicFile, testing::ValuesIn(kBadMidi),
                         [](const testing::TestParamInfo<BadFile>& paramInfo) {
                           return paramInfo.param.name;
                         });

// The voice test writes the file without looking at present, so a missing file cannot be expressed
// in this table.
const BadFile kBadWave[] = {
    {"NotWave", true, Tag("RIFF")},
    {"NoDataChunk", true, RiffWave({RiffChunk("fmt ", PcmFormat(1, 8000, 8))})},
    {"AMidiFile", true, MidiOfLength(1000)},
};

class BadVoiceFile : public testing::TestWithParam<BadFile> {};

TEST_P(BadVoiceFile, IsShownAndTheScriptGoesOn) {
  GameFolder game;
  game.Script("main", "*voice 90022\n*calc V001=1").File("wave/9/90022.wav", GetParam().bytes);
  EngineSession session(game);
  ASSERT_EQ(session.Events("run 100\n"), 0);
  const auto& errors = session.Platform().ShownErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("wave/9/90022.wav"), std::string::npos) << errors[0];
  EXPECT_EQ(session.Engine().State().saved.banks.vVars[1], 1);
  EXPECT_EQ(AudioLog(session), (Log{"voice close", "voice open wave/9/90022.wav"}));
}

INSTANTIATE_TEST_SUITE_P(Files, BadVoiceFile, testing::ValuesIn(kBadWave),
                         [](const testing::TestParamInfo<BadFile>& paramInfo) {
                           return paramInfo.param.name;
                         });

}  // namespace
