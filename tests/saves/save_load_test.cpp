// Saving through the move menu's save button and loading through the slot
// menu: the file's bytes, the cleared mark, what a load restores, files
// too short or too long, and saves that cannot be written.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <random>

#include "arrange.h"
#include "base/code_page.h"
#include "engine/script/flags.h"
#include "formats/save_file.h"
#include "render/text_render.h"
#include "save_game.h"

using savetest::HubGame;
using savetest::SaveInto;
using testsupport::EngineSession;
using testsupport::GameFolder;

namespace {

std::vector<uint8_t> Bytes(const std::string& path) { return testsupport::ReadFileBytes(path); }

// A game that waits for a click, then shows the move menu: the load entry
// of the system menu is open to it while it waits.
GameFolder WaitingHub() { return HubGame("Hello▼\n"); }

}  // namespace

TEST(SaveGame, WritesTheBanksByteForByteAndGoesOnFromTheMoveMenu) {
  GameFolder game = HubGame("*flag_on 0\n*calc V000=1\n*calc S000=-1\n");
  EngineSession session(game);
  engine::Engine& e = session.Engine();
  ASSERT_EQ(session.Events("until-wait\n"), 0);
  ASSERT_EQ(e.State().run.menus.menuMode, engine::menus::MenuMode::MoveMenu);
  ASSERT_EQ(session.Events("click 80 200\n"), 0);
  EXPECT_EQ(e.State().run.menus.menuMode, engine::menus::MenuMode::Slots);
  EXPECT_EQ(e.State().run.menus.slotMenuSaving, 1);
  EXPECT_EQ(base::SjisToUtf8(e.State().run.menus.slotLabels[0]), "セーブしない");
  EXPECT_EQ(e.State().presentation.pictures.bmpWorkA, nullptr)
      << "the map surfaces go before the slot menu opens";
  ASSERT_EQ(session.Events("move 50 49\nclick 50 49\n"), 0);
  std::vector<uint8_t> want(8256, 0);
  want[0] = 0x01;
  want[256] = 0x01;
  for (int i = 0; i < 4; ++i) want[4256 + i] = 0xFF;
  EXPECT_EQ(Bytes(game.Path() + "/save1.qx"), want);
  EXPECT_EQ(e.State().run.script.scriptName, "SAVE");
  EXPECT_EQ(e.State().run.menus.menuMode, engine::menus::MenuMode::MoveMenu) << "the move menu again";
  EXPECT_NE(e.State().presentation.pictures.bmpWorkC, nullptr);
  EXPECT_EQ(e.State().saved.banks.vVars[900], 0)
      << "SAVE is loaded, but no line of it runs under the move menu";
  EXPECT_TRUE(session.Platform().ShownErrors().empty());
  // The slot now reads as saved.
  ASSERT_EQ(session.Events("click 80 200\n"), 0);
  EXPECT_EQ(base::SjisToUtf8(e.State().run.menus.slotLabels[1]), "データ　０");
}

TEST(SaveGame, DecliningBringsTheMoveMenuBack) {
  GameFolder game = HubGame();
  EngineSession session(game);
  engine::Engine& e = session.Engine();
  ASSERT_EQ(session.Events("until-wait\nclick 80 200\nmove 50 30\nclick 50 30\n"), 0);
  EXPECT_EQ(e.State().run.menus.menuMode, engine::menus::MenuMode::MoveMenu);
  EXPECT_NE(e.State().presentation.pictures.bmpWorkA, nullptr);
  EXPECT_EQ(e.State().run.script.scriptName, "main");
  EXPECT_FALSE(std::filesystem::exists(game.Path() + "/save1.qx"));
}

TEST(SaveGame, TheClearedMarkGoesIntoTheFileAsFlag999) {
  // Each gameclr counts one more clear, up to two.
  struct Case {
    const char* name;
    int8_t clearCount;
    const char* setup;
    bool flag999;
    int8_t after;
  } cases[] = {
      {"cleared twice", 2, "*gameclr\n*gameclr\n", true, 1},
      {"cleared once", 1, "*gameclr\n", true, 1},
      {"flag 999 from the script", 0, "*flag_on 999\n", true, 1},
      {"not cleared", 0, "", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameFolder game = HubGame(c.setup);
    EngineSession session(game);
    engine::Engine& e = session.Engine();
    ASSERT_EQ(session.Events("until-wait\n"), 0);
    ASSERT_EQ(e.State().run.records.clearCount, c.clearCount);
    ASSERT_EQ(session.Events(SaveInto(1)), 0);
    EXPECT_EQ(e.TestFlag(999), c.flag999);
    EXPECT_EQ(e.State().run.records.clearCount, c.after);
    const auto file = Bytes(game.Path() + "/save1.qx");
    EXPECT_EQ(file[124], c.flag999 ? 0x80 : 0x00);
  }
}

TEST(LoadGame, RestoresEveryFlagAndVariableAndKeepsTheRest) {
  GameFolder game = WaitingHub();
  EngineSession session(game);
  engine::Engine& e = session.Engine();
  ASSERT_EQ(session.Events("until-wait\nclick 300 300\nuntil-wait\n"), 0);
  std::mt19937 random(7);
  formats::Banks played = e.State().saved.banks;
  for (auto& byte : played.flagBits) byte = static_cast<uint8_t>(random());
  for (auto& v : played.vVars) v = static_cast<int32_t>(random());
  for (auto& s : played.sVars) s = static_cast<int32_t>(random());
  savetest::SetBanks(e, played);
  const formats::Banks saved = e.State().saved.banks;
  ASSERT_EQ(session.Events(SaveInto(5)), 0);
  ASSERT_TRUE(std::filesystem::exists(game.Path() + "/save5.qx"));

  // Another game, which waits again; then the load entry, slot 5.
  formats::Banks other;
  other.vVars.fill(3);
  other.sVars.fill(4);
  other.eVars.fill(5);
  savetest::SetBanks(e, other);
  const int8_t clearCount = 1;
  testsupport::Arrange(e).ClearCount(clearCount);
  e.LoadScript("main");
  ASSERT_EQ(session.Events("until-wait\n" + savetest::LoadFrom(5)), 0);
  EXPECT_EQ(e.State().saved.banks.flagBits, saved.flagBits);
  EXPECT_EQ(e.State().saved.banks.vVars, saved.vVars);
  EXPECT_EQ(e.State().saved.banks.sVars, saved.sVars);
  EXPECT_EQ(e.State().saved.banks.eVars[10], 5) << "the E bank is not part of a save";
  EXPECT_EQ(e.State().run.records.clearCount, clearCount);
  EXPECT_EQ(e.State().run.script.scriptName, "LOAD");
  EXPECT_EQ(e.State().run.menus.menuMode, engine::menus::MenuMode::MoveMenu);
}

TEST(LoadGame, AClearedMarkInTheFileLeavesTheClearCount) {
  GameFolder game = WaitingHub();
  formats::Banks banks;
  engine::script::SetFlag(banks, 999);
  banks.vVars[777] = 2;
  const auto file = formats::EncodeSave(banks);
  game.File("save2.qx", std::vector<uint8_t>(file.begin(), file.end()));
  EngineSession session(game);
  engine::Engine& e = session.Engine();
  ASSERT_EQ(session.Events("until-wait\n" + savetest::LoadFrom(2)), 0);
  EXPECT_EQ(e.TestFlag(999), 1);
  EXPECT_EQ(e.State().saved.banks.vVars[777], 2);
  EXPECT_EQ(e.State().run.records.clearCount, 0);
}

TEST(LoadGame, ShortAndLongFiles) {
  struct Case {
    const char* name;
    size_t size;
  } cases[] = {{"empty", 0}, {"half the V bank", 2256}, {"whole", 8256}, {"longer", 12000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameFolder game = WaitingHub();
    std::vector<uint8_t> file(c.size, 0x01);
    game.File("save1.qx", file);
    EngineSession session(game);
    engine::Engine& e = session.Engine();
    ASSERT_EQ(session.Events("until-wait\n"), 0);
    formats::Banks minusOne = e.State().saved.banks;
    minusOne.vVars.fill(-1);
    minusOne.sVars.fill(-1);
    savetest::SetBanks(e, minusOne);
    ASSERT_EQ(session.Events(savetest::LoadFrom(1)), 0);
    EXPECT_EQ(e.State().run.script.scriptName, "LOAD") << "a short file loads as far as it goes";
    EXPECT_EQ(e.State().saved.banks.vVars[0], c.size > 256 ? 0x01010101 : -1);
    EXPECT_EQ(e.State().saved.banks.vVars[499], c.size >= 2256 ? 0x01010101 : -1);
    EXPECT_EQ(e.State().saved.banks.vVars[500], c.size > 2256 ? 0x01010101 : -1);
    EXPECT_EQ(e.State().saved.banks.sVars[999], c.size >= 8256 ? 0x01010101 : -1);
  }
}

TEST(LoadGame, AnEmptySlotChangesNothingAndTheMenuStaysOpen) {
  GameFolder game = WaitingHub();
  EngineSession session(game);
  engine::Engine& e = session.Engine();
  ASSERT_EQ(session.Events("until-wait\n"), 0);
  e.RunCalc("V005=5");
  ASSERT_EQ(session.Events(savetest::LoadFrom(3)), 0);
  EXPECT_EQ(e.State().saved.banks.vVars[5], 5);
  EXPECT_EQ(e.State().run.script.scriptName, "main");
  EXPECT_EQ(e.State().run.menus.menuMode, engine::menus::MenuMode::Slots);
  EXPECT_EQ(e.State().run.timing.clickWait, engine::ClickWait::PageWait) << "the scene being read stays";
}

namespace {

// A save that cannot be written keeps the slot's old file and the cleared
// mark as they were, says so, and still ends on the move menu.
void ExpectFailedSave(EngineSession& session, const std::string& file, const std::vector<uint8_t>& old) {
  engine::Engine& e = session.Engine();
  testsupport::Arrange(e).ClearCount(2);
  e.RunCalc("V001=77");
  // A folder that cannot be written has refused the seen record already.
  const size_t before = session.Platform().ShownErrors().size();
  ASSERT_EQ(session.Events("until-wait\n" + SaveInto(1)), 0);
  EXPECT_EQ(e.State().run.records.clearCount, 2);
  EXPECT_EQ(e.TestFlag(999), 0);
  EXPECT_EQ(e.State().run.script.scriptName, "main") << "no script after a failed save";
  EXPECT_EQ(e.State().run.menus.menuMode, engine::menus::MenuMode::MoveMenu);
  ASSERT_EQ(session.Platform().ShownErrors().size(), before + 1);
  EXPECT_NE(session.Platform().ShownErrors().back().find("save1.qx"), std::string::npos)
      << session.Platform().ShownErrors().back();
  if (!old.empty()) {
    EXPECT_EQ(Bytes(file), old);
  }
}

}  // namespace

TEST(SaveGame, FailsWhereADirectoryStandsForTheFile) {
  GameFolder game = HubGame();
  std::filesystem::create_directory(game.Path() + "/save1.qx");
  EngineSession session(game);
  ExpectFailedSave(session, "", {});
  EXPECT_TRUE(std::filesystem::is_directory(game.Path() + "/save1.qx"));
}

TEST(SaveGame, FailsInAFolderThatCannotBeWritten) {
  GameFolder game = HubGame();
  const std::string folder = testsupport::MakeTempDir("read-only");
  const std::string config = testsupport::MakeTempDir("config");
  const std::vector<uint8_t> old(8256, 0x42);
  testsupport::WriteFileBytes(folder + "/save1.qx", old);
  // The old save is written first, because after this no file can be created in the folder.
  chmod(folder.c_str(), 0555);
  EXPECT_TRUE(savetest::AsPlayer([&] {
    auto session = savetest::SessionSavingIn(game, folder, config);
    ExpectFailedSave(*session, folder + "/save1.qx", old);
  }));
  // Write permission is needed again before anything inside the folder can be deleted.
  chmod(folder.c_str(), 0755);
}
