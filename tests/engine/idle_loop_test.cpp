// The idle pass and the timer: the gates of the script, timed waits, skip
// mode and the shared random generator.
#include <gtest/gtest.h>

#include "game_fixture.h"

using testsupport::EngineSession;
using testsupport::GameFolder;

namespace {
GameFolder CountingGame() {
  GameFolder game;
  game.Script("main", "*calc V001=V001+1\n*calc V002=V002+1");
  return game;
}
}  // namespace

TEST(IdleLoop, PassesAndTicksFollowTheVirtualClock) {
  GameFolder game = CountingGame();
  EngineSession session(game);
  TForm1& e = session.Engine();
  ASSERT_EQ(session.Events("run 600\n"), 0);
  EXPECT_EQ(session.Platform().Now(), 600);
  EXPECT_EQ(e.tickCount, 10);
  // A script of commands runs in one pass and then ends.
  EXPECT_EQ(e.vVars[1], 1);
  EXPECT_EQ(e.vVars[2], 1);
  EXPECT_EQ(e.scriptActive, 0);
  // One random draw per idle pass: 30 passes in 600 ms.
  uint32_t state = 1;
  for (int i = 0; i < 30; ++i) state = state * 22695477u + 1u;
  EXPECT_EQ(e.randomState, state);
}

TEST(IdleLoop, NextRandomYieldsFifteenBits) {
  GameFolder game = CountingGame();
  EngineSession session(game);
  TForm1& e = session.Engine();
  e.randomState = 1;
  // state 1 -> 22695478, whose top bits give 346; the next draw gives 130.
  EXPECT_EQ(e.NextRandom(), 346u);
  EXPECT_EQ(e.NextRandom(), 130u);
  e.randomState = 0xFFFFFFFFu;
  EXPECT_LE(e.NextRandom(), 32767u);
}

TEST(IdleLoop, ATimedWaitResumesOnThePassAfterTheThirdTick) {
  GameFolder game = CountingGame();
  EngineSession session(game);
  TForm1& e = session.Engine();
  e.waitTicks = 3;
  ASSERT_EQ(session.Events("run 170\n"), 0);
  EXPECT_EQ(e.waitTicks, 1);
  EXPECT_EQ(e.vVars[1], 0);
  ASSERT_EQ(session.Events("run 10\n"), 0);  // the third tick falls at 180
  EXPECT_EQ(e.waitTicks, 0);
  EXPECT_EQ(e.vVars[1], 0) << "the tick comes before the idle pass of the same instant";
  ASSERT_EQ(session.Events("run 20\n"), 0);
  EXPECT_EQ(e.vVars[1], 1);
}

TEST(IdleLoop, GatesHoldTheScriptWhileTimersRun) {
  struct Case {
    const char* gate;
    void (*close)(TForm1&);
  } cases[] = {
      {"menuMode", [](TForm1& e) { e.menuMode = 1; }},
      {"inputMode", [](TForm1& e) { e.inputMode = 2; }},
      {"clickWait", [](TForm1& e) { e.clickWait = 2; }},
      {"scriptActive", [](TForm1& e) { e.scriptActive = 0; }},
  };
  GameFolder game = CountingGame();
  for (const Case& c : cases) {
    EngineSession session(game);
    TForm1& e = session.Engine();
    c.close(e);
    e.waitTicks = 2;
    ASSERT_EQ(session.Events("run 300\n"), 0);
    EXPECT_EQ(e.vVars[1], 0) << c.gate;
    EXPECT_EQ(e.waitTicks, 0) << c.gate << ": a timed wait still counts down";
    EXPECT_EQ(e.tickCount, 5) << c.gate;
  }
}

TEST(IdleLoop, SkipModeLetsNoClickWaitSurviveAPass) {
  GameFolder game = CountingGame();
  EngineSession session(game);
  TForm1& e = session.Engine();
  e.autoAdvance = 1;
  e.clickWait = 2;
  ASSERT_EQ(session.Events("run 20\n"), 0);
  EXPECT_EQ(e.clickWait, 0);
  EXPECT_EQ(e.vVars[1], 1) << "the script goes on in the same pass";
}

TEST(IdleLoop, UntilWaitStopsWhenTheEngineWaits) {
  GameFolder game;
  game.Script("main", "*calc V001=1");
  EngineSession session(game);
  ASSERT_EQ(session.Events("until-wait 5000\n"), 0);
  EXPECT_EQ(session.Engine().scriptActive, 0);
  EXPECT_EQ(session.Platform().Now(), 20);
  // Already waiting: until-wait returns at once.
  ASSERT_EQ(session.Events("until-wait\n"), 0);
  EXPECT_EQ(session.Platform().Now(), 20);
}

TEST(ResetPresentation, ClearsThePresentationAndKeepsTheRest) {
  GameFolder game = CountingGame();
  EngineSession session(game);
  TForm1& e = session.Engine();
  e.caseState = 2;
  e.textDelay = 9;
  e.textWindowOpen = e.autoAdvance = e.overlayPending = e.clickLatch = 1;
  e.clickWait = e.waitTicks = e.menuMode = e.inSubScript = e.inCall = e.novelMode = e.overlayVisible = 1;
  e.textColumn = 7;
  e.textColor = 3;
  e.inputMode = 2;
  e.vVars[5] = 5;
  e.ResetPresentation();
  EXPECT_EQ(e.caseState, 0);
  EXPECT_EQ(e.textDelay, 1);
  for (int value :
       {int(e.textWindowOpen), e.clickWait, e.waitTicks, e.menuMode, int(e.inSubScript), int(e.inCall),
        e.novelMode, int(e.clickLatch), e.overlayVisible, int(e.autoAdvance), int(e.overlayPending)})
    EXPECT_EQ(value, 0);
  EXPECT_EQ(e.textColumn, 7);
  EXPECT_EQ(e.textColor, 3);
  EXPECT_EQ(e.inputMode, 2);
  EXPECT_EQ(e.vVars[5], 5);
  EXPECT_EQ(e.scriptActive, 1);
}
