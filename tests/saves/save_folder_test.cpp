// Where the saves go: the game folder when it can be written, else a folder
// of the player's own (with the game folder's saves still offered), or the
// folder chosen on the command line.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "base/code_page.h"
#include "formats/save_file.h"
#include "render/text_render.h"
#include "save_game.h"

using savetest::HubGame;
using savetest::SaveInto;
using testsupport::EngineSession;
using testsupport::GameFolder;

namespace {

std::string GameName(const GameFolder& game) {
  return std::filesystem::path(game.Path()).filename().string();
}

std::vector<uint8_t> SaveWithV1(int32_t v1) {
  formats::Banks banks;
  banks.vVars[1] = v1;
  const auto file = formats::EncodeSave(banks);
  return {file.begin(), file.end()};
}

// A folder anyone may write to, as a player's own folders are theirs.
std::string OpenFolder(const std::string& tag) {
  const std::string folder = testsupport::MakeTempDir(tag);
  chmod(folder.c_str(), 0777);
  return folder;
}

// A game folder the player cannot write to, for as long as this lives.
class Protected {
 public:
  explicit Protected(const GameFolder& game) : path_(game.Path()) { chmod(path_.c_str(), 0555); }
  ~Protected() { chmod(path_.c_str(), 0755); }
  Protected(const Protected&) = delete;
  Protected& operator=(const Protected&) = delete;

 private:
  std::string path_;
};

}  // namespace

TEST(SaveFolder, AGameFolderThatCannotBeWrittenSendsTheSavesToThePlayersDataFolder) {
  GameFolder game = HubGame("Hello▼\n");
  game.File("save3.qx", SaveWithV1(33));
  const std::string data = OpenFolder("data"), config = OpenFolder("config");
  const Protected readOnly(game);
  EXPECT_TRUE(savetest::AsPlayer([&] {
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    testing::internal::CaptureStderr();
    EngineSession session(game, config);
    engine::Engine& e = session.Engine();
    const std::string folder = data + "/quenlow/" + GameName(game);
    EXPECT_EQ(e.SaveFiles().Folder(), folder);
    EXPECT_TRUE(std::filesystem::exists(folder + "/seen.qx")) << "the seen record is made there at start-up";

    // The game folder's save is offered and loads.
    ASSERT_EQ(session.Events("until-wait\n" + savetest::LoadFrom(3)), 0);
    EXPECT_EQ(base::SjisToUtf8(e.State().run.menus.slotLabels[3]), "データ　２");
    EXPECT_EQ(e.State().saved.banks.vVars[1], 33);

    // Saves go to the player's folder, which is told once.
    e.RunCalc("V001=44");
    ASSERT_EQ(session.Events(SaveInto(3) + SaveInto(4)), 0);
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(testsupport::ReadFileBytes(folder + "/save3.qx"), SaveWithV1(44));
    EXPECT_TRUE(std::filesystem::exists(folder + "/save4.qx"));
    EXPECT_EQ(testsupport::ReadFileBytes(game.Path() + "/save3.qx"), SaveWithV1(33));
    EXPECT_NE(told.find(folder), std::string::npos) << told;
    size_t lines = 0;
    for (size_t at = told.find("saves go to"); at != std::string::npos; at = told.find("saves go to", at + 1))
      ++lines;
    EXPECT_EQ(lines, 1u) << told;
    EXPECT_TRUE(session.Platform().ShownErrors().empty());

    // From now on slot 3 is the player's own.
    e.RunCalc("V001=0");
    e.LoadScript("main");
    ASSERT_EQ(session.Events("until-wait\n" + savetest::LoadFrom(3)), 0);
    EXPECT_EQ(e.State().saved.banks.vVars[1], 44);
  }));
}

TEST(SaveFolder, WithoutXdgDataHomeTheDataFolderIsUnderHome) {
  GameFolder game = HubGame();
  const std::string home = OpenFolder("home"), config = OpenFolder("config");
  const Protected readOnly(game);
  EXPECT_TRUE(savetest::AsPlayer([&] {
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", home.c_str(), 1);
    EngineSession session(game, config);
    testing::internal::CaptureStderr();
    ASSERT_EQ(session.Events("until-wait\n" + SaveInto(1)), 0);
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(std::filesystem::exists(home + "/.local/share/quenlow/" + GameName(game) + "/save1.qx"));
  }));
}

TEST(SaveFolder, AChosenFolderTakesThePlaceOfTheGameFolder) {
  GameFolder game = HubGame("Hello▼\n");
  game.File("save2.qx", SaveWithV1(22));
  const std::string chosen = testsupport::MakeTempDir("chosen") + "/nested/saves";
  auto session = savetest::SessionSavingIn(game, chosen);
  engine::Engine& e = session->Engine();
  ASSERT_EQ(session->Events("until-wait\n" + savetest::LoadFrom(2)), 0);
  EXPECT_EQ(base::SjisToUtf8(e.State().run.menus.slotLabels[2]), "未セーブ")
      << "the game folder's saves are not the chosen folder's";
  EXPECT_EQ(e.State().saved.banks.vVars[1], 0);
  // The empty slot loads nothing; declining goes back to the page, and its
  // click on to the move menu.
  const std::string decline = savetest::RowY(1);
  ASSERT_EQ(session->Events("move 50 " + decline + "\nclick 50 " + decline + "\nclick 300 300\nuntil-wait\n"), 0);
  e.RunCalc("V001=5");
  ASSERT_EQ(session->Events(SaveInto(2)), 0);
  EXPECT_EQ(testsupport::ReadFileBytes(chosen + "/save2.qx"), SaveWithV1(5));
  EXPECT_EQ(testsupport::ReadFileBytes(game.Path() + "/save2.qx"), SaveWithV1(22));
}

TEST(SaveFolder, AChosenFolderThatCannotBeMadeFailsTheSave) {
  GameFolder game = HubGame();
  const std::string file = testsupport::MakeTempDir("blocked") + "/file";
  testsupport::WriteFileText(file, "in the way");
  auto session = savetest::SessionSavingIn(game, file + "/saves");
  // The seen record could not be made there at start-up either.
  const size_t before = session->Platform().ShownErrors().size();
  ASSERT_EQ(session->Events("until-wait\n" + SaveInto(1)), 0);
  ASSERT_EQ(session->Platform().ShownErrors().size(), before + 1);
  EXPECT_NE(session->Platform().ShownErrors().back().find(file), std::string::npos);
  EXPECT_EQ(session->Engine().State().run.script.scriptName, "main");
}
