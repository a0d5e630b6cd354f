// The seen record seen.qx: merged with memory by a bitwise OR at start-up
// and at gameclr, written only when the merge changed it, and never a reason
// to lose a mark: a missing file receives the marks in memory, a short file
// merges the bytes it has, and a file that cannot be written is reported once
// while the game goes on.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "saves/save_game.h"
#include "settings_fixture.h"

using testsupport::EngineSession;
using testsupport::GameFolder;

namespace {

constexpr size_t kA = 0, kB = 256, kE = 512, kSize = 768;

std::vector<uint8_t> Record(std::initializer_list<std::pair<size_t, uint8_t>> bytes, size_t size = kSize) {
  std::vector<uint8_t> record(size, 0);
  for (auto [at, value] : bytes) record[at] = value;
  return record;
}

std::vector<uint8_t> SeenFile(const GameFolder& game) {
  return testsupport::ReadFileBytes(game.Path() + "/seen.qx");
}

// A game that waits for a click, then shows picture A012 (missing: it is
// marked all the same), sets E005 as the script says and clears the game.
// A small background for the pictures the scripts show.
const render::Surface& Background() {
  static const render::Surface picture(8, 8, render::PixelFormat::pf24bit);
  return picture;
}

GameFolder ClearingGame(const std::string& calc = "*calc E005=1") {
  GameFolder game;
  game.Script("main", "待って▼\n*gra A012,0\n" + calc + "\n*gameclr\n*calc V001=1\nおわり▼")
      .Picture("GRA/A/A012.PRS", Background());
  return game;
}

void ClickThrough(EngineSession& session) {
  ASSERT_EQ(session.Events("until-wait 5000\nclick 100 100\nuntil-wait 5000\n"), 0);
  ASSERT_EQ(session.Engine().State().saved.banks.vVars[1], 1) << "the script ran on past gameclr";
}

}  // namespace

TEST(SeenRecord, FirstStartCreatesAnEmptyRecord) {
  GameFolder game = ClearingGame();
  EngineSession session(game);
  EXPECT_EQ(SeenFile(game), Record({}));
}

TEST(SeenRecord, StartUpBringsTheStoredMarksIn) {
  GameFolder game = ClearingGame();
  game.File("seen.qx", Record({{kA + 12, 1}, {kB + 3, 1}, {kE + 5, 2}, {kE + 255, 0x80}}));
  EngineSession session(game);
  const engine::Engine& e = session.Engine();
  EXPECT_EQ(e.State().run.records.seenA[12], 1);
  EXPECT_EQ(e.State().run.records.seenB[3], 1);
  EXPECT_EQ(e.State().saved.banks.eVars[5], 2);
  EXPECT_EQ(e.State().saved.banks.eVars[255], -128);
  EXPECT_EQ(e.State().run.records.seenA[13], 0);
}

// What gameclr leaves in the file and in memory, from what the file held.
TEST(SeenRecord, GameClrMergesByOr) {
  struct Case {
    const char* name;
    std::vector<uint8_t> stored;
    const char* calc;
    std::vector<uint8_t> after;
  } cases[] = {
      {"the picture shown is marked", Record({}), "*calc E005=0", Record({{kA + 12, 1}})},
      {"E bits are joined, not replaced", Record({{kE + 5, 2}}), "*calc E005=1",
       Record({{kA + 12, 1}, {kE + 5, 3}})},
      {"E005=0 does not erase the stored bits", Record({{kE + 5, 6}, {kB + 7, 1}}), "*calc E005=0",
       Record({{kA + 12, 1}, {kB + 7, 1}, {kE + 5, 6}})},
      {"a short file merges the bytes it has", Record({{kA + 3, 1}, {kB + 2, 1}}, 300), "*calc E005=1",
       Record({{kA + 3, 1}, {kA + 12, 1}, {kB + 2, 1}, {kE + 5, 1}})},
      {"a longer file is cut to the record", Record({{kE + 9, 4}, {800, 7}}, 900), "*calc E005=0",
       Record({{kA + 12, 1}, {kE + 9, 4}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameFolder game = ClearingGame(c.calc);
    game.File("seen.qx", c.stored);
    EngineSession session(game);
    ClickThrough(session);
    EXPECT_EQ(SeenFile(game), c.after);
    const engine::Engine& e = session.Engine();
    for (size_t i = 0; i < kSize; ++i) {
      const uint8_t inMemory = i < kB   ? e.State().run.records.seenA[i]
                               : i < kE ? e.State().run.records.seenB[i - kB]
                                        : static_cast<uint8_t>(e.State().saved.banks.eVars[i - kE]);
      EXPECT_EQ(inMemory, c.after[i]) << "byte " << i;
    }
  }
}

// Deleting seen.qx during a run loses nothing: the next merge writes out the
// marks in memory, the stored ones that start-up brought in included.
TEST(SeenRecord, AFileGoneMissingDuringTheRunReceivesTheMarksInMemory) {
  GameFolder game = ClearingGame();
  game.File("seen.qx", Record({{kB + 1, 1}}));
  EngineSession session(game);
  ASSERT_EQ(session.Events("until-wait 5000\n"), 0);
  std::filesystem::remove(game.Path() + "/seen.qx");
  ClickThrough(session);
  EXPECT_EQ(SeenFile(game), Record({{kA + 12, 1}, {kB + 1, 1}, {kE + 5, 1}}));
  EXPECT_TRUE(session.Platform().ShownErrors().empty());
}

// The files of a folder that cannot be written: as root, whose writes no
// permission stops, the engine runs as another user meanwhile.
class ReadOnly {
 public:
  explicit ReadOnly(std::vector<std::string> folders) : folders_(std::move(folders)) {
    if (geteuid() == 0) {
      asRoot_ = seteuid(65534) == 0;
    } else {
      for (const std::string& folder : folders_) chmod(folder.c_str(), 0555);
    }
  }
  ~ReadOnly() {
    if (asRoot_) {
      if (seteuid(0) != 0) std::abort();
    } else {
      for (const std::string& folder : folders_) chmod(folder.c_str(), 0755);
    }
  }
  ReadOnly(const ReadOnly&) = delete;
  ReadOnly& operator=(const ReadOnly&) = delete;

 private:
  std::vector<std::string> folders_;
  bool asRoot_ = false;
};

TEST(SeenRecord, AFolderThatCannotBeWrittenIsReportedOnceAndTheGameGoesOn) {
  GameFolder game;
  game.Script("main", "待って▼\n*gra A012,0\n*gameclr\n*gra A013,0\n*gameclr\n*calc V001=1\nおわり▼")
      .Picture("GRA/A/A012.PRS", Background())
      .Picture("GRA/A/A013.PRS", Background());
  game.File("seen.qx", Record({{kB + 1, 1}}));
  const std::string config = settingstest::ConfigWith({{"Clear", 0}});
  EngineSession session(game, config);
  {
    ReadOnly folders({game.Path(), config});
    testing::internal::CaptureStderr();
    ClickThrough(session);
    testing::internal::GetCapturedStderr();
  }
  const engine::Engine& e = session.Engine();
  EXPECT_EQ(e.State().run.records.seenA[12], 1);
  EXPECT_EQ(e.State().run.records.seenA[13], 1);
  EXPECT_EQ(e.State().run.records.seenB[1], 1);
  EXPECT_EQ(SeenFile(game), Record({{kB + 1, 1}})) << "the file stays as it was";
  const auto& errors = session.Platform().ShownErrors();
  ASSERT_EQ(errors.size(), 2u) << "one message for each file";
  EXPECT_NE(errors[0].find("設定を保存できません"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("既読記録を保存できません"), std::string::npos) << errors[1];
  EXPECT_NE(errors[1].find("seen.qx"), std::string::npos) << errors[1];
}

// Saving and loading a game merge the seen record too.
TEST(SeenRecord, SavingAndLoadingMergeIt) {
  GameFolder saving = savetest::HubGame("*gra A012,0\n*calc E007=4\n");
  {
    EngineSession session(saving);
    saving.File("seen.qx", Record({{kB + 9, 1}}));  // stored by another run meanwhile
    ASSERT_EQ(session.Events("until-wait 5000\n" + savetest::SaveInto(1) + "until-wait 5000\n"), 0);
    ASSERT_EQ(session.Engine().State().run.script.scriptName, "SAVE") << "the game was saved";
    EXPECT_EQ(SeenFile(saving), Record({{kA + 12, 1}, {kB + 9, 1}, {kE + 7, 4}}));
    EXPECT_EQ(session.Engine().State().run.records.seenB[9], 1);
  }
  GameFolder loading;
  loading.Script("main", "*gra A013,0\n待って▼").Script("LOAD", "; the game goes on");
  loading.File("save1.qx", std::vector<uint8_t>(8256, 0));
  EngineSession session(loading);
  loading.File("seen.qx", Record({{kB + 9, 1}}));
  ASSERT_EQ(session.Events("until-wait 5000\n" + savetest::LoadFrom(1) + "until-wait 5000\n"), 0);
  ASSERT_EQ(session.Engine().State().run.script.scriptName, "LOAD") << "the game was loaded";
  EXPECT_EQ(SeenFile(loading), Record({{kA + 13, 1}, {kB + 9, 1}}));
  EXPECT_EQ(session.Engine().State().run.records.seenB[9], 1);
}
