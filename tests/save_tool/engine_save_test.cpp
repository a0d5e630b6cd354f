// quenlow-save on saves that the engine wrote through the move menu's save
// button and the slot menu and on the seen record it wrote, and the engine
// loading a save the tool wrote.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "engine/script/flags.h"
#include "formats/seen_file.h"
#include "save_tool_run.h"
#include "saves/save_game.h"

namespace {

using nlohmann::json;
using savetooltest::SaveTool;
using testsupport::EngineSession;
using testsupport::GameFolder;
using testsupport::Outcome;
using testsupport::Quote;

// What dump should print for the banks.
json Expected(const formats::Banks& banks) {
  json flags = json::array(), v = json::object(), s = json::object();
  for (int32_t n = 0; n < engine::script::kFlagCount; ++n)
    if (engine::script::TestFlag(banks, n)) flags.push_back(n);
  for (size_t i = 0; i < banks.vVars.size(); ++i) {
    if (banks.vVars[i] != 0) v[std::to_string(i)] = banks.vVars[i];
    if (banks.sVars[i] != 0) s[std::to_string(i)] = banks.sVars[i];
  }
  return {{"kind", "save"}, {"flags", flags}, {"V", v}, {"S", s}};
}

TEST(EngineSave, DumpsAsTheBanksThatWereSavedAndLoadsBackByteForByte) {
  // The script sets the ends of the banks; the rest is filled at random.
  GameFolder game = savetest::HubGame(
      "*flag_on 0\n*flag_on 1023\n*calc V000=2147483647\n*calc V999=0-5\n*calc S500=123456\n");
  EngineSession session(game);
  engine::Engine& e = session.Engine();
  ASSERT_EQ(session.Events("until-wait\n"), 0);
  std::mt19937 random(11);
  for (int n = 0; n < 300; ++n) e.SetFlag(static_cast<int32_t>(random() % 1024));
  for (int n = 0; n < 200; ++n) {
    // The value is drawn before the index, as in an assignment's evaluation.
    const uint32_t v = random();
    savetest::Calc(e, 'V', 1 + random() % 998, v);
    const uint32_t s = random();
    savetest::Calc(e, 'S', random() % 1000, s);
  }
  const formats::Banks saved = e.State().saved.banks;
  ASSERT_EQ(session.Events(savetest::SaveInto(3)), 0);
  const std::string file = game.Path() + "/save3.qx";
  ASSERT_EQ(testsupport::ReadFileBytes(file).size(), 8256u);

  const Outcome dump = SaveTool("dump " + Quote(file));
  ASSERT_EQ(dump.status, 0) << dump.errors;
  const json dumped = json::parse(dump.output);
  EXPECT_EQ(dumped, Expected(saved));
  EXPECT_EQ(dumped["V"]["0"], 2147483647);
  EXPECT_EQ(dumped["V"]["999"], -5);

  const std::string jsonPath = game.Path() + "/save3.json", again = game.Path() + "/again.qx";
  testsupport::WriteFileText(jsonPath, dump.output);
  const Outcome load = SaveTool("load " + Quote(jsonPath) + " " + Quote(again));
  ASSERT_EQ(load.status, 0) << load.errors;
  EXPECT_EQ(testsupport::ReadFileBytes(again), testsupport::ReadFileBytes(file));
}

TEST(EngineSave, TheEngineLoadsWhatTheToolWrote) {
  GameFolder game = savetest::HubGame("Hello▼\n");
  const std::string jsonPath = game.Path() + "/mended.json";
  testsupport::WriteFileText(
      jsonPath, R"({"kind": "save", "flags": [3, 999], "V": {"0": -7, "777": 2}, "S": {"999": 2147483647}})");
  const Outcome load = SaveTool("load " + Quote(jsonPath) + " " + Quote(game.Path() + "/save2.qx"));
  ASSERT_EQ(load.status, 0) << load.errors;

  EngineSession session(game);
  engine::Engine& e = session.Engine();
  ASSERT_EQ(session.Events("until-wait\n" + savetest::LoadFrom(2)), 0);
  formats::Banks expected;
  engine::script::SetFlag(expected, 3);
  engine::script::SetFlag(expected, 999);
  expected.vVars[0] = -7;
  expected.vVars[777] = 2;
  expected.sVars[999] = 2147483647;
  EXPECT_EQ(e.State().saved.banks.flagBits, expected.flagBits);
  EXPECT_EQ(e.State().saved.banks.vVars, expected.vVars);
  EXPECT_EQ(e.State().saved.banks.sVars, expected.sVars);
  EXPECT_EQ(e.State().run.script.scriptName, "LOAD");
}

// The indices whose mark is set.
json SetMarks(const formats::Marks& marks) {
  json list = json::array();
  for (size_t n = 0; n < marks.size(); ++n)
    if (marks[n] != 0) list.push_back(n);
  return list;
}

TEST(EngineSeenRecord, DumpsAsTheMarksOfTheRunAndLoadsBackByteForByte) {
  // A stored record with a mark of another value than 1, which the engine's
  // merge keeps; the run shows picture A012 (missing: marked all the same),
  // sets two E entries and clears the game, which writes the record.
  GameFolder game;
  game.Script("main", "Wait▼\n*gra A012,0\n*calc E005=0-56\n*calc E255=3\n*gameclr\n*calc V001=1\nEnd▼");
  std::vector<uint8_t> stored(formats::kSeenFileSize, 0);
  stored[3] = 2;
  stored[256 + 7] = 1;
  game.File("seen.qx", stored);
  EngineSession session(game);
  ASSERT_EQ(session.Events("until-wait 5000\nclick 100 100\nuntil-wait 5000\n"), 0);
  const engine::Engine& e = session.Engine();
  ASSERT_EQ(e.State().saved.banks.vVars[1], 1) << "the script ran on past gameclr";

  const std::string file = game.Path() + "/seen.qx";
  const Outcome dump = SaveTool("dump " + Quote(file));
  ASSERT_EQ(dump.status, 0) << dump.errors;
  const json dumped = json::parse(dump.output);
  EXPECT_EQ(dumped["kind"], "seen");
  EXPECT_EQ(dumped["A"], SetMarks(e.State().run.records.seenA));
  EXPECT_EQ(dumped["B"], SetMarks(e.State().run.records.seenB));
  EXPECT_EQ(dumped["A"], json({3, 12}));
  EXPECT_EQ(dumped["B"], json({7}));
  EXPECT_EQ(dumped["E"], json({{"5", -56}, {"255", 3}}));
  EXPECT_EQ(dumped["bytes"], json({{"3", 2}}));

  const std::string jsonPath = game.Path() + "/seen.json", again = game.Path() + "/again.qx";
  testsupport::WriteFileText(jsonPath, dump.output);
  const Outcome load = SaveTool("load " + Quote(jsonPath) + " " + Quote(again));
  ASSERT_EQ(load.status, 0) << load.errors;
  EXPECT_EQ(testsupport::ReadFileBytes(again), testsupport::ReadFileBytes(file));
}

}  // namespace
