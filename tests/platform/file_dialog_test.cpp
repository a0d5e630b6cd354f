// The file-open dialog of the script loader: the files of a folder of the
// game, a page at a time, and what a press on each part gives.
#include "host/file_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "render/text_render.h"
#include "test_support.h"

using host::FileDialog;

namespace {

// A game folder whose "TXT" folder holds `count` scripts, a hidden file and a
// folder.
std::string GameWithScripts(int count) {
  const std::string game = testsupport::MakeTempDir("game");
  for (int i = 0; i < count; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "%s%02d.TXT", i % 2 ? "B" : "a", i);
    testsupport::WriteFileText(game + "/TXT/" + name, "*");
  }
  testsupport::WriteFileText(game + "/TXT/.hidden", "*");
  std::filesystem::create_directories(game + "/TXT/folder");
  return game;
}

constexpr int kRow = 42, kRowStep = 20, kButtons = 292;

}  // namespace

TEST(FileDialog, ListsTheFilesOfTheFolderByNameWithoutRegardToCase) {
  base::GameFiles files(GameWithScripts(4));
  FileDialog dialog(files, "txt");
  EXPECT_EQ(dialog.Names(), (std::vector<std::string>{"a00.TXT", "a02.TXT", "B01.TXT", "B03.TXT"}));
  dialog.Press(40, kRow + kRowStep);
  EXPECT_TRUE(dialog.Done());
  EXPECT_EQ(dialog.Answer(), "txt\\a02.TXT");
}

TEST(FileDialog, PagesThroughALongList) {
  base::GameFiles files(GameWithScripts(30));
  FileDialog dialog(files, "txt");
  ASSERT_EQ(dialog.Names().size(), 30u);
  dialog.Press(40, kButtons);   // "前へ" on the first page does nothing
  dialog.Press(120, kButtons);  // "次へ"
  dialog.Press(120, kButtons);
  dialog.Press(120, kButtons);  // no fourth page
  EXPECT_FALSE(dialog.Done());
  dialog.Press(40, kRow + 5 * kRowStep);  // the sixth and last row of page 3
  EXPECT_EQ(dialog.Answer(), "txt\\" + dialog.Names()[29]);
}

TEST(FileDialog, CancelAndPressesBesideTheList) {
  base::GameFiles files(GameWithScripts(2));
  FileDialog dialog(files, "txt");
  dialog.Press(40, kRow + 2 * kRowStep);  // below the last name
  dialog.Press(5, 5);
  EXPECT_FALSE(dialog.Done());
  dialog.Press(FileDialog::kWidth - 20, kButtons);
  EXPECT_TRUE(dialog.Done());
  EXPECT_EQ(dialog.Answer(), std::nullopt);
}

TEST(FileDialog, AMissingFolderShowsAnEmptyListThatCanOnlyBeCancelled) {
  base::GameFiles files(testsupport::MakeTempDir("empty"));
  FileDialog dialog(files, "txt");
  EXPECT_TRUE(dialog.Names().empty());
  render::Surface picture;
  dialog.Draw(picture);
  EXPECT_EQ(picture.Width(), FileDialog::kWidth);
  EXPECT_EQ(picture.Height(), FileDialog::kHeight);
  dialog.Press(40, kRow);
  EXPECT_FALSE(dialog.Done());
}

TEST(FileDialog, TheRowUnderThePointerIsLit) {
  base::GameFiles files(GameWithScripts(3));
  FileDialog dialog(files, "txt");
  render::Surface plain, lit;
  dialog.Draw(plain);
  EXPECT_FALSE(dialog.Hover(5, 5));
  EXPECT_TRUE(dialog.Hover(40, kRow + kRowStep));
  EXPECT_FALSE(dialog.Hover(60, kRow + kRowStep + 3)) << "the same row";
  dialog.Draw(lit);
  const render::TColor selection = render::RGB(0, 0, 128);
  EXPECT_EQ(plain.Pixel(300, kRow + kRowStep), render::clWhite);
  EXPECT_EQ(lit.Pixel(300, kRow + kRowStep), selection);
  EXPECT_EQ(lit.Pixel(300, kRow), render::clWhite);
}
