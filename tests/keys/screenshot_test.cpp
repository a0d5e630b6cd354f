// F12: the picture as a PNG file in the player's pictures folder.
#include "host/screenshot.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <optional>
#include <regex>

#include "game_fixture.h"
#include "png_fixture.h"
#include "render/bmp_codec.h"
#include "test_support.h"

using testsupport::EngineSession;
using testsupport::GameFolder;

namespace {

// Sets environment variables for one test and puts the old values back.
class Environment {
 public:
  // An empty optional removes the variable, which is not the same as setting it to an empty
  // string.
  void Set(const char* name, const std::optional<std::string>& value) {
    // Only the first call for a name records its value. A test that sets XDG_PICTURES_DIR twice
    // would otherwise get its own first value back at the end.
    if (!saved_.count(name)) {
      const char* old = getenv(name);
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  // Runs also when a failed ASSERT leaves the test early. Names that were unset before are removed
  // again, not left empty.
  ~Environment() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

// Sorted because directory_iterator gives no fixed order. It throws if the folder does not exist.
std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A picture with something in every part: a background colour, an overlay
// of text in the message window.
GameFolder PictureGame() {
  GameFolder game;
  // The page wait holds the picture still while a test takes its shots; V001 becomes 1 only after
  // a click has ended that wait.
  game.Script("main", "*gra S48C,0\n[col 4]あかるいへや▼\n*calc V001=1");
  return game;
}

}  // namespace

TEST(Screenshot, F12WritesThePictureAsItIsShown) {
  const std::string folder = testsupport::MakeTempDir("pictures") + "/shots";
  Environment environment;
  environment.Set("XDG_PICTURES_DIR", folder);
  GameFolder game = PictureGame();
  EngineSession session(game);
  testing::internal::CaptureStderr();
  ASSERT_EQ(session.Events("until-wait\nkey f12\nshot shown.bmp\n"), 0);
  const std::string said = testing::internal::GetCapturedStderr();

  const std::vector<std::string> files = FilesIn(folder);
  ASSERT_EQ(files.size(), 1u) << "the folder is made when it is missing";
  EXPECT_TRUE(std::regex_match(files[0], std::regex(R"(quenlow-\d{8}-\d{6}\.png)"))) << files[0];
  EXPECT_NE(said.find("screenshot saved as " + folder + "/" + files[0]), std::string::npos) << said;

  const auto png = prstooltest::ReadPngRgb(testsupport::ReadFileBytes(folder + "/" + files[0]));
  const render::Surface shown = render::ReadBmp(testsupport::ReadFileBytes(game.Path() + "/shown.bmp"));
  ASSERT_EQ(png.width, 640);
  ASSERT_EQ(png.height, 480);
  ASSERT_EQ(shown.Width(), 640);
  int differing = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      const size_t at = (static_cast<size_t>(y) * 640 + x) * 3;
      differing += render::RGB(png.rgb[at], png.rgb[at + 1], png.rgb[at + 2]) != shown.Pixel(x, y);
    }
  EXPECT_EQ(differing, 0);
}

TEST(Screenshot, ASecondShotInTheSameSecondGetsANameOfItsOwn) {
  const std::string folder = testsupport::MakeTempDir("pictures");
  Environment environment;
  environment.Set("XDG_PICTURES_DIR", folder);
  GameFolder game = PictureGame();
  EngineSession session(game);
  testing::internal::CaptureStderr();
  // Three shots, most likely within one second; each keeps its own file.
  ASSERT_EQ(session.Events("until-wait\nkey f12\nkey f12\nkey f12\n"), 0);
  testing::internal::GetCapturedStderr();
  // Holds as well when the clock moves on to the next second between the shots.
  EXPECT_EQ(FilesIn(folder).size(), 3u);
}

TEST(Screenshot, AShotThatCannotBeWrittenSaysSoAndTheGameGoesOn) {
  const std::string blocked = testsupport::MakeTempDir("pictures") + "/file";
  testsupport::WriteFileText(blocked, "not a folder");
  Environment environment;
  environment.Set("XDG_PICTURES_DIR", blocked + "/shots");
  GameFolder game = PictureGame();
  EngineSession session(game);
  testing::internal::CaptureStderr();
  ASSERT_EQ(session.Events("until-wait\nkey f12\nclick 100 100\nuntil-wait\n"), 0);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("quenlow: no screenshot: the folder " + blocked + "/shots cannot be made"),
            std::string::npos)
      << said;
  EXPECT_EQ(session.Engine().State().saved.banks.vVars[1], 1) << "the game went on after the failed shot";
  EXPECT_TRUE(session.Platform().ShownErrors().empty());
}

TEST(Screenshot, ThePicturesFolderComesFromTheDesktopsSettings) {
  const std::string home = testsupport::MakeTempDir("home");
  const std::string config = home + "/config";
  std::filesystem::create_directories(config);
  Environment environment;
  environment.Set("HOME", home);
  environment.Set("XDG_CONFIG_HOME", config);
  environment.Set("XDG_PICTURES_DIR", std::nullopt);
  EXPECT_EQ(host::PicturesFolder(), home + "/Pictures") << "without settings";

  testsupport::WriteFileText(config + "/user-dirs.dirs",
                             "# written by xdg-user-dirs-update\n"
                             "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                             "XDG_PICTURES_DIR=\"$HOME/画像\"\n");
  EXPECT_EQ(host::PicturesFolder(), home + "/画像");
  testsupport::WriteFileText(config + "/user-dirs.dirs", "XDG_PICTURES_DIR=\"/srv/shots\"\n");
  EXPECT_EQ(host::PicturesFolder(), "/srv/shots");

  environment.Set("XDG_PICTURES_DIR", "/tmp/elsewhere");
  EXPECT_EQ(host::PicturesFolder(), "/tmp/elsewhere") << "the environment comes first";
}

TEST(Screenshot, NamesCarryTheDateAndTime) {
  std::tm when{};
  when.tm_year = 124;
  when.tm_mon = 4;
  when.tm_mday = 1;
  when.tm_hour = 13;
  when.tm_min = 45;
  when.tm_sec = 7;
  EXPECT_EQ(host::ScreenshotName(when, 1), "quenlow-20240501-134507.png");
  EXPECT_EQ(host::ScreenshotName(when, 2), "quenlow-20240501-134507-2.png");
}
