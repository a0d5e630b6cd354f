// Scripts that reach a menu or a game screen that is not built yet run on to
// their end, and the run names each missing screen once on standard error.
#include <gtest/gtest.h>

#include <string>

#include "game_fixture.h"

using testsupport::EngineSession;
using testsupport::GameFolder;

namespace {

struct Outcome {
  std::string errors;  // what the engine wrote on standard error
  int32_t scriptActive;
  int32_t v1;
};

// Runs the script "main" with the event lines until it ends.
Outcome RunScript(const std::string& script, const std::string& events = "") {
  GameFolder game;
  game.Script("main", script);
  testing::internal::CaptureStderr();
  Outcome run{};
  {
    EngineSession session(game);
    EXPECT_EQ(session.Events(events + "until-wait 60000\n"), 0);
    run.scriptActive = session.Engine().script.scriptActive;
    run.v1 = session.Engine().banks.vVars[1];
  }
  run.errors = testing::internal::GetCapturedStderr();
  return run;
}

std::string Line(const std::string& screen) {
  return "quenlow: " + screen + " is not built yet; the script runs on\n";
}

}  // namespace

TEST(LaterScreens, ScriptsRunOnPastEveryMissingScreen) {
  struct Case {
    const char* script;
    const char* screen;
  } cases[] = {
      {"*gameclr", "the seen record"},
  };
  for (const Case& c : cases) {
    const Outcome run = RunScript(std::string(c.script) + "\n*calc V001=1");
    EXPECT_EQ(run.scriptActive, 0) << c.script;
    EXPECT_EQ(run.v1, 1) << c.script << ": the lines after it ran";
    EXPECT_EQ(run.errors, Line(c.screen)) << c.script;
  }
}

TEST(LaterScreens, EachMissingScreenIsNamedOncePerRun) {
  const Outcome run = RunScript("*gameclr\n*gameclr\n*calc V001=1");
  EXPECT_EQ(run.scriptActive, 0);
  EXPECT_EQ(run.v1, 1);
  EXPECT_EQ(run.errors, Line("the seen record"));
}

TEST(LaterScreens, TheSystemMenusSettingsEntryNamesTheSettingsDialog) {
  const Outcome run = RunScript(
      "あ▼\n*calc V001=1", "until-wait 5000\nclick 300 200 right\nmove 50 30\nclick 50 30\nclick 300 200\n");
  EXPECT_EQ(run.scriptActive, 0);
  EXPECT_EQ(run.v1, 1);
  EXPECT_EQ(run.errors, Line("the settings dialog"));
}
