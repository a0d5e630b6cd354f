// The quenlow program as players and test scripts run it: options, exit
// statuses, and the headless contract.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <utility>

#include "state_json.h"
#include "test_support.h"

namespace {

using testsupport::Json;

using testsupport::Outcome;
using testsupport::QuenlowProgram;
using testsupport::Quote;

// A game folder whose archive quenlow-stf packs from the scripts given as
// NAME and UTF-8 text.
std::string PackedGame(std::initializer_list<std::pair<const char*, const char*>> scripts) {
  const std::string sources = testsupport::MakeTempDir("scripts");
  const std::string game = testsupport::MakeTempDir("game");
  for (const auto& [name, text] : scripts) testsupport::WriteFileText(sources + "/" + name + ".txt", text);
  std::string output;
  EXPECT_EQ(testsupport::RunCommand(Quote(testsupport::StfTool()) + " pack " + Quote(sources) + " " +
                                        Quote(game + "/mg_data.stf") + " 2>&1",
                                    &output),
            0)
      << output;
  return game;
}

// The smallest game whose run leaves a trace: V001 at 7 and flag 12 set show that main was found
// and run to its end.
std::string TinyGame() { return PackedGame({{"main", "*calc V001=7\n*flag_on 12\n"}}); }

// The program's standard error goes with its output, in the order written.
Outcome Quen(const std::string& arguments) {
  return testsupport::Run(Quote(QuenlowProgram()) + " " + arguments + " 2>&1");
}

}  // namespace

TEST(CommandLine, HelpAndVersion) {
  Outcome help = Quen("--help");
  EXPECT_EQ(help.status, 0);
  // Each option needs only to occur somewhere in the help text; wording and order are left free.
  for (const char* option : {"--game", "--config-dir", "--save-dir", "--scale", "--fullscreen", "--soundfont",
                             "--headless", "--screen", "--events"})
    EXPECT_NE(help.output.find(option), std::string::npos) << option;
  Outcome version = Quen("--version");
  EXPECT_EQ(version.status, 0);
  // A search backwards from position 0 can match only at position 0, so this tests that the output
  // begins with the program's name and a blank.
  EXPECT_EQ(version.output.rfind("quenlow ", 0), 0u) << version.output;
}

// No case names a game folder, yet the complaint is about the option: the command line is judged
// before a game is looked for. The bare --headless case, for instance, asks for --events and not
// for a game.
TEST(CommandLine, BadOptionsGiveOneLineAndStatusTwo) {
  struct Case {
    const char* arguments;
    const char* says;
  } cases[] = {
      {"--no-such-option", "unknown option '--no-such-option'"},
      {"stray", "unknown option 'stray'"},
      {"--scale 0", "--scale needs a whole number from 1 to 16"},
      {"--scale x", "--scale needs a whole number from 1 to 16"},
      {"--scale", "--scale needs a whole number from 1 to 16"},
      {"--headless", "--headless needs --events FILE"},
      {"--screen 10", "--screen needs a size such as 1024x768"},
      {"--events e.txt", "--events is for --headless runs"},
      {"--headless --events x --screen 0x5", "--screen needs a size such as 1024x768"},
      {"--fullscreen=yes", "--fullscreen takes no value"},
      {"--game", "--game needs a value"},
      {"--config-dir=", "--config-dir needs a value"},
      {"--save-dir", "--save-dir needs a value"},
  };
  for (const Case& c : cases) {
    Outcome run = Quen(c.arguments);
    EXPECT_EQ(run.status, 2) << c.arguments << ": " << run.output;
    // Equality with the whole output, not a search in it, is what holds the program to a single
    // line with the hint at its end.
    EXPECT_EQ(run.output, "quenlow: " + std::string(c.says) + " (see quenlow --help)\n") << c.arguments;
  }
}

TEST(CommandLine, TheLastOfARepeatedOptionCountsAndTheScriptMayComeFromStandardInput) {
  const std::string game = TinyGame();
  const std::string work = testsupport::MakeTempDir("work");
  std::string output;
  const int status =
      testsupport::RunCommand("printf 'until-wait\\nstate " + work + "/s.json\\n' | " +
                                  Quote(QuenlowProgram()) + " --headless --game /nonexistent --game '" +
                                  game + "' --config-dir " + Quote(work + "/cfg") + " --events - 2>&1",
                              &output);
  ASSERT_EQ(status, 0) << output;
  EXPECT_EQ(testsupport::ReadStateJson(work + "/s.json")["vVars"], Json({{"1", 7}}));
}

TEST(CommandLine, MissingArchiveOrEventsGiveStatusTwo) {
  std::string empty = testsupport::MakeTempDir("empty");
  std::string events = empty + "/e.txt";
  testsupport::WriteFileText(events, "run 20\n");
  Outcome noArchive = Quen("--headless --game " + Quote(empty) + " --events " + Quote(events));
  EXPECT_EQ(noArchive.status, 2);
  EXPECT_NE(noArchive.output.find("mg_data.stf"), std::string::npos) << noArchive.output;
  Outcome noFolder = Quen("--headless --game " + Quote(empty + "/none") + " --events " + Quote(events));
  EXPECT_EQ(noFolder.status, 2);
  Outcome noEvents =
      Quen("--headless --game " + Quote(TinyGame()) + " --events " + Quote(empty + "/missing.txt"));
  EXPECT_EQ(noEvents.status, 2) << noEvents.output;
}

TEST(CommandLine, EventScriptErrorsNameTheLine) {
  std::string game = TinyGame();
  struct Case {
    const char* script;
    int line;
  } cases[] = {
      {"run 20\nfly 3\n", 2},
      {"# comment\n\nrun x\n", 3},
      {"click 10\n", 1},
      {"click 1 2 sideways\n", 1},
      {"shot /nonexistent/dir/x.bmp\n", 1},
      {"shot x.bmp nowhere\n", 1},
      {"settings RadioGroup1 1\n", 1},
      {"editor refresh\n", 1},
      {"float down 1 2\n", 1},
  };
  for (const Case& c : cases) {
    std::string events = testsupport::MakeTempDir("events") + "/e.txt";
    testsupport::WriteFileText(events, c.script);
    Outcome run = Quen("--headless --game " + Quote(game) + " --events " + Quote(events));
    EXPECT_EQ(run.status, 1) << c.script << run.output;
    EXPECT_NE(run.output.find("e.txt:" + std::to_string(c.line) + ":"), std::string::npos) << run.output;
  }
}

TEST(CommandLine, HeadlessRunWritesStateAndShotsRelativeToTheStartFolder) {
  std::string game = TinyGame();
  std::string work = testsupport::MakeTempDir("work");
  testsupport::WriteFileText(work + "/e.txt", "until-wait\nstate s.json\nshot i.bmp\nquit\nrun 100\n");
  std::string output;
  int status =
      testsupport::RunCommand("cd " + Quote(work) + " && " + Quote(QuenlowProgram()) +
                                  " --headless --game '" + game + "' --config-dir cfg --events e.txt 2>&1",
                              &output);
  ASSERT_EQ(status, 0) << output;
  Json state = testsupport::ReadStateJson(work + "/s.json");
  EXPECT_EQ(state["vVars"], Json({{"1", 7}}));
  EXPECT_EQ(state["flags"], Json::array({12}));
  EXPECT_EQ(state["script"], "main");
  auto shot = testsupport::ReadFileBytes(work + "/i.bmp");
  ASSERT_GT(shot.size(), 54u);
  EXPECT_EQ(shot[0], 'B');
  EXPECT_EQ(shot[28], 24);
}

TEST(CommandLine, SavesGoToTheSaveDirCountedFromTheStartFolder) {
  const std::string game = PackedGame({{"main", "*calc V001=7\n*move\n"}});
  const std::string work = testsupport::MakeTempDir("work");
  // The move menu's save button, then slot 2.
  testsupport::WriteFileText(work + "/e.txt", "until-wait\nclick 80 200\nmove 50 69\nclick 50 69\n");
  std::string output;
  int status = testsupport::RunCommand("cd " + Quote(work) + " && " + Quote(QuenlowProgram()) +
                                           " --headless --game '" + game +
                                           "' --config-dir cfg --save-dir saves/here --events e.txt 2>&1",
                                       &output);
  ASSERT_EQ(status, 0) << output;
  auto save = testsupport::ReadFileBytes(work + "/saves/here/save2.qx");
  ASSERT_EQ(save.size(), 8256u);
  EXPECT_EQ(save[260], 7) << "V001";
  EXPECT_FALSE(std::filesystem::exists(game + "/save2.qx"));
}

// The contract's own check lives beside the repository, where there is one.
TEST(CommandLine, TheHarnessContractHolds) {
  const std::string check = testsupport::SourcePath("../shared/checks/check-harness.py");
  if (!std::filesystem::exists(check)) GTEST_SKIP() << "no contract check at " << check;
  std::string output;
  int status =
      testsupport::RunCommand("/usr/bin/python3 " + Quote(check) + " " + Quote(QuenlowProgram()), &output);
  EXPECT_EQ(status, 0) << output;
  EXPECT_NE(output.find("harness contract holds"), std::string::npos) << output;
}

TEST(CommandLine, ScriptsPackedWithTheArchiveToolRunHeadless) {
  const std::string game = PackedGame({
      {"main", "; 始まり\n*calc V001=1\n*call sub\n*mess 1\n*chain last\n"},
      {"sub", "*calc V002=V001+1\n*end\n"},
      {"messys", "*calc V003=1\n:\n*calc V003=2\n:\n"},
      {"last", "*calc E001=V002\n*calc E002=V003\n*gameinit\n*calc V004=V777+4\n*flag_on 1023\n"},
  });
  std::string events = game + "/e.txt";
  testsupport::WriteFileText(events, "until-wait\nstate " + game + "/s.json\n");
  Outcome run = Quen("--headless --game " + Quote(game) + " --config-dir " + Quote(game + "/cfg") +
                     " --events " + Quote(events));
  ASSERT_EQ(run.status, 0) << run.output;
  Json state = testsupport::ReadStateJson(game + "/s.json");
  // The called script and message entry 1 ran; gameinit then cleared V but
  // not E.
  EXPECT_EQ(state["vVars"], Json({{"4", 4}}));
  EXPECT_EQ(state["eVars"], Json({{"1", 2}, {"2", 2}}));
  EXPECT_EQ(state["flags"], Json::array({1023}));
  EXPECT_EQ(state["script"], "last");
  EXPECT_EQ(state["scriptActive"], 0);
}

// What a new user may hand the program by mistake: each is one line and the
// status of a bad start, as a missing archive is.
TEST(CommandLine, StartFailuresSayWhatIsWrong) {
  const std::string game = TinyGame();
  const std::string work = testsupport::MakeTempDir("start");
  testsupport::WriteFileText(work + "/e.txt", "run 20\n");
  std::filesystem::create_directories(work + "/events-folder");
  std::filesystem::create_directories(work + "/archive-folder/mg_data.stf");
  struct Case {
    std::string arguments;
    std::string says;
  } cases[] = {
      {"--headless --game " + Quote(game) + " --events " + Quote(work + "/events-folder"),
       "cannot read the event script " + work + "/events-folder: it is a folder"},
      {"--headless --game " + Quote(game) + " --events " + Quote(work + "/missing.txt"),
       "cannot read the event script " + work + "/missing.txt: No such file or directory"},
      {"--headless --game " + Quote(work + "/e.txt") + " --events " + Quote(work + "/e.txt"),
       "cannot open the game folder " + work + "/e.txt: Not a directory"},
      {"--headless --game " + Quote(work + "/archive-folder") + " --events " + Quote(work + "/e.txt"),
       "cannot read the game archive " + work + "/archive-folder/mg_data.stf: it is a folder"},
  };
  for (const Case& c : cases) {
    Outcome run = Quen(c.arguments);
    EXPECT_EQ(run.status, 2) << c.arguments << ": " << run.output;
    EXPECT_EQ(run.output, "quenlow: " + c.says + "\n") << c.arguments;
  }
}

// Root reads every file: the program then runs as nobody.
TEST(CommandLine, AnArchiveThatCannotBeReadSaysWhy) {
  const std::string game = TinyGame();
  std::filesystem::permissions(game + "/mg_data.stf", std::filesystem::perms::none);
  const std::string events = testsupport::MakeTempDir("events") + "/e.txt";
  testsupport::WriteFileText(events, "run 20\n");
  const Outcome run = testsupport::Run(
      Quote(QuenlowProgram()) + " --headless --game " + Quote(game) + " --events " + Quote(events) + " 2>&1",
      {.asNobody = true});
  EXPECT_EQ(run.status, 2) << run.output;
  EXPECT_EQ(run.output,
            "quenlow: cannot read the game archive " + game + "/mg_data.stf: Permission denied\n");
}

// Without a display SDL would open a window nobody sees and the program would
// run for ever.
TEST(CommandLine, NoDisplayIsRefused) {
  const std::string runtime = testsupport::MakeTempDir("runtime");
  std::string output;
  const int status = testsupport::RunCommand(
      "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR=" + Quote(runtime) +
          " timeout 20 " + Quote(QuenlowProgram()) + " --game " + Quote(TinyGame()) + " --config-dir " +
          Quote(runtime + "/cfg") + " 2>&1",
      &output);
  EXPECT_EQ(status, 2) << output;
  EXPECT_EQ(output, "quenlow: no display; use --headless for runs without a window\n");
}

// An archive with no playable main runs no script and says why once; the
// run itself goes on to the end of its events.
TEST(CommandLine, AnArchiveWithoutAPlayableMainSaysWhy) {
  const std::string game = testsupport::MakeTempDir("game");
  testsupport::WriteFileText(game + "/mg_data.stf", "");
  const std::string work = testsupport::MakeTempDir("work");
  testsupport::WriteFileText(work + "/e.txt", "until-wait\nrun 100\nstate " + work + "/s.json\n");
  Outcome run = Quen("--headless --game " + Quote(game) + " --config-dir " + Quote(work + "/cfg") +
                     " --events " + Quote(work + "/e.txt"));
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output, "quenlow: mg_data.stf holds no playable main: the file is empty\n");
  Json state = testsupport::ReadStateJson(work + "/s.json");
  EXPECT_EQ(state["scriptActive"], 0);
  EXPECT_EQ(state["errors"], Json::array({"mg_data.stf holds no playable main: the file is empty"}));
}

// The event script's messages name what is wrong with the word as it stands,
// once, cut when long, and a zero byte does not end them.
TEST(CommandLine, EventScriptMessagesShowTheWordOnce) {
  const std::string game = TinyGame();
  struct Case {
    std::string script;
    std::string says;
  } cases[] = {
      {"run 99999999999\n", "e.txt:1: run: MS \"99999999999\" is out of range (-2147483648 to 2147483647)"},
      {"run 20\nclick 3 -99999999999\n",
       "e.txt:2: click: Y \"-99999999999\" is out of range (-2147483648 to 2147483647)"},
      {std::string("run 1\0x\n", 8), "e.txt:1: run: MS must be an integer, not \"1\\x00x\""},
      {std::string(1000, 'z') + "\n",
       "e.txt:1: zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz... (1000 bytes): unknown command"},
      {"run 20\n" + std::string(10000000, 'z') + "\n",
       "e.txt:2: the line is longer than 65536 bytes, longer than any command"},
  };
  for (const Case& c : cases) {
    const std::string events = testsupport::MakeTempDir("events") + "/e.txt";
    testsupport::WriteFileBytes(events, std::vector<uint8_t>(c.script.begin(), c.script.end()));
    Outcome run = Quen("--headless --game " + Quote(game) + " --events " + Quote(events));
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_EQ(run.output, events.substr(0, events.size() - 5) + c.says + "\n");
  }
}
