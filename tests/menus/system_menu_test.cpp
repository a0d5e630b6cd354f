// The system menu of the right button: its entries in and out of a call or
// a message sub-script, the hit rectangles, what blocks it, and each entry,
// also the hidden ones that a click reaches before the pointer moves.
#include <gtest/gtest.h>

#include "arrange.h"
#include "menu_game.h"
#include "test_support.h"
#include "windows/variable_editor.h"

using menutest::CountColor;
using testsupport::EngineSession;
using testsupport::GameFolder;

namespace {

constexpr render::TColor kGrey = render::RGB(128, 128, 128);

// A game that waits for a click with a picture on screen.
GameFolder WaitingGame(const std::string& before = "") {
  GameFolder game = menutest::GameWithClicks();
  game.WaitingMain("*gra S00F,0\n" + before);
  return game;
}

}  // namespace

TEST(SystemMenu, ThreeEntriesOutsideACallTwoInsideOneOrInASubScript) {
  struct Case {
    const char* name;
    const char* main;
    int entries;
  } cases[] = {
      {"plain", "*gra S00F,0\nHello▼", 3},
      {"call", "*gra S00F,0\n*call sub", 2},
      {"sub-script", "*gra S00F,0\n*mess 0", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameFolder game = menutest::GameWithClicks();
    game.Script("main", c.main).Script("sub", "Inside▼").Script("messys", "Entry▼\n:");
    EngineSession session(game);
    engine::Engine& e = session.Engine();
    ASSERT_EQ(session.Events("until-wait\nclick 400 300 right\n"), 0);
    ASSERT_EQ(e.State().run.menus.menuMode, engine::menus::MenuMode::System);
    EXPECT_EQ(e.State().run.menus.menuItemCount, c.entries);
    EXPECT_EQ(e.State().run.timing.clickWait, engine::ClickWait::PageWait) << "the click wait stays pending";
    // Grey from (16, 16), 208 wide and 20 a row plus 16 high.
    const int bottom = 16 + 20 * c.entries + 16;
    EXPECT_EQ(e.windowPicture.Pixel(16, 16), kGrey);
    EXPECT_EQ(e.windowPicture.Pixel(223, bottom - 1), kGrey);
    EXPECT_NE(e.windowPicture.Pixel(224, 40), kGrey);
    EXPECT_NE(e.windowPicture.Pixel(100, bottom), kGrey);
    EXPECT_NE(e.windowPicture.Pixel(15, 40), kGrey);
    // Black letters in each row drawn, none below.
    for (int row = 0; row < c.entries; ++row)
      EXPECT_GT(CountColor(e.windowPicture, {24, 24 + 20 * row, 216, 40 + 20 * row}, render::clBlack), 20)
          << row;
  }
}

TEST(SystemMenu, TheEntryUnderThePointerIsLitWhite) {
  struct Case {
    int x, y, entry;
  } cases[] = {
      {20, 30, 1},  {250, 70, 3}, {100, 24, 0}, {100, 84, 0},
      {271, 50, 2}, {272, 50, 0}, {16, 50, 0},  {100, 83, 3},
  };
  GameFolder game = WaitingGame();
  EngineSession session(game);
  engine::Engine& e = session.Engine();
  ASSERT_EQ(session.Events("until-wait\nclick 400 300 right\n"), 0);
  for (const Case& c : cases) {
    ASSERT_EQ(session.Events("move 400 300\nmove " + std::to_string(c.x) + " " + std::to_string(c.y) + "\n"),
              0);
    EXPECT_EQ(e.State().run.menus.menuHover, c.entry) << c.x << ", " << c.y;
    for (int row = 1; row <= 3; ++row) {
      const int white =
          CountColor(e.windowPicture, {24, 24 + 20 * (row - 1), 216, 40 + 20 * (row - 1)}, render::clWhite);
      if (row == c.entry) {
        EXPECT_GT(white, 20) << c.x << ", " << c.y;
      } else {
        EXPECT_EQ(white, 0) << c.x << ", " << c.y << " row " << row;
      }
    }
  }
}

// A menu opened with the number the last one left in menuHover: the entry of
// that number still lights when the pointer comes onto it, and a click
// before the pointer moves still acts on that number.
TEST(SystemMenu, TheEntryOfTheNumberTheLastMenuLeftLightsUnderThePointer) {
  GameFolder game = WaitingGame();
  EngineSession session(game);
  engine::Engine& e = session.Engine();
  const auto whiteIn = [&](int entry) {
    return CountColor(e.windowPicture, {24, 24 + 20 * (entry - 1), 216, 40 + 20 * (entry - 1)}, render::clWhite);
  };
  // Onto entry 3 and off the menu by a right click: menuHover stays 3.
  ASSERT_EQ(session.Events("until-wait\nclick 400 300 right\nmove 100 70\nclick 400 300 right\n"), 0);
  ASSERT_EQ(e.State().run.menus.menuHover, 3);
  ASSERT_EQ(session.Events("move 400 300\nclick 400 300 right\n"), 0);
  EXPECT_EQ(whiteIn(3), 0) << "opened with nothing lit";
  ASSERT_EQ(session.Events("move 100 70\n"), 0);
  EXPECT_GT(whiteIn(3), 20) << "the pointer is on entry 3";
  EXPECT_EQ(e.State().run.menus.menuHover, 3);
  ASSERT_EQ(session.Events("move 100 50\n"), 0);
  EXPECT_EQ(whiteIn(3), 0);
  EXPECT_GT(whiteIn(2), 20);
}

TEST(SystemMenu, FlagNineteenAndTheFullScreenTextKeepItShut) {
  for (const char* before : {"*flag_on 19\n", "*mode 1\n"}) {
    SCOPED_TRACE(before);
    GameFolder game = WaitingGame(before);
    EngineSession session(game);
    engine::Engine& e = session.Engine();
    ASSERT_EQ(session.Events("until-wait\n"), 0);
    const render::TColor corner = e.windowPicture.Pixel(20, 20);
    ASSERT_EQ(session.Events("click 400 300 right\n"), 0);
    EXPECT_EQ(e.State().run.menus.menuMode, engine::menus::MenuMode::None);
    EXPECT_EQ(e.windowPicture.Pixel(20, 20), corner) << "nothing drawn";
  }
}

TEST(SystemMenu, ARightClickOrAClickBesideTheEntriesClosesIt) {
  for (const char* close : {"click 400 300 right", "click 100 100"}) {
    SCOPED_TRACE(close);
    GameFolder game = WaitingGame();
    EngineSession session(game);
    engine::Engine& e = session.Engine();
    ASSERT_EQ(session.Events("until-wait\n"), 0);
    const render::TColor picture = e.windowPicture.Pixel(20, 20);
    ASSERT_EQ(session.Events("click 400 300 right\nmove 100 100\n" + std::string(close) + "\n"), 0);
    EXPECT_EQ(e.State().run.menus.menuMode, engine::menus::MenuMode::None);
    EXPECT_EQ(e.windowPicture.Pixel(20, 20), picture) << "the screen is drawn again";
    EXPECT_EQ(e.State().run.timing.clickWait, engine::ClickWait::PageWait);
    EXPECT_EQ(menutest::VoicesOpened(session), std::vector<std::string>{})
        << "no click sound beside the entries";
    ASSERT_EQ(session.Events("click 400 300\nuntil-wait\n"), 0);
    EXPECT_EQ(e.State().saved.banks.vVars[1], 1) << "the script goes on";
  }
}

TEST(SystemMenu, TheSettingsEntryClosesTheMenuAndRedraws) {
  GameFolder game = WaitingGame();
  EngineSession session(game);
  engine::Engine& e = session.Engine();
  ASSERT_EQ(session.Events("until-wait\n"), 0);
  const render::TColor picture = e.windowPicture.Pixel(20, 20);
  ASSERT_EQ(session.Events("click 400 300 right\nmove 50 30\nclick 50 30\n"), 0);
  EXPECT_EQ(e.State().run.menus.menuMode, engine::menus::MenuMode::None);
  EXPECT_EQ(e.State().run.menus.menuHover, 0);
  EXPECT_EQ(e.windowPicture.Pixel(20, 20), picture);
  EXPECT_EQ(menutest::VoicesOpened(session), std::vector<std::string>{"90023"});
}

TEST(SystemMenu, TheEndEntryClosesTheMainWindow) {
  GameFolder game = WaitingGame();
  EngineSession session(game);
  ASSERT_EQ(session.Events("until-wait\nclick 400 300 right\nmove 50 50\nclick 50 50\nrun 1000\n"), 0);
  EXPECT_TRUE(session.Engine().MainWindow().Closed());
  EXPECT_EQ(session.Engine().State().saved.banks.vVars[1], 0);
}

TEST(SystemMenu, TheLoadEntryOpensTheSlotMenuForLoading) {
  GameFolder game = WaitingGame();
  EngineSession session(game);
  engine::Engine& e = session.Engine();
  testsupport::Arrange(e).SlotMenuSaving(true);
  ASSERT_EQ(session.Events("until-wait\nclick 400 300 right\nmove 50 70\ndown 50 70\n"), 0);
  EXPECT_EQ(e.State().run.menus.menuMode, engine::menus::MenuMode::Slots);
  EXPECT_EQ(e.State().run.menus.slotMenuSaving, 0);
  EXPECT_EQ(e.State().run.menus.clickLatch, 1);
  EXPECT_EQ(e.State().run.menus.menuItemCount, 9);
  EXPECT_EQ(menutest::Utf8(e.State().run.menus.slotLabels[0]), "ロードしない");
  // The slot menu replaces the system menu: 112 wide and 196 high.
  EXPECT_EQ(e.windowPicture.Pixel(127, 211), kGrey);
  EXPECT_NE(e.windowPicture.Pixel(128, 30), kGrey);
  EXPECT_NE(e.windowPicture.Pixel(50, 212), kGrey);
}

// The hidden entries: the choice menu leaves the number of the chosen item
// in menuHover, and a click on the system menu before the pointer moves acts
// on that entry.
class HiddenEntry : public ::testing::Test {
 protected:
  // Takes choice `item` of six and opens the system menu at the click wait
  // of the branch, without moving the pointer.
  void OpenAfterChoice(int item) {
    if (!scriptsWritten) {
      std::string script = "*select 6\n1\n2\n3\n4\n5\n6\n";
      for (int i = 1; i <= 6; ++i) script += ":CASE" + std::to_string(i) + "\nBranch▼\n";
      script += ":end\n*calc V001=1";
      game.Script("main", script).Script("opening", "*calc V002=5\nOpening▼");
      scriptsWritten = true;
    }
    session = std::make_unique<EngineSession>(game, config);
    const std::string y = std::to_string(16 + 36 * (item - 1) + 18);
    ASSERT_EQ(session->Events("until-wait\nmove 100 " + y + "\nclick 100 " + y + "\nuntil-wait\nclick 100 " +
                              y + " right\n"),
              0);
    ASSERT_EQ(session->Engine().State().run.menus.menuMode, engine::menus::MenuMode::System);
    ASSERT_EQ(session->Engine().State().run.menus.menuHover, item);
  }

  GameFolder game = menutest::GameWithClicks();
  std::string config;  // the settings' folder; none of its own when empty
  bool scriptsWritten = false;
  std::unique_ptr<EngineSession> session;
};

TEST_F(HiddenEntry, FourLoadsTheScriptPickedInTheFileDialog) {
  OpenAfterChoice(4);
  engine::Engine& e = session->Engine();
  ASSERT_EQ(session->Events("open-dialog txt\\OPENING.TXT\nclick 100 124\n"), 0);
  EXPECT_EQ(e.State().run.script.scriptName, "opening");
  EXPECT_EQ(e.State().run.menus.menuMode, engine::menus::MenuMode::None);
  EXPECT_EQ(e.State().run.script.scriptActive, 1);
  EXPECT_EQ(e.State().run.script.caseState, engine::script::CaseState::None);
  ASSERT_EQ(session->Events("until-wait\n"), 0);
  EXPECT_EQ(e.State().saved.banks.vVars[2], 5);
}

TEST_F(HiddenEntry, FourTakesEightBytesOfTheNameUpToItsDot) {
  game.Script("longname", "*calc V003=8").Script("ab", "*calc V003=2");
  struct Case {
    const char* path;
    int v3;
  } cases[] = {{"txt\\LONGNAME12.TXT", 8}, {"/home/player/game/TXT/ab.c.txt", 2}, {"C:\\GAME\\TXT\\AB", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    OpenAfterChoice(4);
    engine::Engine& e = session->Engine();
    ASSERT_EQ(session->Events(std::string("open-dialog ") + c.path + "\nclick 100 124\nuntil-wait\n"), 0);
    EXPECT_EQ(e.State().saved.banks.vVars[3], c.v3);
  }
}

TEST_F(HiddenEntry, FourCancelledOrOutsideTheTxtFolderLoadsNothingAndTheMenuStays) {
  struct Case {
    const char* answer;
    const char* says;  // nullptr: no message
  } cases[] = {{"cancel", nullptr}, {"scripts\\OPENING.TXT", "scripts/OPENING.TXT"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    OpenAfterChoice(4);
    engine::Engine& e = session->Engine();
    ASSERT_EQ(session->Events(std::string("open-dialog ") + c.answer + "\nclick 100 124\n"), 0);
    EXPECT_EQ(e.State().run.script.scriptName, "main");
    EXPECT_EQ(e.State().run.menus.menuMode, engine::menus::MenuMode::System);
    EXPECT_EQ(e.State().run.script.scriptActive, 1);
    const auto& errors = session->Platform().ShownErrors();
    ASSERT_EQ(errors.size(), c.says ? 1u : 0u);
    if (c.says) {
      EXPECT_NE(errors[0].find(c.says), std::string::npos) << errors[0];
    }
  }
}

TEST_F(HiddenEntry, FourShowsTheFileDialogAndItsMessageInTheTranslationsWords) {
  const std::string words = testsupport::MakeTempDir("words");
  testsupport::WriteFileText(
      words + "/interface.txt",
      "キャンセル = Cancel\n のファイル（ =  files (\n"
      "スクリプトを読み込めません（txt フォルダーのファイルではありません）:  = No script: \n");
  config = testsupport::ConfigNamingTranslation(words);
  OpenAfterChoice(4);
  ASSERT_EQ(session->Events("open-dialog scripts\\OPENING.TXT\nclick 100 124\n"), 0);
  EXPECT_EQ(session->Platform().ShownErrors(), std::vector<std::string>{"No script: scripts/OPENING.TXT"});
  const host::FileDialogTexts& shown = session->Platform().DialogTexts();
  EXPECT_EQ(shown.cancel, "Cancel");
  EXPECT_EQ(shown.filesOf, " files (");
  EXPECT_EQ(shown.next, "次へ") << "a text the file leaves out stays the original";
}

TEST_F(HiddenEntry, FiveShowsTheVariableEditorAndTheMenuStays) {
  OpenAfterChoice(5);
  ASSERT_EQ(session->Events("click 100 160\n"), 0);
  EXPECT_EQ(session->Engine().State().run.menus.menuMode, engine::menus::MenuMode::System);
  EXPECT_TRUE(session->Windows().editor.Window().Visible());
}

TEST_F(HiddenEntry, SixSwitchesOnSkipMode) {
  OpenAfterChoice(6);
  engine::Engine& e = session->Engine();
  ASSERT_EQ(session->Events("click 100 196\n"), 0);
  EXPECT_EQ(e.State().run.menus.menuMode, engine::menus::MenuMode::None);
  EXPECT_EQ(e.State().run.timing.skipMode, 1);
  // Click waits now pass by themselves.
  ASSERT_EQ(session->Events("run 200\n"), 0);
  EXPECT_EQ(e.State().saved.banks.vVars[1], 1);
}

TEST_F(HiddenEntry, SevenToNineDoNothing) {
  std::string script = "*select 9\n1\n2\n3\n4\n5\n6\n7\n8\n9\n:CASE8\nBranch▼\n:end";
  game.Script("main", script);
  session = std::make_unique<EngineSession>(game);
  engine::Engine& e = session->Engine();
  ASSERT_EQ(session->Events(
                "until-wait\nmove 100 290\nclick 100 290\nuntil-wait\nclick 100 290 right\nclick 100 290\n"),
            0);
  EXPECT_EQ(e.State().run.menus.menuHover, 8);
  EXPECT_EQ(e.State().run.menus.menuMode, engine::menus::MenuMode::System);
}
