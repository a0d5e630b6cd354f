// The idle pass and the timer: the gates of the script, timed waits, skip
// mode and the shared random generator.
#include <gtest/gtest.h>

#include "arrange.h"
#include "game_fixture.h"

using testsupport::Arrange;
using testsupport::EngineSession;
using testsupport::GameFolder;

namespace {
// Both counters stand at 0 until the script runs and at 1 once it has run, so the tests read V001
// to learn whether an idle pass reached the script.
GameFolder CountingGame() {
  GameFolder game;
  game.Script("main", "*calc V001=V001+1\n*calc V002=V002+1");
  return game;
}
}  // namespace

TEST(IdleLoop, PassesAndTicksFollowTheVirtualClock) {
  GameFolder game = CountingGame();
  EngineSession session(game);
  engine::Engine& e = session.Engine();
  ASSERT_EQ(session.Events("run 600\n"), 0);
  EXPECT_EQ(session.Platform().Now(), 600);
  EXPECT_EQ(e.State().run.timing.tickCount, 10);
  // A script of commands runs in one pass and then ends.
  EXPECT_EQ(e.State().saved.banks.vVars[1], 1);
  EXPECT_EQ(e.State().saved.banks.vVars[2], 1);
  EXPECT_EQ(e.State().run.script.scriptActive, 0);
  // One random draw per idle pass: 30 passes in 600 ms.
  uint32_t state = 1;
  for (int i = 0; i < 30; ++i) state = state * 22695477u + 1u;
  EXPECT_EQ(e.State().run.timing.randomState, state);
}

TEST(IdleLoop, NextRandomYieldsFifteenBits) {
  GameFolder game = CountingGame();
  EngineSession session(game);
  engine::Engine& e = session.Engine();
  Arrange(e).RandomState(1);
  // state 1 -> 22695478, whose top bits give 346; the next draw gives 130.
  EXPECT_EQ(e.NextRandom(), 346u);
  EXPECT_EQ(e.NextRandom(), 130u);
  Arrange(e).RandomState(0xFFFFFFFFu);
  EXPECT_LE(e.NextRandom(), 32767u);
}

TEST(IdleLoop, ATimedWaitResumesOnThePassAfterTheThirdTick) {
  GameFolder game = CountingGame();
  EngineSession session(game);
  engine::Engine& e = session.Engine();
  Arrange(e).WaitTicks(3);
  ASSERT_EQ(session.Events("run 170\n"), 0);
  EXPECT_EQ(e.State().run.timing.waitTicks, 1);
  EXPECT_EQ(e.State().saved.banks.vVars[1], 0);
  ASSERT_EQ(session.Events("run 10\n"), 0);  // the third tick falls at 180
  EXPECT_EQ(e.State().run.timing.waitTicks, 0);
  EXPECT_EQ(e.State().saved.banks.vVars[1], 0) << "the tick comes before the idle pass of the same instant";
  ASSERT_EQ(session.Events("run 20\n"), 0);
  EXPECT_EQ(e.State().saved.banks.vVars[1], 1);
}

TEST(IdleLoop, GatesHoldTheScriptWhileTimersRun) {
  struct Case {
    const char* gate;
    void (*close)(engine::Engine&);
  } cases[] = {
      {"menuMode", [](engine::Engine& e) { Arrange(e).Menu(engine::menus::MenuMode::Choice); }},
      {"inputMode", [](engine::Engine& e) { Arrange(e).InputMode(engine::menus::InputMode::Viewer); }},
      {"clickWait", [](engine::Engine& e) { Arrange(e).ClickWait(engine::ClickWait::LineWait); }},
      {"scriptActive", [](engine::Engine& e) { Arrange(e).ScriptEnded(); }},
  };
  GameFolder game = CountingGame();
  for (const Case& c : cases) {
    EngineSession session(game);
    engine::Engine& e = session.Engine();
    c.close(e);
    Arrange(e).WaitTicks(2);
    ASSERT_EQ(session.Events("run 300\n"), 0);
    EXPECT_EQ(e.State().saved.banks.vVars[1], 0) << c.gate;
    EXPECT_EQ(e.State().run.timing.waitTicks, 0) << c.gate << ": a timed wait still counts down";
    EXPECT_EQ(e.State().run.timing.tickCount, 5) << c.gate;
  }
}

TEST(IdleLoop, SkipModeLetsNoClickWaitSurviveAPass) {
  GameFolder game = CountingGame();
  EngineSession session(game);
  engine::Engine& e = session.Engine();
  e.KeyDown(host::Key::Control, 0, 0);  // the player holds Ctrl
  Arrange(e).ClickWait(engine::ClickWait::LineWait);
  ASSERT_EQ(session.Events("run 20\n"), 0);
  EXPECT_EQ(e.State().run.timing.clickWait, engine::ClickWait::None);
  EXPECT_EQ(e.State().saved.banks.vVars[1], 1) << "the script goes on in the same pass";
}

// The windowed loop leaves idle passes out while the engine waits for the
// player and only steps the random patterns for them: that must be all such
// a pass would have done.
TEST(IdleLoop, APassLeftOutWhileWaitingWouldOnlyHaveKeptTime) {
  struct Case {
    const char* state;
    bool waits;
    void (*set)(engine::Engine&);
  } cases[] = {
      {"line wait", true, [](engine::Engine& e) { Arrange(e).ClickWait(engine::ClickWait::LineWait); }},
      {"page wait", true, [](engine::Engine& e) { Arrange(e).ClickWait(engine::ClickWait::PageWait); }},
      {"timed wait", true, [](engine::Engine& e) { Arrange(e).WaitTicks(5); }},
      {"choice menu", true, [](engine::Engine& e) { Arrange(e).Menu(engine::menus::MenuMode::Choice); }},
      {"viewer", true, [](engine::Engine& e) { Arrange(e).InputMode(engine::menus::InputMode::Viewer); }},
      {"script ended", true, [](engine::Engine& e) { Arrange(e).ScriptEnded(); }},
      {"backlog open in skip mode", true,
       [](engine::Engine& e) {
         Arrange(e).BacklogShown(0);
         e.KeyDown(host::Key::Control, 0, 0);
       }},
      {"script to run", false, [](engine::Engine&) {}},
      {"picture to repaint", false,
       [](engine::Engine& e) { Arrange(e).ClickWait(engine::ClickWait::LineWait).RepaintPending(true); }},
      {"skip mode at a wait", false,
       [](engine::Engine& e) {
         Arrange(e).ClickWait(engine::ClickWait::LineWait);
         e.KeyDown(host::Key::Control, 0, 0);
       }},
  };
  GameFolder game = CountingGame();
  for (const Case& c : cases) {
    EngineSession passed(game), skipped(game);
    c.set(passed.Engine());
    c.set(skipped.Engine());
    EXPECT_EQ(passed.Engine().IdleWaits(), c.waits) << c.state;
    passed.Engine().AppIdle();
    skipped.Engine().SkipIdle(1);
    skipped.Platform().Sleep(20);
    if (c.waits)
      EXPECT_EQ(passed.StateJson(), skipped.StateJson()) << c.state;
    else
      EXPECT_NE(passed.StateJson(), skipped.StateJson()) << c.state << ": the pass had work";
  }
}

TEST(IdleLoop, UntilWaitStopsWhenTheEngineWaits) {
  GameFolder game;
  game.Script("main", "*calc V001=1");
  EngineSession session(game);
  ASSERT_EQ(session.Events("until-wait 5000\n"), 0);
  EXPECT_EQ(session.Engine().State().run.script.scriptActive, 0);
  EXPECT_EQ(session.Platform().Now(), 20);
  // Already waiting: until-wait returns at once.
  ASSERT_EQ(session.Events("until-wait\n"), 0);
  EXPECT_EQ(session.Platform().Now(), 20);
}

TEST(ResetPresentation, ClearsThePresentationAndKeepsTheRest) {
  GameFolder game = CountingGame();
  EngineSession session(game);
  engine::Engine& e = session.Engine();
  e.OpenTextWindow();  // before the cursor and colour below, which it resets
  Arrange(e)
      .CaseState(engine::script::CaseState::ChoiceBranch)
      .TextDelay(9)
      .OverlayVisible(true)
      .OverlayPending(true)
      .ClickLatch(true)
      .WaitTicks(1)
      .InSubScript(true)
      .InCall(true)
      .NovelMode(1)
      .ClickWait(engine::ClickWait::PageWait)
      .Menu(engine::menus::MenuMode::Choice)
      .TextColumn(7)
      .TextColor(3)
      .InputMode(engine::menus::InputMode::Viewer);
  e.RunCalc("V005=5");
  e.KeyDown(host::Key::Control, 0, 0);
  e.ResetPresentation();
  EXPECT_EQ(e.State().run.script.caseState, engine::script::CaseState::None);
  EXPECT_EQ(e.State().presentation.message.textDelay, 1);
  EXPECT_EQ(e.State().run.timing.clickWait, engine::ClickWait::None);
  EXPECT_EQ(e.State().run.menus.menuMode, engine::menus::MenuMode::None);
  for (int value : {int(e.State().presentation.message.textWindowOpen), e.State().run.timing.waitTicks,
                    int(e.State().run.script.inSubScript), int(e.State().run.script.inCall),
                    e.State().run.script.novelMode, int(e.State().run.menus.clickLatch),
                    e.State().presentation.pictures.overlayVisible, int(e.State().run.timing.skipMode),
                    int(e.State().presentation.pictures.overlayPending)})
    EXPECT_EQ(value, 0);
  EXPECT_EQ(e.State().presentation.message.textColumn, 7);
  EXPECT_EQ(e.State().presentation.message.textColor, 3);
  EXPECT_EQ(e.State().run.menus.inputMode, engine::menus::InputMode::Viewer);
  EXPECT_EQ(e.State().saved.banks.vVars[5], 5);
  EXPECT_EQ(e.State().run.script.scriptActive, 1);
}
