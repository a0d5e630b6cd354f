// The choice menu of select: its bars and hit rectangles, the redraw on a
// change of the item under the pointer, and the jump into the chosen branch.
#include <gtest/gtest.h>

#include "menu_game.h"

using menutest::CountColor;
using testsupport::EngineSession;
using testsupport::GameFolder;

namespace {

constexpr render::TColor kSilver = render::RGB(192, 192, 192);

// Each branch stores its own number in V001, and V002 becomes 9 only once the script has gone on
// past :end, so the two variables tell which branch ran and whether it was left.
const char* const kThreeChoices =
    "*select 3\n"
    "North\n"
    "East\n"
    "South\n"
    ":CASE1\n"
    "*calc V001=1\n"
    ":CASE2\n"
    "*calc V001=2\n"
    ":CASE3\n"
    "*calc V001=3\n"
    ":end\n"
    "*calc V002=9\n";

render::Rect Bar(int j) { return {16, 16 + 36 * j, 292, 52 + 36 * j}; }

}  // namespace

TEST(ChoiceMenu, TheItemUnderThePointer) {
  struct Case {
    int x, y, item;
  } cases[] = {
      {17, 17, 1},   {291, 123, 3}, {292, 50, 0},
      {100, 124, 0}, {100, 52, 2},  {100, 16, 0},  // the top edge is outside
      {16, 30, 0},   {100, 51, 1},  {100, 88, 3},  // a border row counts for the lower bar
  };
  GameFolder game = menutest::GameWithClicks();
  game.Script("main", kThreeChoices);
  EngineSession session(game);
  ASSERT_EQ(session.Events("until-wait\n"), 0);
  engine::Engine& e = session.Engine();
  ASSERT_EQ(e.State().run.menus.menuMode, engine::menus::MenuMode::Choice);
  ASSERT_EQ(e.State().run.menus.menuItemCount, 3);
  for (const Case& c : cases) {
    ASSERT_EQ(session.Events("move 200 300\nmove " + std::to_string(c.x) + " " + std::to_string(c.y) + "\n"),
              0);
    EXPECT_EQ(e.State().run.menus.menuHover, c.item) << c.x << ", " << c.y;
  }
}

TEST(ChoiceMenu, RedrawsOnlyWhenTheItemUnderThePointerChanges) {
  GameFolder game = menutest::GameWithClicks();
  game.Script("main", kThreeChoices);
  EngineSession session(game);
  engine::Engine& e = session.Engine();
  ASSERT_EQ(session.Events("until-wait\nmove 100 30\n"), 0);
  // A mark on the first bar, left of its text: a redraw paints it over.
  const render::TColor mark = render::RGB(1, 2, 3);
  e.windowPicture.SetPixel(18, 20, mark);
  ASSERT_EQ(session.Events("move 200 40\nmove 150 50\n"), 0);
  EXPECT_EQ(e.windowPicture.Pixel(18, 20), mark) << "a move within one bar redrew the menu";
  ASSERT_EQ(session.Events("move 150 60\n"), 0);
  EXPECT_EQ(e.windowPicture.Pixel(18, 20), e.State().presentation.pictures.bmpMenuBack->Pixel(2, 4));
}

TEST(ChoiceMenu, BarsOfTheBarPictureWithSilverTextAndTheHighlightInWhite) {
  GameFolder game = menutest::GameWithClicks();
  game.Script("main", kThreeChoices);
  EngineSession session(game);
  engine::Engine& e = session.Engine();
  ASSERT_EQ(session.Events("until-wait\n"), 0);
  // Left of the text and below it each bar is the bar picture.
  for (int j = 0; j < 3; ++j)
    for (int y = 0; y < 36; ++y)
      for (int x = 0; x < 276; ++x)
        if (x < 10 || y < 10 || y >= 34) {
          ASSERT_EQ(e.windowPicture.Pixel(16 + x, 16 + 36 * j + y),
                    e.State().presentation.pictures.bmpMenuBack->Pixel(x, y))
              << j << ": " << x << ", " << y;
        }
  EXPECT_EQ(e.windowPicture.Pixel(100, 16 + 36 * 3 + 4), render::clBlack) << "a fourth bar";
  for (int j = 0; j < 3; ++j) EXPECT_GT(CountColor(e.windowPicture, Bar(j), kSilver), 20) << j;

  // The bar picture has no white of its own; the lit text brings it.
  for (int j = 0; j < 3; ++j) EXPECT_EQ(CountColor(e.windowPicture, Bar(j), render::clWhite), 0) << j;
  ASSERT_EQ(session.Events("move 100 60\n"), 0);
  EXPECT_GT(CountColor(e.windowPicture, Bar(1), render::clWhite), 20);
  EXPECT_EQ(CountColor(e.windowPicture, Bar(0), render::clWhite), 0);
  ASSERT_EQ(session.Events("move 100 100\n"), 0);
  EXPECT_EQ(CountColor(e.windowPicture, Bar(1), render::clWhite), 0);
  EXPECT_GT(CountColor(e.windowPicture, Bar(1), kSilver), 20);
  EXPECT_GT(CountColor(e.windowPicture, Bar(2), render::clWhite), 20);
  EXPECT_EQ(e.State().presentation.pictures.repaintPending, 1);
}

TEST(ChoiceMenu, TheChosenBranchRunsToTheNextLabelAndGoesOnAfterTheEnd) {
  for (int choice = 1; choice <= 3; ++choice) {
    SCOPED_TRACE(choice);
    GameFolder game = menutest::GameWithClicks();
    game.Script("main", kThreeChoices);
    EngineSession session(game);
    engine::Engine& e = session.Engine();
    const std::string y = std::to_string(16 + 36 * (choice - 1) + 18);
    ASSERT_EQ(session.Events("until-wait\nmove 100 " + y + "\nclick 100 " + y + "\nuntil-wait\n"), 0);
    EXPECT_EQ(e.State().run.menus.menuMode, engine::menus::MenuMode::None);
    EXPECT_EQ(e.State().saved.banks.vVars[1], choice);
    EXPECT_EQ(e.State().saved.banks.vVars[2], 9);
    EXPECT_EQ(e.State().run.script.caseState, engine::script::CaseState::None);
    EXPECT_EQ(e.State().run.script.scriptActive, 0);
    EXPECT_EQ(e.State().run.menus.menuHover, choice) << "the chosen number stays";
    EXPECT_EQ(menutest::VoicesOpened(session), (std::vector<std::string>{"90022", "90023"}));
  }
}

TEST(ChoiceMenu, AClickBesideTheBarsOrTheRightButtonLeavesTheMenuUp) {
  GameFolder game = menutest::GameWithClicks();
  game.Script("main", kThreeChoices);
  EngineSession session(game);
  engine::Engine& e = session.Engine();
  ASSERT_EQ(
      session.Events("until-wait\nmove 100 124\nclick 100 124\nmove 100 30\nclick 100 30 right\nrun 200\n"),
      0);
  EXPECT_EQ(e.State().run.menus.menuMode, engine::menus::MenuMode::Choice);
  EXPECT_EQ(e.State().run.menus.menuHover, 1);
  EXPECT_EQ(e.State().saved.banks.vVars[2], 0);
  EXPECT_EQ(menutest::VoicesOpened(session), std::vector<std::string>{"90022"});
}

TEST(ChoiceMenu, AMissingBranchLabelRunsOnFromTheChoiceTexts) {
  GameFolder game = menutest::GameWithClicks();
  game.Script("main",
              "*select 2\n*calc V003=V003+1\n*calc V003=V003+10\n:CASE1\n*calc V001=1\n:end\n*calc V002=9");
  EngineSession session(game);
  engine::Engine& e = session.Engine();
  ASSERT_EQ(session.Events("until-wait\nmove 100 60\nclick 100 60\nuntil-wait\n"), 0);
  EXPECT_EQ(e.State().saved.banks.vVars[3], 11) << "the choice lines ran as lines of the script";
  EXPECT_EQ(e.State().saved.banks.vVars[1], 0) << "the first label met ends the branch";
  EXPECT_EQ(e.State().saved.banks.vVars[2], 9);
}

TEST(ChoiceMenu, ALongChoiceIsCutAndTheNextStartsOnItsOwnLine) {
  // Each bar's picture, from a menu of the two given lines.
  auto bars = [](const std::string& first, const std::string& second) {
    GameFolder game = menutest::GameWithClicks();
    game.Script("main", "*select 2\n" + first + "\n" + second + "\n:CASE1\n:CASE2\n:end");
    EngineSession session(game);
    EXPECT_EQ(session.Events("until-wait\n"), 0);
    std::vector<render::TColor> pixels;
    for (int y = 16; y < 88; ++y)
      for (int x = 16; x < 292; ++x) pixels.push_back(session.Engine().windowPicture.Pixel(x, y));
    return pixels;
  };
  // Fifteen full-width characters, 30 bytes, end 10 pixels short of the
  // bar's right edge.
  std::string thirty;
  for (int i = 0; i < 15; ++i) thirty += "あ";
  EXPECT_EQ(bars(thirty + "1XYZ tail", "Second"), bars(thirty + "1", "Second"));
  // A two-byte character that would reach byte 32 is left out whole.
  EXPECT_EQ(bars(thirty + "い", "Second"), bars(thirty, "Second"));
  EXPECT_NE(bars(thirty + "1", "Second"), bars(thirty, "Second"));
}

TEST(ChoiceMenu, MoreThanNineChoicesAreNine) {
  std::string script = "*select 12\n";
  for (int i = 1; i <= 12; ++i) script += "Choice " + std::to_string(i) + "\n";
  script += ":CASE9\n*calc V001=9\n:end";
  GameFolder game = menutest::GameWithClicks();
  game.Script("main", script);
  EngineSession session(game);
  engine::Engine& e = session.Engine();
  ASSERT_EQ(session.Events("until-wait\nmove 100 345\n"), 0);
  EXPECT_EQ(e.State().run.menus.menuItemCount, 9);
  EXPECT_EQ(e.State().run.menus.menuHover, 0) << "no tenth bar";
  EXPECT_EQ(e.windowPicture.Pixel(100, 16 + 36 * 9 + 4), render::clBlack);
  ASSERT_EQ(session.Events("move 100 320\nclick 100 320\nuntil-wait\n"), 0);
  EXPECT_EQ(e.State().saved.banks.vVars[1], 9);
}
