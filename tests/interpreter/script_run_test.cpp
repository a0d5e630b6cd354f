// Scripts run through the real engine: jumps, labels, calls and returns,
// message sub-scripts, the end of the data and the bank commands.
#include <gtest/gtest.h>

#include "arrange.h"
#include "formats/archive_format.h"
#include "formats/settings_store.h"
#include "game_fixture.h"

using testsupport::EngineSession;
using testsupport::GameFolder;

namespace {

// Runs until the engine waits (here: the script ends) and returns it.
engine::Engine& RunToEnd(EngineSession& session) {
  EXPECT_EQ(session.Events("until-wait 5000\n"), 0);
  return session.Engine();
}

}  // namespace

TEST(ScriptRun, JumpsAndFlagsTests) {
  struct Case {
    const char* name;
    const char* script;
    int expectV1;
  } cases[] = {
      {"go ignores case of the word", "*GO there\n*calc V001=1\n:there\n*calc V001=V001+2", 2},
      {"go to a missing label goes on", "*go nowhere\n*calc V001=5", 5},
      {"label found as a prefix", "*go A1\n:A10\n*calc V001=10\n*go out\n:A1\n*calc V001=1\n:out", 10},
      {"a colon inside a text line is a label",
       "*go go\n; text :go\n*calc V001=7\n*go out\n:go\n*calc V001=1\n:out", 7},
      {"if_on set", "*flag_on 12\n*if_on 12 there\n*calc V001=1\n:there\n*calc V001=V001+4", 4},
      {"if_on clear", "*if_on 12 there\n*calc V001=1\n:there\n*calc V001=V001+4", 5},
      {"if_on without a blank in reach", "*flag_on 5\n*if_on 00000000005 there\n*calc V001=1\n:there", 1},
      {"if_off clear", "*if_off 3 there\n*calc V001=1\n:there\n*calc V001=V001+4", 4},
      {"if_off set", "*flag_on 3\n*if_off 3 there\n*calc V001=1\n:there\n*calc V001=V001+4", 5},
      {"if true", "*calc V002=6\n*if V002>5 HIGH\n*calc V001=1\n:HIGH\n*calc V001=V001+8", 8},
      {"if false", "*if V002>5 HIGH\n*calc V001=1\n:HIGH\n*calc V001=V001+8", 9},
      {"flag_off and F in calc", "*flag_on 9\n*flag_off 9\n*flag_on 10\n*calc V001=F009*10+F010", 1},
      {"comments and empty lines", "; a comment\n\n*calc V001=3", 3},
      {"a jump to the last line ends the data", "*calc V001=2\n*go last\n*calc V001=9\n:last", 2},
  };
  for (const Case& c : cases) {
    GameFolder game;
    game.Script("main", c.script);
    EngineSession session(game);
    engine::Engine& e = RunToEnd(session);
    EXPECT_EQ(e.State().saved.banks.vVars[1], c.expectV1) << c.name;
    EXPECT_EQ(e.State().run.script.scriptActive, 0) << c.name;
  }
}

TEST(ScriptRun, AFalseIfEndsThePassAndATrueGoStaysInIt) {
  GameFolder game;
  game.Script("main", "*if V001=1 X\n*calc V002=1\n*go on\n:on\n*calc V003=1");
  EngineSession session(game);
  engine::Engine& e = session.Engine();
  ASSERT_EQ(session.Events("run 20\n"), 0);  // one idle pass
  EXPECT_EQ(e.State().saved.banks.vVars[2], 0);
  ASSERT_EQ(session.Events("run 20\n"), 0);
  EXPECT_EQ(e.State().saved.banks.vVars[2], 1);
  EXPECT_EQ(e.State().saved.banks.vVars[3], 1);
}

TEST(ScriptRun, JumpToTheLastLineSetsThePositionToTheEnd) {
  GameFolder game;
  game.Script("main", "*go last\n*calc V001=9\n:last");
  EngineSession session(game);
  engine::Engine& e = session.Engine();
  e.JumpToLabel("last");
  EXPECT_EQ(e.State().run.script.scriptPos, e.State().run.script.scriptLength);
  EXPECT_EQ(e.FindLabel("missing"), -1);
}

TEST(ScriptRun, FindLabelAfterLooksOnlyFurtherDown) {
  GameFolder game;
  game.Script("main", ":end1\n*calc V001=1\n:middle\n:end2");
  EngineSession session(game);
  engine::Engine& e = session.Engine();
  e.JumpToLabel("middle");
  int after = e.FindLabelAfter("end");
  EXPECT_EQ(after, e.State().run.script.scriptLength);  // the line after :end2
  EXPECT_EQ(e.FindLabel("end"), 6);                     // the line after :end1
  e.JumpToLabel("end2");                                // the end of the data, where the search above ended
  ASSERT_EQ(e.State().run.script.scriptPos, after);
  EXPECT_EQ(e.FindLabelAfter("middle"), -1);
  // Names are cut to 31 bytes on both searches.
  std::string longName = "middle" + std::string(40, 'x');
  EXPECT_EQ(e.FindLabel(longName), -1);
}

TEST(ScriptRun, CallAndEndReturnToTheCaller) {
  GameFolder game;
  game.Script("main", "*calc V001=1\n*call sub\n*calc V001=V001+100")
      .Script("sub", "*calc V002=V001\n*end\n*calc V002=99");
  EngineSession session(game);
  engine::Engine& e = RunToEnd(session);
  EXPECT_EQ(e.State().saved.banks.vVars[1], 101);
  EXPECT_EQ(e.State().saved.banks.vVars[2], 1);
  EXPECT_EQ(e.State().run.script.inCall, 0);
}

TEST(ScriptRun, ACalledScriptThatRunsOffItsEndReturnsButStops) {
  GameFolder game;
  game.Script("main", "*call sub\n*calc V001=1").Script("sub", "*calc V002=2");
  EngineSession session(game);
  engine::Engine& e = RunToEnd(session);
  EXPECT_EQ(e.State().saved.banks.vVars[2], 2);
  EXPECT_EQ(e.State().saved.banks.vVars[1], 0);
  EXPECT_EQ(e.State().run.script.scriptActive, 0);
  EXPECT_EQ(e.State().run.script.inCall, 0);
  // The caller is restored, at the line after the call.
  EXPECT_EQ(e.State().run.script.scriptLength, 23);
  EXPECT_EQ(e.State().run.script.scriptPos, 10);
}

TEST(ScriptRun, CallOfAMissingScriptGoesOnButTakesTheSaveArea) {
  GameFolder game;
  game.Script("main", "*call sub\n*calc V001=1").Script("sub", "*call nothing\n*calc V002=2\n*end");
  EngineSession session(game);
  engine::Engine& e = RunToEnd(session);
  EXPECT_EQ(e.State().saved.banks.vVars[2], 2);
  // The failed call saved the called script over its caller: end returns to
  // the line after the failed call, which runs again.
  EXPECT_EQ(e.State().saved.banks.vVars[1], 0);
  EXPECT_EQ(e.State().run.script.inCall, 0);
}

TEST(ScriptRun, EndOutsideACallIsIgnored) {
  GameFolder game;
  game.Script("main", "*end\n*calc V001=1");
  EngineSession session(game);
  EXPECT_EQ(RunToEnd(session).State().saved.banks.vVars[1], 1);
}

TEST(ScriptRun, MessageSubScriptEntries) {
  const char* messys = "*calc V001=V001+1\n:\n*calc V001=V001+10\n:\n*calc V001=V001+100\n:last";
  struct Case {
    int entry;
    int v1;
  } cases[] = {{0, 1}, {1, 10}, {2, 100}, {3, 100}};
  for (const Case& c : cases) {
    GameFolder game;
    game.Script("main", "*mess " + std::to_string(c.entry) + "\n*calc V002=V001").Script("messys", messys);
    EngineSession session(game);
    engine::Engine& e = RunToEnd(session);
    SCOPED_TRACE("entry " + std::to_string(c.entry));
    EXPECT_EQ(e.State().saved.banks.vVars[1], c.v1);
    EXPECT_EQ(e.State().saved.banks.vVars[2], c.v1) << "back after the mess line";
    EXPECT_EQ(e.State().run.script.inSubScript, 0);
    EXPECT_EQ(e.State().run.script.scriptName, "messys");
  }
}

TEST(ScriptRun, MessWithoutMessysReturnsAtTheNextLabel) {
  GameFolder game;
  game.Script("main", "*mess 0\n*calc V001=1\n:label\n*calc V002=V001");
  EngineSession session(game);
  engine::Engine& e = RunToEnd(session);
  EXPECT_EQ(e.State().saved.banks.vVars[1], 1);
  // The label restores the copy saved at the mess line, so the lines after it
  // run a second time: V002 sees V001 = 1 either way.
  EXPECT_EQ(e.State().saved.banks.vVars[2], 1);
  EXPECT_EQ(e.State().run.script.inSubScript, 0);
}

TEST(ScriptRun, ChoiceBranchEndsAtTheNextLabel) {
  GameFolder game;
  game.Script("main",
              ":CASE1\n*calc V001=1\n:CASE2\n*calc V001=2\n:CASE3\n*calc V001=3\n:endgame\n*calc V002=V001");
  EngineSession session(game);
  engine::Engine& e = session.Engine();
  e.JumpToLabel("CASE2");
  testsupport::Arrange(e).CaseState(engine::script::CaseState::ChoiceBranch);
  RunToEnd(session);
  EXPECT_EQ(e.State().saved.banks.vVars[1], 2);
  EXPECT_EQ(e.State().saved.banks.vVars[2], 2) << "the branch goes on after the label that begins with end";
  EXPECT_EQ(e.State().run.script.caseState, engine::script::CaseState::None);
}

TEST(ScriptRun, ChainResetsThePresentationAndLoads) {
  GameFolder game;
  game.Script("main", "*calc V001=1\n*chain next\n*calc V001=9").Script("NEXT", "*calc V002=V001");
  EngineSession session(game);
  engine::Engine& e = session.Engine();
  testsupport::Arrange(e).TextDelay(7).InCall(true);
  RunToEnd(session);
  EXPECT_EQ(e.State().saved.banks.vVars[1], 1);
  EXPECT_EQ(e.State().saved.banks.vVars[2], 1);
  EXPECT_EQ(e.State().presentation.message.textDelay, 1);
  EXPECT_EQ(e.State().run.script.inCall, 0);
  EXPECT_EQ(e.State().run.script.scriptName, "NEXT");
}

TEST(ScriptRun, GameInitClearsTheGameBanksOnly) {
  GameFolder game;
  game.Script("main", "*calc V001=5\n*calc S002=6\n*calc E003=7\n*flag_on 4\n*gameinit");
  EngineSession session(game);
  engine::Engine& e = RunToEnd(session);
  EXPECT_EQ(e.State().saved.banks.vVars[1], 0);
  EXPECT_EQ(e.State().saved.banks.sVars[2], 0);
  EXPECT_EQ(e.State().saved.banks.eVars[3], 7);
  EXPECT_EQ(e.TestFlag(4), 0);
  EXPECT_EQ(e.State().saved.banks.vVars[777], e.State().run.records.clearCount);
}

TEST(ScriptRun, GameClrAcrossRunsWithTheSameConfigDir) {
  GameFolder game;
  game.Script("main", "*gameclr\n*calc V001=V777\n*gameclr\n*calc V002=V777\n*gameclr\n*calc V003=V777");
  std::string config;
  {
    EngineSession first(game);
    config = first.ConfigDir();
    engine::Engine& e = RunToEnd(first);
    EXPECT_EQ(e.State().saved.banks.vVars[1], 1);
    EXPECT_EQ(e.State().saved.banks.vVars[2], 2);
    EXPECT_EQ(e.State().saved.banks.vVars[3], 2);
  }
  EXPECT_EQ(formats::RegIniFile(config, "Software\\Quenlow").ReadInteger("Tarvis", "Clear", 0), 2);
  EngineSession second(game, config);
  EXPECT_EQ(second.Engine().State().run.records.clearCount, 1);
  EXPECT_EQ(second.Engine().State().saved.banks.vVars[777], 1);
  engine::Engine& e = RunToEnd(second);
  EXPECT_EQ(e.State().saved.banks.vVars[1], 2);
}

TEST(ScriptRun, LongLinesAreCutAndTheirRestSkipped) {
  // A comment of 255 bytes, then what would be a command if the rest of the
  // line were read as a line of its own.
  std::string longLine = ";" + std::string(254, 'x') + "*calc V003=3";
  GameFolder game;
  game.Unchecked().Script("main", longLine + "\n*calc V002=2");
  EngineSession session(game);
  engine::Engine& e = RunToEnd(session);
  EXPECT_EQ(e.State().saved.banks.vVars[3], 0);
  EXPECT_EQ(e.State().saved.banks.vVars[2], 2) << "the next line runs";
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(e.State().run.script.lineBuffer.data())),
            "*calc V002=2");
  ASSERT_TRUE(e.LoadScript("main"));  // back to its first line
  ASSERT_TRUE(e.ReadLine());
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(e.State().run.script.lineBuffer.data())),
            longLine.substr(0, 255));
}

TEST(ScriptRun, ArgumentsPastTheEndOfTheLineAreEmpty) {
  // "view" takes its number at index 6, past the end of "*view": it reads 0
  // and not the bytes an earlier line left behind.
  GameFolder game;
  game.Script("main", "*calc V001=1234567\n*if_on 5\n*calc V002=2");
  EngineSession session(game);
  engine::Engine& e = session.Engine();
  e.SetFlag(5);
  RunToEnd(session);
  EXPECT_EQ(e.State().saved.banks.vVars[2], 2) << "if_on without a label does not jump";
}

TEST(ScriptRun, LoadScriptIgnoresCaseAndNeedsTheWholeName) {
  GameFolder game;
  game.Script("main", "; start").Script("SCENE012", "*calc V001=12");
  EngineSession session(game);
  engine::Engine& e = session.Engine();
  EXPECT_EQ(e.LoadScript("scene012"), 1);
  EXPECT_EQ(e.State().run.script.scriptName, "SCENE012");
  EXPECT_EQ(e.LoadScript("scene0123"), 0);
  EXPECT_EQ(e.LoadScript("main "), 0);
  EXPECT_EQ(e.LoadScript("MAIN"), 1);
  EXPECT_EQ(e.State().run.script.scriptName, "main");
}

TEST(ScriptRun, AScriptThatLoopsWithoutWaitingKeepsTheEngineAnswering) {
  // An empty label name matches the first ":" of the script, so this jumps
  // back to its own line for ever without a wait.
  GameFolder game;
  game.Script("main", ":\n*calc V001=V001+1\n*go ");
  EngineSession session(game);
  engine::Engine& e = session.Engine();
  ASSERT_EQ(session.Events("run 40\n"), 0);  // two idle passes, each cut short
  EXPECT_EQ(e.State().run.script.scriptActive, 1);
  EXPECT_GT(e.State().saved.banks.vVars[1], 1000);
  int afterTwo = e.State().saved.banks.vVars[1];
  ASSERT_EQ(session.Events("run 20\nquit\n"), 0);
  EXPECT_GT(e.State().saved.banks.vVars[1], afterTwo) << "the next pass goes on with the loop";
}

// Such a loop never waits for the player by itself: until-wait goes on after
// the first pass that ends at the line limit, and the run says so once.
TEST(ScriptRun, UntilWaitGoesOnAfterAPassThatLoopsWithoutWaiting) {
  GameFolder game;
  game.Script("main", ":\n*calc V001=V001+1\n*go ");
  EngineSession session(game);
  ASSERT_EQ(session.Events("until-wait\n"), 0);
  EXPECT_EQ(session.Platform().Now(), 20);
  ASSERT_EQ(session.Events("until-wait\nuntil-wait\n"), 0);
  EXPECT_EQ(session.Platform().Now(), 60) << "each until-wait runs one more pass";
  EXPECT_EQ(session.Engine().State().run.script.scriptActive, 1);
  const auto& errors = session.Platform().ShownErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("lines ran without a wait for the player"), std::string::npos) << errors[0];
}

// A long loop that ends after all (an if ends the pass, a flag jump that is
// not taken does not) takes the passes it needs, one until-wait each, and the
// script goes on after it.
TEST(ScriptRun, ALoopLongerThanAPassEndsOverTheNextPasses) {
  GameFolder game;
  game.Script("main", ":L\n*calc V001=V001+1\n*calc F005=V001/6000\n*if_on 5 OUT\n*go L\n:OUT\n*calc V002=1");
  EngineSession session(game);
  engine::Engine& e = session.Engine();
  ASSERT_EQ(session.Events("until-wait\n"), 0);
  EXPECT_GT(e.State().saved.banks.vVars[1], 1000);
  EXPECT_LT(e.State().saved.banks.vVars[1], 6000);
  ASSERT_EQ(session.Events("until-wait\nuntil-wait\nuntil-wait\n"), 0);
  EXPECT_EQ(e.State().saved.banks.vVars[1], 6000);
  EXPECT_EQ(e.State().saved.banks.vVars[2], 1);
  EXPECT_EQ(e.State().run.script.scriptActive, 0);
}

TEST(ScriptRun, AMessEntryBeyondTheLastRunsFromTheLastFoundAtOnce) {
  GameFolder game;
  game.Script("main", "*mess 2147483647\n*calc V002=V001")
      .Script("messys", "*calc V001=1\n:\n*calc V001=2\n:last");
  EngineSession session(game);
  engine::Engine& e = RunToEnd(session);
  EXPECT_EQ(e.State().saved.banks.vVars[1], 2);
  EXPECT_EQ(e.State().saved.banks.vVars[2], 2);
}
