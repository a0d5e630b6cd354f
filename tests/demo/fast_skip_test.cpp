// Fast skip over the demo's opening once it has been read: the real program,
// headless, passes the title and the opening at once and stops at the
// lobby's first line, which was never shown. The time it takes in a window
// is demo/measure-fast-skip.sh's to say.
#include <gtest/gtest.h>

#include <string>

#include "demo_game.h"
#include "state_json.h"
#include "test_support.h"

namespace {

// Runs the events on the demo with the save folder `saves`; the exit status.
int Play(const std::string& dir, const std::string& saves, const std::string& events) {
  testsupport::WriteFileText(dir + "/play.events", events);
  const std::string command = "cd " + testsupport::Quote(dir) + " && " +
                              testsupport::Quote(testsupport::QuenlowProgram()) + " --headless --game " +
                              testsupport::Quote(demotest::GameDir()) + " --config-dir config --save-dir " +
                              testsupport::Quote(saves) + " --events play.events 2>&1";
  std::string output;
  return testsupport::RunCommand(command, &output);
}

}  // namespace

TEST(DemoFastSkip, PassesTheReadOpeningAndStopsAtTheLobbysFirstLine) {
  const std::string dir = testsupport::MakeTempDir("demo-fast-skip"), saves = dir + "/saves";
  // The title's page and the opening's six waits (the last in the message
  // sub-script it calls), read; the program ends before the lobby's first
  // line shows.
  std::string reading;
  for (int wait = 0; wait < 7; ++wait) reading += "until-wait\nclick 320 200\n";
  ASSERT_EQ(Play(dir, saves, reading + "quit\n"), 0);

  ASSERT_EQ(Play(dir, saves, "until-wait\nstate title.json\nkey ctrl down\nrun 300\nstate stop.json\n"), 0);
  const testsupport::Json title = testsupport::ReadStateJson(dir + "/title.json"),
                         stop = testsupport::ReadStateJson(dir + "/stop.json");
  EXPECT_EQ(title["script"], "main");
  EXPECT_EQ(stop["script"], "lobby");
  EXPECT_EQ(stop["autoAdvance"], 0) << "Ctrl's skip ended there";
  EXPECT_EQ(stop["lineBuffer"].get<std::string>().find("[delay 20]――午後十一時。"), 0u) << stop["lineBuffer"];
  EXPECT_LE(stop["time"].get<int64_t>() - title["time"].get<int64_t>(), 300);
}
