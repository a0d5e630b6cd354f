// The program itself, run headless: the state file lists the players'
// operations and the errors shown, as the harness reads them.
#include <gtest/gtest.h>

#include "audio/media_files.h"
#include "audio_session.h"
#include "state_json.h"

using testsupport::GameFolder;

namespace {

testsupport::Json StateAfter(const GameFolder& game, const std::string& events) {
  std::string dir = testsupport::MakeTempDir("run");
  testsupport::WriteFileText(dir + "/events.txt", events + "state " + dir + "/state.json\n");
  std::string output;
  int status =
      testsupport::RunCommand(testsupport::Quote(testsupport::QuenlowProgram()) + " --headless --game " +
                                  testsupport::Quote(game.Path()) + " --config-dir '" + dir + "' --events " +
                                  testsupport::Quote(dir + "/events.txt") + " 2>&1",
                              &output);
  EXPECT_EQ(status, 0) << output;
  return testsupport::ReadStateJson(dir + "/state.json");
}

TEST(StateAudio, ListsEveryOperationAndTheErrorsShown) {
  GameFolder game;
  // No MIDI/09.MID is made, so `*music 9` closes the device, tries the open and logs no rewind or
  // play after it.
  game.Script("main", "*music 5\n*voice 90022\n*music 9")
      .File("MIDI/05.MID", testmedia::MidiOfLength(1000))
      .File("wave/9/90022.wav", testmedia::WavOfLength(100));
  testsupport::Json state = StateAfter(game, "run 3100\n");
  EXPECT_EQ(state["audio"],
            testsupport::Json::array({"music close", "music open MIDI/05.MID", "music rewind", "music play",
                                      "voice close", "voice open wave/9/90022.wav", "voice rewind",
                                      "voice play", "music close", "music open MIDI/09.MID"}))
      << state;
  ASSERT_FALSE(state["errors"].empty()) << state;
  EXPECT_TRUE(state["errors"][0].get<std::string>().starts_with("MIDI/09.MID: ")) << state;
  // The failed track 9 leaves the number at 5.
  EXPECT_EQ(state["musicTrack"], 5) << state;
}

}  // namespace
