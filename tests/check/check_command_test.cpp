// quenlow --check as a player or a preserver runs it: the demo is clean, a
// broken folder gives its findings and status 1, bad usage status 2.
#include <gtest/gtest.h>

#include <filesystem>

#include "game_fixture.h"
#include "test_support.h"

using testsupport::GameFolder;

namespace {

using testsupport::Outcome;

// Its standard error goes with its output.
Outcome Quenlow(const std::string& arguments) {
  return testsupport::Run(testsupport::Quote(testsupport::QuenlowProgram()) + " " + arguments + " 2>&1");
}

}  // namespace

TEST(CheckCommand, TheDemoIsClean) {
  const std::string demo = testsupport::BinaryPath("demo");
  const Outcome run = Quenlow("--check --game " + testsupport::Quote(demo));
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output, demo + ": no findings\n");
}

// A copy of the demo without the script of a floor map's place: the check
// names it, as it names what a script line lacks.
TEST(CheckCommand, ACopyOfTheDemoWithoutAPlaceScriptIsNamed) {
  const std::string copy = testsupport::MakeTempDir("demo-copy") + "/demo";
  std::filesystem::copy(testsupport::BinaryPath("demo"), copy, std::filesystem::copy_options::recursive);
  const Outcome unpacked = testsupport::Run(testsupport::Quote(testsupport::BinaryPath("tools/stf/quenlow-stf")) +
                                            " unpack " + testsupport::Quote(copy + "/mg_data.stf") + " " +
                                            testsupport::Quote(copy + "/scripts") + " 2>&1");
  ASSERT_EQ(unpacked.status, 0) << unpacked.output;
  const std::string manifest = copy + "/scripts/manifest.txt";
  const std::vector<uint8_t> bytes = testsupport::ReadFileBytes(manifest);
  std::string lines(bytes.begin(), bytes.end());
  lines.erase(lines.find("script POO POO.txt\n"), std::string("script POO POO.txt\n").size());
  testsupport::WriteFileText(manifest, lines);
  const Outcome packed = testsupport::Run(testsupport::Quote(testsupport::BinaryPath("tools/stf/quenlow-stf")) +
                                          " pack " + testsupport::Quote(copy + "/scripts") + " " +
                                          testsupport::Quote(copy + "/mg_data.stf") + " 2>&1");
  ASSERT_EQ(packed.status, 0) << packed.output;
  const Outcome run = Quenlow("--check --game " + testsupport::Quote(copy));
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_EQ(run.output, "mg_data.stf: no script POO, which the floor map's place button \" プール\" on floor 2 loads\n" +
                            copy + ": 1 finding\n");
}

TEST(CheckCommand, FindingsAreLinesAndStatusOne) {
  GameFolder game;
  game.Script("main", "*go nowhere\n*chain elsewhere\n");
  const Outcome run = Quenlow("--check --game " + testsupport::Quote(game.Path()));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output,
            "script main, line 1: the label \"nowhere\" is not in the script\n"
            "script main, line 2: the script \"elsewhere\" is not in the archive\n" +
                game.Path() + ": 2 findings\n");
}

TEST(CheckCommand, BadUsageIsStatusTwo) {
  GameFolder game;
  game.Script("main", "*calc V001=1\n");
  const std::string empty = testsupport::MakeTempDir("empty");
  struct Case {
    std::string arguments, says;
  };
  for (const Case& c : std::vector<Case>{
           {"--check --game " + testsupport::Quote(empty + "/none"), "cannot open the game folder"},
           {"--check --game " + testsupport::Quote(empty), "no game archive mg_data.stf in"},
           {"--check --headless --events - --game " + testsupport::Quote(game.Path()),
            "--check takes only --game and --translation, not --headless"},
           {"--check --scale 2 --game " + testsupport::Quote(game.Path()),
            "--check takes only --game and --translation, not --scale"},
       }) {
    const Outcome run = Quenlow(c.arguments);
    EXPECT_EQ(run.status, 2) << c.arguments << "\n" << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << c.arguments << "\n" << run.output;
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
  }
}
