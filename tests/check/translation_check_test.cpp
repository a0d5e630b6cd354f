// The check of a translation's own words and pictures: each line of the
// interface file that is not taken, each text of the engine's it leaves out
// or that is wider than its place; each picture that replaces nothing, is not
// used, cannot be read, has another size or another transparent colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "base/game_files.h"
#include "check/game_check.h"
#include "formats/interface_texts.h"
#include "formats/prs_encoder.h"
#include "game_fixture.h"
#include "render/bmp_codec.h"
#include "render/png_file.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

render::Surface Plain(int width, int height, render::TColor color) {
  render::Surface surface(width, height, render::PixelFormat::pf24bit);
  surface.FillRect({0, 0, width, height}, render::SolidBrush(color));
  return surface;
}

std::vector<std::string> Said(const std::string& game, const std::string& translation) {
  std::string error;
  const std::optional<engine::Folder> folder = engine::Folder::Open(translation, error);
  EXPECT_TRUE(folder) << error;
  std::vector<std::string> said;
  for (const check::Finding& f : check::CheckTranslation(base::GameFiles(game), *folder))
    if (f.where.find("translation main.txt") == std::string::npos) said.push_back(check::Describe(f));
  return said;
}

// Every text of the engine's translated as itself, but for those `left` out,
// with `extra` lines after them.
std::string InterfaceFile(const std::vector<formats::EngineText>& left, const std::string& extra) {
  std::string text = "; mine\n";
  for (const formats::InterfaceText& t : formats::InterfaceTexts())
    if (std::find(left.begin(), left.end(), t.text) == left.end())
      text += std::string(t.original) + " = " + std::string(t.original) + "\n";
  return text + extra;
}

TEST(TranslationCheck, NamesInterfaceLinesNotTakenTextsLeftOutAndTextsTooWide) {
  testsupport::GameFolder game("game");
  game.Script("main", "*gra A001,0\n始め▼");
  const std::string dir = testsupport::MakeTempDir("words");
  // "ゲーム終了" and a message box's words are left out, "ロード" (line 3)
  // and the file dialog's last button (the last text) are too wide, and two
  // lines after the texts are not taken.
  std::string text = InterfaceFile({formats::EngineText::kEndGame, formats::EngineText::kSaveFailed},
                                   "セーブ=Save\nQuit = Leave\n");
  for (const auto& [from, to] :
       {std::pair<std::string, std::string>{
            "ロード = ロード\n", "ロード = Load a game that was saved before, from one of the slots\n"},
        {"キャンセル = キャンセル\n", "キャンセル = Cancel the dialog and go back to the game\n"}})
    text.replace(text.find(from), from.size(), to);
  testsupport::WriteFileText(dir + "/interface.txt", text);
  const std::string last = std::to_string(formats::kEngineTextCount - 1);  // after "; mine", two left out
  const std::string after = std::to_string(formats::kEngineTextCount);     // the first line after the texts
  const std::string next = std::to_string(formats::kEngineTextCount + 1);
  const std::vector<std::string> said = Said(game.Path(), dir);
  const std::vector<std::string> expected = {
      "translation interface.txt: \"ゲーム終了\" (the system menu, entry 2) is not translated; the original "
      "is "
      "shown",
      "translation interface.txt: \"セーブできませんでした: \" (a message box, a save cannot be written; the "
      "fault follows) is not translated; the original is shown",
      "translation interface.txt, line 3: the translation \"Load a game that was saved before, from one of "
      "the "
      "slots\" takes ",
      "translation interface.txt, line " + last +
          ": the translation \"Cancel the dialog and go back to the game\" takes ",
      "translation interface.txt, line " + after +
          ": the line is no \"original = translation\": it has no \" = \"; the line is not used",
      "translation interface.txt, line " + next +
          ": \"Quit\" is no text of the engine's own; the line is not used",
  };
  ASSERT_EQ(said.size(), expected.size()) << testing::PrintToString(said);
  for (size_t i = 0; i < said.size(); ++i) EXPECT_TRUE(said[i].starts_with(expected[i])) << said[i];
  EXPECT_NE(said[2].find(" pixels where the system menu, entry 3 leaves 200; it is cut off"),
            std::string::npos)
      << said[2];
  EXPECT_NE(said[3].find(" pixels where the file dialog, the button that cancels leaves 94; it is cut off"),
            std::string::npos)
      << said[3];
}

TEST(TranslationCheck, NamesATranslationCodePage932CannotHold) {
  testsupport::GameFolder game("game");
  game.Script("main", "始め▼");
  const std::string dir = testsupport::MakeTempDir("words");
  testsupport::WriteFileText(dir + "/interface.txt",
                             InterfaceFile({formats::EngineText::kOffItem}, "なし = Off \xE2\x98\x83\n"));
  const std::vector<std::string> said = Said(game.Path(), dir);
  ASSERT_EQ(said.size(), 2u) << testing::PrintToString(said);
  EXPECT_EQ(said[0],
            "translation interface.txt: \"なし\" (the settings dialog, music or voices off) is not "
            "translated; the original is shown");
  EXPECT_EQ(said[1], "translation interface.txt, line " + std::to_string(formats::kEngineTextCount + 1) +
                         ": the translation holds \"\xE2\x98\x83\", which code "
                         "page 932 cannot hold; the original is shown");
}

TEST(TranslationCheck, AFolderWithoutInterfaceFileLeavesTheEngineWordsAlone) {
  testsupport::GameFolder game("game");
  game.Script("main", "始め▼");
  const std::string dir = testsupport::MakeTempDir("story");
  testsupport::WriteFileText(dir + "/main.txt", "Start▼\n");
  EXPECT_TRUE(Said(game.Path(), dir).empty());
}

TEST(TranslationCheck, NamesPicturesThatReplaceNothingOrDoNotFit) {
  const render::TColor key = render::RGB(255, 0, 255);
  testsupport::GameFolder game("game");
  game.Script("main", "*gra A001,0\n始め▼")
      .Picture("GRA/A/A001.PRS", Plain(64, 48, render::RGB(10, 20, 30)))
      .Picture("GRA/A/A002.PRS", Plain(64, 48, render::RGB(10, 20, 30)))
      .Picture("GRA/A/A003.PRS", Plain(64, 48, render::RGB(10, 20, 30)))
      .Picture("GRA/B/B001.PRS", Plain(16, 16, key))
      .Picture("GRA/B/B002.PRS", Plain(16, 16, key));
  const std::string dir = testsupport::MakeTempDir("pictures");
  const std::string outside = testsupport::MakeTempDir("outside");
  testsupport::WriteFileText(dir + "/main.txt", "*gra A001,0\nStart▼\n");
  testsupport::WriteFileBytes(dir + "/GRA/A/A001.png", render::WritePng(Plain(32, 48, render::clWhite)));
  testsupport::WriteFileBytes(dir + "/gra/a/A001.bmp", render::WriteBmp24(Plain(64, 48, render::clWhite)));
  testsupport::WriteFileBytes(dir + "/GRA/A/A002.bmp", render::WriteBmp24(Plain(64, 48, render::clWhite)));
  testsupport::WriteFileBytes(dir + "/GRA/A/A009.png", render::WritePng(Plain(64, 48, render::clWhite)));
  testsupport::WriteFileText(dir + "/GRA/B/B001.prs", "no picture");
  testsupport::WriteFileBytes(dir + "/GRA/B/B002.PRS",
                              formats::Encode(render::WriteBmp24(Plain(16, 16, render::RGB(0, 255, 0)))));
  testsupport::WriteFileBytes(outside + "/A003.png", render::WritePng(Plain(64, 48, render::clWhite)));
  fs::create_symlink(outside + "/A003.png", dir + "/GRA/A/A003.png");
  const std::vector<std::string> said = Said(game.Path(), dir);
  const std::vector<std::string> expected = {
      "translation GRA/A/A001.png: is 32x48 where the game's picture is 64x48; the game's picture is shown",
      "translation GRA/A/A003.png: lies outside the translation folder (through a link); it is not used",
      "translation GRA/A/A009.png: replaces no picture of the game: it has no GRA/A/A009.PRS",
      "translation GRA/B/B001.prs: is no picture the engine can read: ",
      "translation GRA/B/B002.PRS: its top-left pixel, the overlay's transparent colour, differs from that "
      "of "
      "GRA/B/B002.PRS; the colour of its own is transparent",
      "translation gra/a/A001.bmp: is not used: GRA/A/A001.png stands for the same picture",
  };
  ASSERT_EQ(said.size(), expected.size()) << testing::PrintToString(said);
  for (size_t i = 0; i < said.size(); ++i) EXPECT_TRUE(said[i].starts_with(expected[i])) << said[i];
}

}  // namespace
