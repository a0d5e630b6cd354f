// The keys beside the mouse, driven through the headless event script: each
// key does what its mouse button does at the pointer, and Ctrl holds skip
// mode.
#include <gtest/gtest.h>

#include "game_fixture.h"
#include "state_json.h"

using testsupport::EngineSession;
using testsupport::GameFolder;
using testsupport::Json;

namespace {

// A page wait, then a line wait, then text that is still being typed out
// slowly when the tests look at it.
GameFolder TypingGame() {
  GameFolder game;
  game.Script("main",
              "*gra S00F,0\n"
              "ひとつめ▼\n"
              "ふたつめ〓\n"
              "[delay 40]みっつめのながいぎょう\n"
              "*calc V001=1");
  return game;
}

Json StateOf(EngineSession& session) { return testsupport::ParseStateJson(session.StateJson()); }

// What the passing time alone changes is left out.
Json WithoutClock(Json state) {
  for (const char* key : {"time", "tickCount", "random"}) state.erase(key);
  return state;
}

struct KeyCase {
  const char* name;
  const char* before;  // events that bring the engine where the key acts
  const char* keys;    // the key events
  const char* mouse;   // the mouse events they stand for
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class KeyActsAsButton : public ::testing::TestWithParam<KeyCase> {};

}  // namespace

// The same game driven twice, once with the key and once with the button:
// the states and pictures must be the same afterwards, and must differ from
// the state before (so the key did act).
TEST_P(KeyActsAsButton, LeavesTheSameStateAndPicture) {
  const KeyCase& c = GetParam();
  GameFolder game = TypingGame();
  EngineSession byKey(game), byMouse(game);
  for (EngineSession* session : {&byKey, &byMouse}) ASSERT_EQ(session->Events(c.before), 0);
  const Json before = StateOf(byKey);
  ASSERT_EQ(byKey.Events(c.keys), 0);
  ASSERT_EQ(byMouse.Events(c.mouse), 0);
  const Json afterKey = StateOf(byKey), afterMouse = StateOf(byMouse);
  EXPECT_EQ(afterKey, afterMouse);
  EXPECT_NE(WithoutClock(afterKey), WithoutClock(before)) << "the key changed nothing";
  EXPECT_EQ(byKey.Engine().windowPicture.SaveToStream(), byMouse.Engine().windowPicture.SaveToStream());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyActsAsButton,
    ::testing::Values(KeyCase{"EnterEndsAPageWait", "until-wait\n", "move 200 100\nkey enter\nrun 100\n",
                              "move 200 100\nclick 200 100\nrun 100\n"},
                      KeyCase{"SpaceEndsALineWait", "until-wait\nclick 10 10\nuntil-wait\n",
                              "key space\nrun 100\n", "click 10 10\nrun 100\n"},
                      KeyCase{"EnterHeldDownIsAPressWithoutRelease", "until-wait\n",
                              "move 5 6\nkey enter down\nrun 40\n", "move 5 6\ndown 5 6\nrun 40\n"},
                      KeyCase{"EnterWhileTextIsTypedOnlyRepaintsTheCorner",
                              "until-wait\nclick 1 1\nuntil-wait\nclick 1 1\nrun 200\n", "key enter\n",
                              "click 1 1\n"},
                      KeyCase{"EscapeIsTheRightButton", "until-wait\nkey ctrl down\n",
                              "move 300 40\nkey escape\nrun 100\n",
                              "move 300 40\nclick 300 40 right\nrun 100\n"}),
    [](const ::testing::TestParamInfo<KeyCase>& paramInfo) { return std::string(paramInfo.param.name); });

TEST(Keys, EscapeOpensAndClosesTheSystemMenu) {
  GameFolder game = TypingGame();
  EngineSession session(game);
  ASSERT_EQ(session.Events("until-wait\n"), 0);
  engine::Engine& e = session.Engine();
  ASSERT_EQ(session.Events("key escape\n"), 0);
  EXPECT_EQ(e.State().run.menus.menuMode, engine::menus::MenuMode::System);
  ASSERT_EQ(session.Events("run 100\nkey escape\n"), 0);
  EXPECT_EQ(e.State().run.menus.menuMode, engine::menus::MenuMode::None);
  EXPECT_EQ(e.State().run.timing.clickWait, engine::ClickWait::PageWait)
      << "closing the menu leaves the wait";
}

TEST(Keys, WhileADialogIsModalTheMainWindowTakesNoKey) {
  GameFolder game = TypingGame();
  EngineSession session(game);
  // The system menu's first entry opens the settings dialog; the event
  // script's lines run inside its modal loop until it closes.
  ASSERT_EQ(session.Events("until-wait\nclick 320 200 right\nmove 40 30\nclick 40 30\n"
                           "state before.json\nkey enter\nkey escape\nkey ctrl down\nstate after.json\n"
                           "settings close\nkey enter\n"),
            0);
  const Json before = testsupport::ReadStateJson(game.Path() + "/before.json");
  EXPECT_TRUE(before["form3"]["visible"].get<bool>());
  EXPECT_EQ(testsupport::ReadStateJson(game.Path() + "/after.json"), before);
  EXPECT_EQ(session.Engine().State().run.timing.clickWait, engine::ClickWait::None)
      << "once the dialog is closed the keys act again";
}

TEST(Keys, CtrlHoldsSkipModeWhileItIsDown) {
  GameFolder game = TypingGame();
  EngineSession session(game);
  engine::Engine& e = session.Engine();
  // Ctrl's skip stops at text not read before, unless the options say everything.
  testsupport::ChooseReaderOption(e, formats::ReaderOption::SkipEverything, 1);
  ASSERT_EQ(session.Events("until-wait\nkey ctrl down\n"), 0);
  EXPECT_EQ(e.State().run.timing.skipMode, 1);
  // Both waits pass by themselves, and the slow line is reached.
  ASSERT_EQ(session.Events("run 200\n"), 0);
  EXPECT_EQ(e.State().run.timing.clickWait, engine::ClickWait::None);
  EXPECT_EQ(e.State().presentation.message.textDelay, 40);
  ASSERT_EQ(session.Events("key ctrl up\n"), 0);
  EXPECT_EQ(e.State().run.timing.skipMode, 0);
}

TEST(Keys, SkipModeEndsWithCtrlAndAWaitThenHolds) {
  GameFolder game;
  game.Script("main", "いち▼\nに▼\nさん▼\n*calc V001=1");
  EngineSession session(game);
  engine::Engine& e = session.Engine();
  ASSERT_EQ(session.Events("until-wait\nkey ctrl\nrun 400\n"), 0);
  EXPECT_EQ(e.State().run.timing.skipMode, 0);
  EXPECT_EQ(e.State().run.timing.clickWait, engine::ClickWait::PageWait)
      << "a press and release of Ctrl skips nothing for good";
  EXPECT_EQ(e.State().saved.banks.vVars[1], 0);
}

TEST(Keys, BadKeyLinesAreReportedWithTheirLine) {
  GameFolder game = TypingGame();
  for (const char* line : {"key\n", "key shift\n", "key enter sideways\n", "key enter down up\n"}) {
    EngineSession session(game);
    testing::internal::CaptureStderr();
    EXPECT_EQ(session.Events(line), 1) << line;
    EXPECT_NE(testing::internal::GetCapturedStderr().find("events:1: key:"), std::string::npos) << line;
  }
}
