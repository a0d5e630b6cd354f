// The voice channel through the headless player's log: the two file names a
// voice name is tried under, where the name ends, the Wave switch, and a new
// voice cutting off the one before.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

#include "audio/media_files.h"
#include "audio_session.h"

using namespace testaudio;
using testmedia::WavOfLength;
using testsupport::EngineSession;
using testsupport::GameFolder;

namespace {

struct VoiceCase {
  const char* name;
  std::vector<std::string> files;  // game-folder paths; one ending in "/" is a folder
  std::string text;                // what the voice command hands over
  std::string opened;              // the path the player opens; empty for no sound
};

const VoiceCase kVoiceCases[] = {
    {"SubFolderFirst", {"wave/9/90022.wav", "wave/90022.wav"}, "90022", "wave/9/90022.wav"},
    {"FlatWhenNoSubFolderFile", {"wave/90022.wav"}, "90022", "wave/90022.wav"},
    {"NeitherFileNoSound", {"wave/9/90023.wav", "wave/9022.wav"}, "90022", ""},
    {"AFolderIsNoFile", {"wave/9/90022.wav/", "wave/90022.wav"}, "90022", "wave/90022.wav"},
    {"FilesInOtherCase", {"WAVE/9/90022.WAV"}, "90022", "wave/9/90022.wav"},
    {"NameEndsAtTheBracket", {"wave/a/abc.wav", "wave/a/abc]def.wav"}, "abc]def", "wave/a/abc.wav"},
    {"NameEndsAtTheFirstBracket", {"wave/abc.wav"}, "abc]d]ef", "wave/abc.wav"},
    // The name buffer holds 15 bytes.
    {"LongNameCutTo15Bytes",
     {"wave/a/abcdefghijklmno.wav", "wave/a/abcdefghijklmnopqrst.wav"},
     "abcdefghijklmnopqrst",
     "wave/a/abcdefghijklmno.wav"},
    {"FifteenBytesKept", {"wave/a/abcdefghijklmno.wav"}, "abcdefghijklmno]", "wave/a/abcdefghijklmno.wav"},
    // An empty name tries the folder wave\ itself, then wave\.wav.
    {"EmptyNameNoSound", {"wave/9/90022.wav", "wave/x.wav"}, "", ""},
    {"EmptyNameBeforeBracket", {"wave/9/90022.wav"}, "]90022", ""},
    {"EmptyNameTriesDotWav", {"wave/.wav"}, "", "wave/.wav"},
};

void PrintTo(const VoiceCase& c, std::ostream* os) { *os << c.name; }

class VoiceNames : public testing::TestWithParam<VoiceCase> {};

TEST_P(VoiceNames, OpenTheFirstFileThatExists) {
  GameFolder game;
  game.Script("main", "*voice " + GetParam().text);
  for (const std::string& path : GetParam().files) {
    if (path.back() == '/')
      std::filesystem::create_directories(game.Path() + "/" + path);
    else
      game.File(path, WavOfLength(500));
  }
  EngineSession session(game);
  ASSERT_EQ(session.Events("run 100\n"), 0);
  EXPECT_EQ(AudioLog(session), GetParam().opened.empty() ? Log{} : Started("voice", GetParam().opened));
  // A voice that is under neither name is named once, with the script's line.
  const auto& errors = session.Platform().ShownErrors();
  if (GetParam().opened.empty()) {
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("main:1: no voice \"", 0), 0u) << errors[0];
  } else {
    EXPECT_TRUE(errors.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Names, VoiceNames, testing::ValuesIn(kVoiceCases),
                         [](const testing::TestParamInfo<VoiceCase>& paramInfo) {
                           return paramInfo.param.name;
                         });

TEST(Voice, SwitchedOffNothingPlays) {
  GameFolder game;
  game.Script("main", "*voice 90022").File("wave/9/90022.wav", WavOfLength(500));
  EngineSession session(game, ConfigWithSwitches(0, 1));
  ASSERT_EQ(session.Events("run 100\n"), 0);
  EXPECT_EQ(session.Engine().State().presentation.sound.voiceEnabled, 0);
  EXPECT_TRUE(AudioLog(session).empty());
}

TEST(Voice, MusicSwitchedOffLeavesTheVoiceOn) {
  GameFolder game;
  game.Script("main", "*voice 90022").File("wave/9/90022.wav", WavOfLength(500));
  EngineSession session(game, ConfigWithSwitches(1, 0));
  ASSERT_EQ(session.Events("run 100\n"), 0);
  EXPECT_EQ(AudioLog(session), Started("voice", "wave/9/90022.wav"));
}

TEST(Voice, ANewVoiceCutsOffTheOneBefore) {
  GameFolder game;
  game.Script("main", "*voice 90022\n*voice 90023")
      .File("wave/9/90022.wav", WavOfLength(5000))
      .File("wave/9/90023.wav", WavOfLength(5000));
  EngineSession session(game);
  ASSERT_EQ(session.Events("run 100\n"), 0);
  // The first is still playing when the second closes the device.
  EXPECT_EQ(AudioLog(session),
            Joined({Started("voice", "wave/9/90022.wav"), Started("voice", "wave/9/90023.wav")}));
  EXPECT_EQ(session.Engine().Sound().VoicePlayer().Mode(), host::MediaMode::mpPlaying);
  // Nothing repeats a voice.
  ASSERT_EQ(session.Events("run 12000\n"), 0);
  EXPECT_EQ(AudioLog(session).size(), 8u);
  EXPECT_EQ(session.Engine().Sound().VoicePlayer().Mode(), host::MediaMode::mpStopped);
}

TEST(Voice, PlaysBesideTheMusic) {
  GameFolder game;
  game.Script("main", "*music 5\n*voice 90022")
      .File("MIDI/05.MID", testmedia::MidiOfLength(10000))
      .File("wave/90022.wav", WavOfLength(500));
  EngineSession session(game);
  ASSERT_EQ(session.Events("run 100\n"), 0);
  EXPECT_EQ(AudioLog(session), Joined({Started("music", "MIDI/05.MID"), Started("voice", "wave/90022.wav")}));
  EXPECT_EQ(session.Engine().Sound().MusicPlayer().Mode(), host::MediaMode::mpPlaying);
}

}  // namespace
