// The file-open dialog of the script loader: the files of a folder of the
// game, a page at a time, what a press on each part gives, and the words it
// is handed.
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

namespace {

// A word of the dialog's and the part of the dialog it stands in.
struct WordCase {
  const char* name;
  std::string host::FileDialogTexts::*word;
  render::Rect part;
  int files;
};

bool DiffersOnlyIn(const render::Surface& a, const render::Surface& b, const render::Rect& part,
                   bool& differsInPart) {
  bool outside = false;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) {
      if (a.Pixel(x, y) == b.Pixel(x, y)) continue;
      const bool in = x >= part.left && x < part.right && y >= part.top && y < part.bottom;
      (in ? differsInPart : outside) = true;
    }
  return !outside;
}

class DialogWords : public testing::TestWithParam<WordCase> {};

}  // namespace

TEST_P(DialogWords, EachWordIsDrawnInItsOwnPart) {
  const WordCase& c = GetParam();
  base::GameFiles files(GameWithScripts(c.files));
  host::FileDialogTexts texts = host::FileDialogTextsOf();
  render::Surface original, translated;
  FileDialog(files, "txt").Draw(original);
  texts.*c.word = "Zz";
  FileDialog(files, "txt", texts).Draw(translated);
  bool differsInPart = false;
  EXPECT_TRUE(DiffersOnlyIn(original, translated, c.part, differsInPart));
  EXPECT_TRUE(differsInPart);
}

INSTANTIATE_TEST_SUITE_P(
    FileDialog, DialogWords,
    testing::Values(
        WordCase{"FilesOf", &host::FileDialogTexts::filesOf, {0, 0, FileDialog::kWidth, 32}, 2},
        WordCase{"FilesEnd", &host::FileDialogTexts::filesEnd, {0, 0, FileDialog::kWidth, 32}, 2},
        WordCase{"NoFiles", &host::FileDialogTexts::noFiles, {8, 32, 352, 272}, 0},
        WordCase{"Previous", &host::FileDialogTexts::previous, {8, kButtons - 8, 80, kButtons + 16}, 2},
        WordCase{"Next", &host::FileDialogTexts::next, {88, kButtons - 8, 160, kButtons + 16}, 2},
        WordCase{"Cancel",
                 &host::FileDialogTexts::cancel,
                 {FileDialog::kWidth - 104, kButtons - 8, FileDialog::kWidth - 8, kButtons + 16},
                 2}),
    [](const testing::TestParamInfo<WordCase>& param) { return param.param.name; });

TEST(FileDialog, ItsWordsAreTheEngineTablesOriginalsUnlessHandedOthers) {
  using T = formats::EngineText;
  const host::FileDialogTexts texts = host::FileDialogTextsOf();
  EXPECT_EQ(texts.caption, "ファイルを開く");
  EXPECT_EQ(texts.cancel, "キャンセル");
  const host::FileDialogTexts given = host::FileDialogTextsOf(
      [](T text) { return text == T::kFileDialogNext ? std::string_view("Next") : formats::Original(text); });
  EXPECT_EQ(given.next, "Next");
  EXPECT_EQ(given.previous, "前へ");
}
