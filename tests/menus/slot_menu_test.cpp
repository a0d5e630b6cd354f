// The slot menu: its labels with and without save files, its rows under the
// pointer, and where each row leads.
#include <gtest/gtest.h>

#include "formats/save_file.h"
#include "menu_game.h"

using testsupport::EngineSession;
using testsupport::GameFolder;

namespace {

constexpr render::TColor kGrey = render::RGB(128, 128, 128);

// The *load command opens the slot menu from the script itself. V001 tells whether the script went
// on after it.
GameFolder LoadingGame() {
  GameFolder game = menutest::GameWithClicks();
  game.Script("main", "*gra S00F,0\n*load\n*calc V001=1").Script("LOAD", "*calc V002=2");
  return game;
}

std::vector<std::string> Labels(engine::Engine& e) {
  std::vector<std::string> labels;
  for (int i = 0; i < 9; ++i)
    labels.push_back(menutest::Utf8(e.State().run.menus.slotLabels[static_cast<size_t>(i)]));
  return labels;
}

std::vector<uint8_t> SomeSave() { return std::vector<uint8_t>(formats::kSaveFileSize, 0); }

// The middle of a row, counted from 1 as menuHover does. Row 4, which is slot 3, gives 24 + 60 +
// 10 = 94.
std::string RowY(int row) { return std::to_string(24 + 20 * (row - 1) + 10); }

}  // namespace

TEST(SlotMenu, WithoutSaveFilesEverySlotIsUnsaved) {
  GameFolder game = LoadingGame();
  EngineSession session(game);
  engine::Engine& e = session.Engine();
  ASSERT_EQ(session.Events("until-wait\n"), 0);
  ASSERT_EQ(e.State().run.menus.menuMode, engine::menus::MenuMode::Slots);
  EXPECT_EQ(e.State().run.menus.slotMenuSaving, 0);
  EXPECT_EQ(Labels(e),
            (std::vector<std::string>{"ロードしない", "未セーブ", "未セーブ", "未セーブ", "未セーブ",
                                      "未セーブ", "未セーブ", "未セーブ", "未セーブ"}));
}

TEST(SlotMenu, ASlotWithAFileReadsDataWithTheDigitBelowItsNumber) {
  GameFolder game = LoadingGame();
  game.File("save3.qx", SomeSave());
  EngineSession session(game);
  engine::Engine& e = session.Engine();
  ASSERT_EQ(session.Events("until-wait\n"), 0);
  EXPECT_EQ(Labels(e),
            (std::vector<std::string>{"ロードしない", "未セーブ", "未セーブ", "データ　２", "未セーブ",
                                      "未セーブ", "未セーブ", "未セーブ", "未セーブ"}));
  EXPECT_EQ(e.State().run.menus.slotLabels[3].size(), 10u);
}

TEST(SlotMenu, EverySlotWithItsFile) {
  GameFolder game = LoadingGame();
  // A copy from a CD may carry other case.
  for (int slot = 1; slot <= 8; ++slot)
    game.File((slot == 5 ? "SAVE5.QX" : formats::SlotFileName("", slot)), SomeSave());
  EngineSession session(game);
  engine::Engine& e = session.Engine();
  ASSERT_EQ(session.Events("until-wait\n"), 0);
  EXPECT_EQ(Labels(e),
            (std::vector<std::string>{"ロードしない", "データ　０", "データ　１", "データ　２", "データ　３",
                                      "データ　４", "データ　５", "データ　６", "データ　７"}));
}

TEST(SlotMenu, TheRowUnderThePointerReachesRightOfTheMenu) {
  struct Case {
    int x, y, row;
  } cases[] = {{200, 30, 1}, {20, 25, 1},   {271, 203, 9}, {20, 204, 0},
               {100, 24, 0}, {272, 100, 0}, {16, 100, 0}};
  GameFolder game = LoadingGame();
  EngineSession session(game);
  engine::Engine& e = session.Engine();
  // The menu opens with the button held: nothing counts until its release.
  ASSERT_EQ(session.Events("until-wait\nmove 20 30\n"), 0);
  EXPECT_EQ(e.State().run.menus.menuHover, 0);
  ASSERT_EQ(session.Events("up 20 30\n"), 0);
  for (const Case& c : cases) {
    ASSERT_EQ(session.Events("move 400 300\nmove " + std::to_string(c.x) + " " + std::to_string(c.y) + "\n"),
              0);
    EXPECT_EQ(e.State().run.menus.menuHover, c.row) << c.x << ", " << c.y;
    for (int row = 1; row <= 9; ++row) {
      const int white = menutest::CountColor(
          e.windowPicture, {24, 24 + 20 * (row - 1), 120, 40 + 20 * (row - 1)}, render::clWhite);
      EXPECT_EQ(white > 0, row == c.row) << c.x << ", " << c.y << " row " << row;
    }
  }
  EXPECT_EQ(e.windowPicture.Pixel(16, 16), kGrey);
  EXPECT_EQ(e.windowPicture.Pixel(127, 211), kGrey);
}

TEST(SlotMenu, TheFirstRowReturnsToTheScript) {
  GameFolder game = LoadingGame();
  EngineSession session(game);
  engine::Engine& e = session.Engine();
  ASSERT_EQ(
      session.Events("until-wait\nup 0 0\nmove 50 " + RowY(1) + "\nclick 50 " + RowY(1) + "\nuntil-wait\n"),
      0);
  EXPECT_EQ(e.State().run.menus.menuMode, engine::menus::MenuMode::None);
  EXPECT_EQ(e.State().saved.banks.vVars[1], 1) << "the line after load ran";
  EXPECT_EQ(e.State().run.script.scriptName, "main");
  EXPECT_EQ(e.State().presentation.pictures.bmpWorkC, nullptr) << "no move menu";
}

// An empty "未セーブ" row has nothing to load: the menu stays open, and the
// row of a saved game then loads it and ends on the move menu.
TEST(SlotMenu, AnEmptyRowLoadsNothingAndTheMenuStaysOpen) {
  GameFolder game = LoadingGame();
  game.File("save4.qx", std::vector<uint8_t>(8256, 0));
  EngineSession session(game);
  engine::Engine& e = session.Engine();
  ASSERT_EQ(session.Events("until-wait\nup 0 0\nmove 50 " + RowY(4) + "\nclick 50 " + RowY(4) + "\nrun 100\n"), 0);
  EXPECT_EQ(e.State().run.menus.menuMode, engine::menus::MenuMode::Slots);
  EXPECT_EQ(e.State().run.script.scriptName, "main") << "nothing was loaded";
  EXPECT_EQ(e.State().presentation.pictures.bmpWorkC, nullptr) << "no move menu";
  ASSERT_EQ(session.Events("move 50 " + RowY(5) + "\nclick 50 " + RowY(5) + "\n"), 0);
  EXPECT_EQ(e.State().run.menus.menuMode, engine::menus::MenuMode::MoveMenu);
  EXPECT_EQ(menutest::VoicesOpened(session), (std::vector<std::string>{"90023", "90023", "90022"}));
}

TEST(SlotMenu, TheRightButtonAndAClickBesideTheRowsDoNothing) {
  GameFolder game = LoadingGame();
  EngineSession session(game);
  engine::Engine& e = session.Engine();
  ASSERT_EQ(session.Events("until-wait\nup 0 0\nclick 50 50 right\nmove 300 300\nclick 300 300\n"), 0);
  EXPECT_EQ(e.State().run.menus.menuMode, engine::menus::MenuMode::Slots);
  EXPECT_TRUE(menutest::VoicesOpened(session).empty());
}

TEST(SlotMenu, OpeningForgetsTheRowOfAnEarlierMenu) {
  // A double click on the load entry: the second press finds the slot menu
  // open with the pointer still over the entry, and must load nothing.
  GameFolder game = menutest::GameWithClicks();
  game.Script("main", "*gra S00F,0\nHello▼\n*calc V001=1").Script("LOAD", "*calc V002=2");
  game.File("save2.qx", SomeSave());
  EngineSession session(game);
  engine::Engine& e = session.Engine();
  ASSERT_EQ(session.Events("until-wait\nclick 400 300 right\nmove 50 70\nclick 50 70\nclick 50 70\n"), 0);
  EXPECT_EQ(e.State().run.menus.menuMode, engine::menus::MenuMode::Slots);
  EXPECT_EQ(e.State().run.menus.menuHover, 0);
  EXPECT_EQ(e.State().run.script.scriptName, "main");
}
