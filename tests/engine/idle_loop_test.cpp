// The idle pass and the timer: the gates of the script, timed waits, skip
// mode and the shared random generator.
#include <gtest/gtest.h>

#include "game_fixture.h"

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
  TForm1& e = session.Engine();
  ASSERT_EQ(session.Events("run 600\n"), 0);
  EXPECT_EQ(session.Platform().Now(), 600);
  // The timer ticks every 60 ms of virtual time, so 600 ms give 10 ticks.
  EXPECT_EQ(e.timing.tickCount, 10);
  // A script of commands runs in one pass and then ends.
  EXPECT_EQ(e.banks.vVars[1], 1);
  EXPECT_EQ(e.banks.vVars[2], 1);
  EXPECT_EQ(e.script.scriptActive, 0);
  // One random draw per idle pass: 30 passes in 600 ms.
  uint32_t state = 1;
  // Replays the engine's generator from its starting state of 1. The unsigned product wraps at 32
  // bits as the engine's does, and a single draw too many or too few would leave another state.
  for (int i = 0; i < 30; ++i) state = state * 22695477u + 1u;
  EXPECT_EQ(e.timing.randomState, state);
}

TEST(IdleLoop, NextRandomYieldsFifteenBits) {
  GameFolder game = CountingGame();
  EngineSession session(game);
  TForm1& e = session.Engine();
  // Set by hand so that the expected draws do not depend on how many passes have run.
  e.timing.randomState = 1;
  // state 1 -> 22695478, whose top bits give 346; the next draw gives 130.
  EXPECT_EQ(e.NextRandom(), 346u);
  EXPECT_EQ(e.NextRandom(), 130u);
  // The next state is 4272271820, and its upper 16 bits are 65189. The top bit has to be dropped
  // for the draw to stay within 32767.
  e.timing.randomState = 0xFFFFFFFFu;
  EXPECT_LE(e.NextRandom(), 32767u);
}

TEST(IdleLoop, ATimedWaitResumesOnThePassAfterTheThirdTick) {
  GameFolder game = CountingGame();
  EngineSession session(game);
  TForm1& e = session.Engine();
  e.timing.waitTicks = 3;
  // Ticks fall at 60 and 120 ms, so two of the three are used up by 170.
  ASSERT_EQ(session.Events("run 170\n"), 0);
  EXPECT_EQ(e.timing.waitTicks, 1);
  EXPECT_EQ(e.banks.vVars[1], 0);
  ASSERT_EQ(session.Events("run 10\n"), 0);  // the third tick falls at 180
  EXPECT_EQ(e.timing.waitTicks, 0);
  EXPECT_EQ(e.banks.vVars[1], 0) << "the tick comes before the idle pass of the same instant";
  // The run before stopped at 180 with the wait used up but no pass made since. These 20 ms bring
  // that pass, and the script runs.
  ASSERT_EQ(session.Events("run 20\n"), 0);
  EXPECT_EQ(e.banks.vVars[1], 1);
}

// Closes one gate at a time in a fresh session. The script must stay put while the timer goes on
// as usual.
TEST(IdleLoop, GatesHoldTheScriptWhileTimersRun) {
  struct Case {
    const char* gate;
    void (*close)(TForm1&);
  } cases[] = {
      {"menuMode", [](TForm1& e) { e.menus.menuMode = ui::MenuMode::Choice; }},
      {"inputMode", [](TForm1& e) { e.menus.inputMode = ui::InputMode::Viewer; }},
      {"clickWait", [](TForm1& e) { e.timing.clickWait = ClickWait::LineWait; }},
      {"scriptActive", [](TForm1& e) { e.script.scriptActive = 0; }},
  };
  GameFolder game = CountingGame();
  for (const Case& c : cases) {
    EngineSession session(game);
    TForm1& e = session.Engine();
    c.close(e);
    // This wait ends at the second tick, 120 ms in. For the other 180 ms the gate of the case
    // alone keeps V001 at 0.
    e.timing.waitTicks = 2;
    ASSERT_EQ(session.Events("run 300\n"), 0);
    EXPECT_EQ(e.banks.vVars[1], 0) << c.gate;
    EXPECT_EQ(e.timing.waitTicks, 0) << c.gate << ": a timed wait still counts down";
    EXPECT_EQ(e.timing.tickCount, 5) << c.gate;
  }
}

TEST(IdleLoop, SkipModeLetsNoClickWaitSurviveAPass) {
  GameFolder game = CountingGame();
  EngineSession session(game);
  TForm1& e = session.Engine();
  e.timing.autoAdvance = 1;
  e.timing.clickWait = ClickWait::LineWait;
  // Room for one pass only, so that pass must clear the click wait before it decides whether the
  // script may run.
  ASSERT_EQ(session.Events("run 20\n"), 0);
  EXPECT_EQ(e.timing.clickWait, ClickWait::None);
  EXPECT_EQ(e.banks.vVars[1], 1) << "the script goes on in the same pass";
}

// The windowed loop leaves idle passes out while the engine waits for the
// player and only steps the random patterns for them: that must be all such
// a pass would have done.
TEST(IdleLoop, APassLeftOutWhileWaitingWouldOnlyHaveKeptTime) {
  struct Case {
    const char* state;
    // What IdleWaits must answer, and so whether a pass may be left out in this state.
    bool waits;
    void (*set)(TForm1&);
  } cases[] = {
      {"line wait", true, [](TForm1& e) { e.timing.clickWait = ClickWait::LineWait; }},
      {"page wait", true, [](TForm1& e) { e.timing.clickWait = ClickWait::PageWait; }},
      {"timed wait", true, [](TForm1& e) { e.timing.waitTicks = 5; }},
      {"choice menu", true, [](TForm1& e) { e.menus.menuMode = ui::MenuMode::Choice; }},
      {"viewer", true, [](TForm1& e) { e.menus.inputMode = ui::InputMode::Viewer; }},
      {"script ended", true, [](TForm1& e) { e.script.scriptActive = 0; }},
      {"backlog open in skip mode", true,
       [](TForm1& e) {
         // 0 already means an open backlog here. It makes the engine wait even though skip mode
         // would otherwise carry the script on.
         e.backlog.shown = 0;
         e.timing.autoAdvance = 1;
       }},
      {"script to run", false, [](TForm1&) {}},
      {"picture to repaint", false,
       [](TForm1& e) {
         e.timing.clickWait = ClickWait::LineWait;
         // A repaint that is due counts as work even at a click wait, so this pass must not be
         // left out.
         e.pictures.repaintPending = 1;
       }},
      {"skip mode at a wait", false,
       [](TForm1& e) {
         e.timing.clickWait = ClickWait::LineWait;
         e.timing.autoAdvance = 1;
       }},
  };
  GameFolder game = CountingGame();
  for (const Case& c : cases) {
    // Two sessions of the same game start out alike, so a difference in their state comes from the
    // pass made in one and left out in the other.
    EngineSession passed(game), skipped(game);
    c.set(passed.Engine());
    c.set(skipped.Engine());
    // Asked before AppIdle, since the pass itself can change the answer.
    EXPECT_EQ(passed.Engine().IdleWaits(), c.waits) << c.state;
    passed.Engine().AppIdle();
    // Stands in for one pass: SkipIdle steps the random patterns, and Sleep moves the clock on by
    // the 20 ms of a pass.
    skipped.Engine().SkipIdle(1);
    skipped.Platform().Sleep(20);
    // Checked both ways. A waiting engine must lose nothing by the left-out pass, and a state said
    // to have work must really change in it.
    if (c.waits)
      EXPECT_EQ(passed.Engine().StateJson(), skipped.Engine().StateJson()) << c.state;
    else
      EXPECT_NE(passed.Engine().StateJson(), skipped.Engine().StateJson())
          << c.state << ": the pass had work";
  }
}

TEST(IdleLoop, UntilWaitStopsWhenTheEngineWaits) {
  GameFolder game;
  game.Script("main", "*calc V001=1");
  EngineSession session(game);
  ASSERT_EQ(session.Events("until-wait 5000\n"), 0);
  EXPECT_EQ(session.Engine().script.scriptActive, 0);
  // One pass runs the script to its end and takes 20 ms. The limit of 5000 is not used up.
  EXPECT_EQ(session.Platform().Now(), 20);
  // Already waiting: until-wait returns at once.
  ASSERT_EQ(session.Events("until-wait\n"), 0);
  // One more pass would have moved the clock to 40.
  EXPECT_EQ(session.Platform().Now(), 20);
}

TEST(ResetPresentation, ClearsThePresentationAndKeepsTheRest) {
  GameFolder game = CountingGame();
  EngineSession session(game);
  TForm1& e = session.Engine();
  // Every field the reset clears first gets a value other than its cleared one, or the checks
  // below would pass without any reset.
  e.script.caseState = script::CaseState::ChoiceBranch;
  e.message.textDelay = 9;
  e.message.textWindowOpen = e.timing.autoAdvance = e.pictures.overlayPending = e.menus.clickLatch = 1;
  e.timing.waitTicks = e.script.inSubScript = e.script.inCall = e.script.novelMode =
      e.pictures.overlayVisible = 1;
  e.timing.clickWait = ClickWait::PageWait;
  e.menus.menuMode = ui::MenuMode::Choice;
  // From here on come fields the reset must leave alone. inputMode is one of them, although
  // menuMode is cleared.
  e.message.textColumn = 7;
  e.message.textColor = 3;
  e.menus.inputMode = ui::InputMode::Viewer;
  e.banks.vVars[5] = 5;
  e.ResetPresentation();
  EXPECT_EQ(e.script.caseState, script::CaseState::None);
  // The delay goes back to 1, not 0, so it is checked apart from the fields in the loop below.
  EXPECT_EQ(e.message.textDelay, 1);
  EXPECT_EQ(e.timing.clickWait, ClickWait::None);
  EXPECT_EQ(e.menus.menuMode, ui::MenuMode::None);
  // The braced list needs one common type, hence the casts to int.
  for (int value : {int(e.message.textWindowOpen), e.timing.waitTicks, int(e.script.inSubScript),
                    int(e.script.inCall), e.script.novelMode, int(e.menus.clickLatch),
                    e.pictures.overlayVisible, int(e.timing.autoAdvance), int(e.pictures.overlayPending)})
    EXPECT_EQ(value, 0);
  EXPECT_EQ(e.message.textColumn, 7);
  EXPECT_EQ(e.message.textColor, 3);
  EXPECT_EQ(e.menus.inputMode, ui::InputMode::Viewer);
  EXPECT_EQ(e.banks.vVars[5], 5);
  // Not set by this test: a session starts with its script active, and the reset must not stop it.
  EXPECT_EQ(e.script.scriptActive, 1);
}
