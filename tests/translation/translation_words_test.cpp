// A translation's own words and pictures in the running engine: the settings
// dialog and the variable editor take their texts from the interface file;
// an overlay of the translation is transparent in its own top-left colour; a
// picture of another size is refused with one line and the game's is shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_fixture.h"
#include "render/bmp_codec.h"
#include "render/png_file.h"
#include "test_support.h"

using testsupport::EngineSession;
using testsupport::GameFolder;

namespace {

constexpr render::TColor kBlue = render::RGB(0, 0, 255), kGreen = render::RGB(0, 255, 0),
                         kRed = render::RGB(255, 0, 0), kWhite = render::RGB(255, 255, 255);

// A picture of one colour with a white box from (10, 10) to 10 pixels before
// its right and bottom edges, or without one.
render::Surface Picture(int width, int height, render::TColor color, bool box = false) {
  render::Surface s(width, height, render::PixelFormat::pf24bit);
  s.FillRect({0, 0, width, height}, render::SolidBrush(color));
  if (box) s.FillRect({10, 10, width - 10, height - 10}, render::SolidBrush(kWhite));
  return s;
}

// A translation folder of pictures, with an interface file that keeps the
// engine's words as they are.
std::string PictureFolder() {
  const std::string folder = testsupport::MakeTempDir("pictures");
  testsupport::WriteFileText(folder + "/interface.txt", "; the pictures only\n");
  return folder;
}

}  // namespace

TEST(TranslationWords, TheWindowsShowTheInterfaceFilesWords) {
  GameFolder game;
  game.WaitingMain();
  const std::string folder = testsupport::MakeTempDir("words");
  // In any letter case, as the scripts' files.
  testsupport::WriteFileText(
      folder + "/Interface.TXT",
      "システム設定 = Settings\nＢＧＭ = Music\nあり = On\nなし = Off\n"
      "Form4 = Variables\nValue = Number\nrefresh = again\nQuenlow の設定 = Options\n");
  EngineSession session(game, testsupport::ConfigNamingTranslation(folder));
  EXPECT_EQ(session.Settings().Window().Caption(), "Settings");
  const windows::RadioGroup& music = session.Settings().RadioGroup(1);
  EXPECT_EQ(music.Caption(), "Music");
  EXPECT_EQ(music.Items(), (std::vector<std::string>{"On", "Off"}));
  // A text the file leaves out stays the original.
  const windows::RadioGroup& speed = session.Settings().RadioGroup(5);
  EXPECT_EQ(speed.Caption(), "文字表示速度");
  EXPECT_EQ(speed.Items(), (std::vector<std::string>{"通常", "高速"}));
  windows::VariableEditor& editor = session.Windows().editor;
  EXPECT_EQ(editor.Window().Caption(), "Variables");
  EXPECT_EQ(editor.viewChoice.Items(), (std::vector<std::string>{"Flag", "Number", "System"}));
  EXPECT_EQ(session.Windows().options.Window().Caption(), "Options");
  // Their names, which the harness and the store go by, stay.
  EXPECT_EQ(music.Name(), "RadioGroup1");
  EXPECT_EQ(
      session.Events("until-wait\nclick 320 200 right\nmove 40 30\nclick 40 30\nsettings RadioGroup1 1\n"
                     "settings close\nstate -\n"),
      0);
}

TEST(TranslationWords, AnOverlayOfTheTranslationIsClearInItsOwnCornerColour) {
  GameFolder game;
  game.Script("main", "*grb B001\n*gra A001,0\n待って▼")
      .Picture("GRA/A/A001.PRS", Picture(640, 480, kBlue))
      .Picture("GRA/B/B001.PRS", Picture(64, 48, kGreen, true));
  const std::string folder = PictureFolder();
  // Red where the game's is green; the box inside it white as in the game's.
  testsupport::WriteFileBytes(folder + "/GRA/B/B001.bmp", render::WriteBmp24(Picture(64, 48, kRed, true)));
  EngineSession session(game, testsupport::ConfigNamingTranslation(folder));
  ASSERT_EQ(session.Events("until-wait\n"), 0);
  const render::Surface& shown = session.Engine().windowPicture;
  EXPECT_EQ(shown.Pixel(2, 2), kBlue) << "the translation's corner colour is clear";
  EXPECT_EQ(shown.Pixel(30, 20), kWhite);
  EXPECT_EQ(shown.Pixel(100, 100), kBlue);
}

TEST(TranslationWords, APictureOfAnotherSizeIsRefusedOnceAndTheGamesIsShown) {
  GameFolder game;
  game.Script("main", "*gra A001,0\n一つ目▼\n*gra A002,0\n二つ目▼\n*gra A001,0\n三つ目▼")
      .Picture("GRA/A/A001.PRS", Picture(640, 480, kBlue))
      .Picture("GRA/A/A002.PRS", Picture(640, 480, kGreen));
  const std::string folder = PictureFolder();
  testsupport::WriteFileBytes(folder + "/GRA/A/A001.png", render::WritePng(Picture(320, 240, kRed)));
  testsupport::WriteFileBytes(folder + "/GRA/A/A002.png", render::WritePng(Picture(640, 480, kWhite)));
  testing::internal::CaptureStderr();
  EngineSession session(game, testsupport::ConfigNamingTranslation(folder));
  std::vector<render::TColor> corners;
  for (int page = 0; page < 3; ++page) {
    ASSERT_EQ(session.Events("until-wait\n"), 0);
    corners.push_back(session.Engine().windowPicture.Pixel(5, 5));
    ASSERT_EQ(session.Events("click 320 200\n"), 0);
  }
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(corners, (std::vector<render::TColor>{kBlue, kWhite, kBlue}));
  const std::string line =
      "quenlow: the translation's picture " + folder +
      "/GRA/A/A001.png is 320x240 where the game's picture is 640x480; the game's picture "
      "is shown\n";
  EXPECT_EQ(said, line) << "said once";
  EXPECT_TRUE(session.Platform().ShownErrors().empty());
}
