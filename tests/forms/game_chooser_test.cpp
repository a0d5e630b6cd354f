// The game chooser on the headless back end: its rows, a folder that holds
// no game said with its full path while the chooser stays, the folders
// browsed from "open a folder...", and a game folder chosen.
#include "windows/game_chooser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/translation_interface.h"
#include "formats/reader_options.h"
#include "host/headless/headless_platform.h"
#include "test_support.h"
#include "windows/game_list.h"

namespace {

namespace fs = std::filesystem;

class GameChooserTest : public ::testing::Test {
 protected:
  GameChooserTest() : platform(Options()) {}
  static host::headless::HeadlessOptions Options() {
    host::headless::HeadlessOptions options;
    options.configDir = testsupport::MakeTempDir("config");
    return options;
  }

  // A folder holding a game archive (its contents are not looked at).
  std::string Game(const std::string& tag) {
    const std::string dir = testsupport::MakeTempDir(tag);
    testsupport::WriteFileText(dir + "/mg_data.stf", "");
    return dir;
  }
  // A press and release on the middle of the control named `name`.
  void Click(windows::GameChooser& chooser, const char* name) {
    host::Window& window = chooser.Window();
    const std::optional<render::Rect> at = window.findItem(name, 0);
    ASSERT_TRUE(at) << name << " is not shown";
    const int x = (at->left + at->right) / 2, y = (at->top + at->bottom) / 2;
    window.mouse.down(host::MouseButton::mbLeft, x, y);
    window.mouse.up(host::MouseButton::mbLeft, x, y);
  }

  host::headless::HeadlessPlatform platform;
};

}  // namespace

TEST_F(GameChooserTest, TheGamesOpenedBeforeTheDemoAndOpenAFolderAreItsRows) {
  const std::string before = Game("before"), demo = Game("demo");
  windows::GameChooser chooser(platform, {before}, demo, "/");
  for (const char* row : {"Row1", "Row2", "Row3"}) EXPECT_TRUE(chooser.Window().findItem(row, 0)) << row;
  EXPECT_FALSE(chooser.Window().findItem("Row4", 0));
  EXPECT_FALSE(chooser.Window().findItem("OpenThis", 0)) << "no folder is browsed yet";
  Click(chooser, "Row2");
  EXPECT_EQ(chooser.Chosen(), fs::canonical(demo).string());
  EXPECT_FALSE(chooser.Window().Visible());
}

TEST_F(GameChooserTest, AFolderWithoutTheArchiveIsSaidWithItsFullPathAndTheChooserStays) {
  const std::string gone = testsupport::MakeTempDir("gone");
  windows::GameChooser chooser(platform, {gone}, std::nullopt, "/");
  chooser.Window().Show();
  Click(chooser, "Row1");
  EXPECT_FALSE(chooser.Chosen());
  EXPECT_EQ(chooser.Message(), "no game archive mg_data.stf in " + fs::canonical(gone).string());
  EXPECT_TRUE(chooser.Window().Visible());
  EXPECT_TRUE(chooser.Window().findItem("Row2", 0)) << "open a folder... is still there";
}

TEST_F(GameChooserTest, OpenAFolderBrowsesTheFoldersAndOpensTheOneThatHoldsAGame) {
  const std::string root = testsupport::MakeTempDir("browse");
  fs::create_directories(root + "/empty");
  fs::create_directories(root + "/game");
  testsupport::WriteFileText(root + "/game/mg_data.stf", "");
  windows::GameChooser chooser(platform, {}, std::nullopt, root);
  Click(chooser, "Row1");  // open a folder...
  EXPECT_EQ(chooser.Browsing(), fs::canonical(root).string());
  // "..", then the folders by name.
  Click(chooser, "OpenThis");
  EXPECT_FALSE(chooser.Chosen());
  EXPECT_EQ(chooser.Message(), "no game archive mg_data.stf in " + fs::canonical(root).string());
  Click(chooser, "Row3");  // game/
  EXPECT_EQ(chooser.Browsing(), fs::canonical(root + "/game").string());
  Click(chooser, "OpenThis");
  EXPECT_EQ(chooser.Chosen(), fs::canonical(root + "/game").string());
}

TEST_F(GameChooserTest, BackShowsTheGamesAgainAndManyFoldersTakePages) {
  const std::string root = testsupport::MakeTempDir("many");
  for (int i = 0; i < 12; ++i) fs::create_directories(root + "/f" + std::to_string(10 + i));
  windows::GameChooser chooser(platform, {}, std::nullopt, root);
  EXPECT_FALSE(chooser.Window().findItem("Next", 0)) << "one page of games";
  Click(chooser, "Row1");
  // "..", and twelve folders: thirteen rows, two pages.
  ASSERT_TRUE(chooser.Window().findItem("Next", 0));
  Click(chooser, "Next");
  EXPECT_TRUE(chooser.Window().findItem("Row3", 0));
  EXPECT_FALSE(chooser.Window().findItem("Row4", 0));
  Click(chooser, "Row3");  // the last folder, f21
  EXPECT_EQ(chooser.Browsing(), fs::canonical(root + "/f21").string());
  Click(chooser, "Back");
  EXPECT_TRUE(chooser.Browsing().empty());
  EXPECT_FALSE(chooser.Window().findItem("Back", 0));
}

// The games opened before: the latest first, each once, eight at the most.
TEST(GameList, KeepsTheLatestFirstEachOnceAndEightAtTheMost) {
  const std::string config = testsupport::MakeTempDir("config") + "/quenlow";
  EXPECT_TRUE(windows::RecentGames(config).empty()) << "none before the first";
  for (int i = 1; i <= 10; ++i) windows::RememberGame(config, "/games/g" + std::to_string(i));
  windows::RememberGame(config, "/games/g5");
  const std::vector<std::string> expected{"/games/g5", "/games/g10", "/games/g9", "/games/g8",
                                          "/games/g7", "/games/g6",  "/games/g4", "/games/g3"};
  EXPECT_EQ(windows::RecentGames(config), expected);
}

TEST_F(GameChooserTest, ItsWordsAreATranslationsWhenOneIsGiven) {
  const std::string folder = testsupport::MakeTempDir("words");
  testsupport::WriteFileText(folder + "/interface.txt",
                             "Choose a game to play = Un jeu, s'il vous plait\n"
                             "no game archive mg_data.stf in  = pas d'archive dans \n");
  const std::string gone = testsupport::MakeTempDir("gone");
  windows::GameChooser chooser(platform, {gone}, std::nullopt, "/", engine::ReadInterfaceWords(folder).words);
  EXPECT_EQ(chooser.Heading(), "Un jeu, s'il vous plait");
  Click(chooser, "Row1");
  EXPECT_EQ(chooser.Message(), "pas d'archive dans " + fs::canonical(gone).string());
  Click(chooser, "Row2");
  ASSERT_FALSE(chooser.Browsing().empty());
  // A text the file leaves out stays as it is.
  EXPECT_EQ(chooser.Heading(), "Open the folder of a game: " + chooser.Browsing());
}

// The options button opens the reader's options, whose clicks are stored.
TEST_F(GameChooserTest, ItsOptionsButtonOpensTheReadersOptions) {
  windows::GameChooser chooser(platform, {}, std::nullopt, "/");
  const std::optional<render::Rect> at = chooser.Window().findItem("Options", 0);
  ASSERT_TRUE(at);
  platform.Start({});
  std::istringstream events("click " + std::to_string((at->left + at->right) / 2) + " " +
                            std::to_string((at->top + at->bottom) / 2) +
                            "\noptions MusicVolumeLess 0\noptions close\n");
  EXPECT_EQ(platform.RunScript(events, "events"), 0);
  const formats::ReaderOptions stored(formats::RegIniFile(platform.ConfigDir(), "Software\\Quenlow"));
  EXPECT_EQ(stored.Get(formats::ReaderOption::MusicVolume), 90);
  Click(chooser, "Row1");  // open a folder...
  EXPECT_FALSE(chooser.Window().findItem("Options", 0)) << "not while a folder is browsed";
}
