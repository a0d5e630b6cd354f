// The floating text window: a borderless window at (2, 2) that shows the
// message window while the TextWind setting is on, shown on the first text
// and hidden only when the setting goes off, and dragged by every fourth move
// of a held button.
#include <gtest/gtest.h>

#include <string>

#include "forms_fixture.h"
#include "state_json.h"

using formstest::ConfigWithTextWind;
using formstest::WhitePixels;
using render::Rect;
using render::Surface;
using testsupport::EngineSession;
using testsupport::GameFolder;

namespace {

// Where the message window lies on the main picture.
constexpr Rect kWindowArea{32, 376, 608, 472};

// The text shows again on a second page after the first wait.
GameFolder TwoPageGame() {
  GameFolder game;
  game.WaitingMain("*gra SF00,0\n", "また▼");
  return game;
}

// The system menu's first entry, the switch "テキスト枠" of the settings
// dialog, and the close box.
std::string SwitchTextWind(int item) {
  return "click 320 200 right\nmove 40 30\nclick 40 30\nsettings RadioGroup3 " + std::to_string(item) +
         "\nsettings close\n";
}

}  // namespace

TEST(FloatingWindow, IsABorderlessWindowAtTwoTwoThatShowsOnTheFirstText) {
  auto game = TwoPageGame();
  EngineSession session(game, ConfigWithTextWind(1));
  engine::Engine& e = session.Engine();
  host::Window& floating = e.sideWindows->FloatingWindow();
  EXPECT_EQ(floating.Role(), host::WindowRole::FloatingText);
  EXPECT_EQ(floating.GetBorderStyle(), host::BorderStyle::bsNone);
  EXPECT_EQ(floating.ClientWidth(), 576);
  EXPECT_EQ(floating.ClientHeight(), 96);
  EXPECT_FALSE(floating.Visible()) << "hidden until there is text";
  EXPECT_EQ(floating.Picture().Width(), 0) << "and holding no picture meanwhile";

  const std::string state = testsupport::MakeTempDir("state") + "/s.json";
  ASSERT_EQ(session.Events("until-wait 5000\nstate " + state + "\n"), 0);
  const testsupport::Json json = testsupport::ReadStateJson(state);
  EXPECT_EQ(json["form2"]["visible"], true);
  EXPECT_EQ(json["form2"]["left"], 2);
  EXPECT_EQ(json["form2"]["top"], 2);
  EXPECT_EQ(json["floatingWindow"], 1);
  // The window's picture is the text surface, text and all; the main
  // picture shows no message window.
  EXPECT_GT(formstest::DifferingPixels(e.sideWindows->FloatingPicture(),
                                       *e.State().presentation.pictures.bmpTextBack),
            20);
  EXPECT_EQ(
      formstest::DifferingPixels(e.sideWindows->FloatingPicture(), *e.State().presentation.pictures.bmpText),
      0);
  EXPECT_EQ(WhitePixels(e.windowPicture, kWindowArea), 0);
}

TEST(FloatingWindow, ShowsOnlyWithTheSettingOnAndTheMainWindowBordered) {
  struct Case {
    const char* name;
    int textWind, screenWidth, screenHeight;
    bool floats;
  } cases[] = {
      {"setting off", 0, 1920, 1080, false},
      {"setting on", 1, 1920, 1080, true},
      {"any value but 0 is on", 7, 1920, 1080, true},
      {"on, but a 640x480 screen", 1, 640, 480, false},
      {"on, but a screen 640 wide", 1, 640, 1024, false},
      {"on, but a screen 480 high", 1, 1280, 480, false},
  };
  auto game = TwoPageGame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EngineSession session(game, ConfigWithTextWind(c.textWind), c.screenWidth, c.screenHeight);
    engine::Engine& e = session.Engine();
    ASSERT_EQ(session.Events("until-wait 5000\n"), 0);
    EXPECT_EQ(e.sideWindows->FloatingWindow().Visible(), c.floats);
    EXPECT_EQ(e.State().presentation.message.floatingWindow, c.floats ? 1 : 0);
    // Text that does not float is on the main picture.
    EXPECT_EQ(WhitePixels(e.windowPicture, kWindowArea) > 20, !c.floats);
    EXPECT_EQ(session.Events("float down 10 10\n"), c.floats ? 0 : 1) << "the harness reaches it only shown";
  }
}

// Once shown it stays, with the last page, when the script closes the
// message window and the screen is drawn again.
TEST(FloatingWindow, StaysShownWithTheLastPageWhenTheMessageWindowCloses) {
  GameFolder game;
  game.Script("main", "*gra SF00,0\n最後の頁▼\n*chain second")
      .Script("second", "*gra S0F0,0\n*calc V001=1\n*select 2\nA\nB");
  EngineSession session(game, ConfigWithTextWind(1));
  engine::Engine& e = session.Engine();
  ASSERT_EQ(session.Events("until-wait 5000\n"), 0);
  const Surface page = e.sideWindows->FloatingPicture();
  ASSERT_EQ(session.Events("click 320 200\nuntil-wait 5000\n"), 0);
  ASSERT_EQ(e.State().saved.banks.vVars[1], 1) << "the second script ran";
  EXPECT_EQ(e.State().presentation.message.textWindowOpen, 0);
  EXPECT_TRUE(e.sideWindows->FloatingWindow().Visible());
  EXPECT_EQ(formstest::DifferingPixels(e.sideWindows->FloatingPicture(), page), 0);
}

// Clicks on the floating window only drag it: a page wait stays.
TEST(FloatingWindow, ClicksOnItDoNotReachTheScript) {
  auto game = TwoPageGame();
  EngineSession session(game, ConfigWithTextWind(1));
  engine::Engine& e = session.Engine();
  ASSERT_EQ(session.Events("until-wait 5000\nfloat down 100 50\nfloat up 100 50\nfloat down 100 50 right\n"
                           "float up 100 50 right\nrun 500\n"),
            0);
  EXPECT_EQ(e.State().run.timing.clickWait, engine::ClickWait::PageWait);
  EXPECT_EQ(e.State().saved.banks.vVars[1], 0);
  EXPECT_EQ(e.State().run.menus.menuMode, engine::menus::MenuMode::None);
}

// The pointer's position in the window's own coordinates: the harness does
// not move the window under it, so each case says where the pointer is in
// the window at each event.
TEST(FloatingWindow, EveryFourthMoveOfAHeldButtonMovesIt) {
  auto fourMoves = [](const char* at) {
    std::string lines;
    for (int i = 0; i < 4; ++i) lines += std::string("float move ") + at + "\n";
    return lines;
  };
  struct Case {
    const char* name;
    std::string events;
    int left, top;
  } cases[] = {
      {"three moves do nothing", "float down 10 10\nfloat move 30 20\nfloat move 30 20\nfloat move 30 20\n",
       2, 2},
      {"the fourth moves by its distance from the grab point", "float down 10 10\n" + fourMoves("30 20"), 22,
       12},
      {"twelve moves move it three times",
       "float down 10 10\n" + fourMoves("30 20") + fourMoves("30 20") + fourMoves("30 20"), 62, 32},
      {"the count goes on from one drag to the next",
       "float down 10 10\n" + fourMoves("30 20") + "float move 30 20\nfloat up 30 20\n" +
           "float down 10 10\nfloat move 15 10\nfloat move 16 10\nfloat move 17 10\n",
       22 + 7, 12},
      {"moves without a held button are not counted",
       "float move 30 20\nfloat move 30 20\nfloat move 30 20\nfloat down 10 10\nfloat move 30 20\n", 2, 2},
      {"after the release nothing moves it", "float down 10 10\nfloat up 10 10\n" + fourMoves("30 20"), 2, 2},
      {"a second button while one is held keeps the first grab",
       "float down 10 10\nfloat down 60 50 right\n" + fourMoves("30 20"), 22, 12},
      {"no edge stops it", "float down 100 50\n" + fourMoves("0 0"), -98, -48},
  };
  auto game = TwoPageGame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EngineSession session(game, ConfigWithTextWind(1));
    ASSERT_EQ(session.Events("until-wait 5000\n" + c.events), 0);
    const host::Window& floating = session.Engine().sideWindows->FloatingWindow();
    EXPECT_EQ(floating.Left(), c.left);
    EXPECT_EQ(floating.Top(), c.top);
  }
}

// The setting switched in the middle of a line: on, the window floats with
// the text so far cleared and the rest of the line goes on in it; off, the
// floating window hides and the main picture shows the shaded, empty window.
// Switched on again, it shows where it was last dragged to.
TEST(FloatingWindow, TheSettingSwitchesItInTheMiddleOfALine) {
  GameFolder game;
  game.Script("main", "*gra SF00,0\nあいう[wait 30]えお▼\nかき[wait 30]くけ▼\n*calc V001=1\nさ▼");
  EngineSession session(game);
  engine::Engine& e = session.Engine();
  host::Window& floating = e.sideWindows->FloatingWindow();
  ASSERT_EQ(session.Events("run 100\n"), 0);
  ASSERT_GT(e.State().run.timing.waitTicks, 0) << "the line waits after its third character";
  ASSERT_GT(WhitePixels(e.windowPicture, kWindowArea), 20);

  ASSERT_EQ(session.Events(SwitchTextWind(1)), 0);
  EXPECT_TRUE(floating.Visible());
  EXPECT_EQ(e.State().presentation.message.floatingWindow, 1);
  EXPECT_EQ(formstest::DifferingPixels(e.sideWindows->FloatingPicture(),
                                       *e.State().presentation.pictures.bmpTextBack),
            0)
      << "the text was cleared";
  EXPECT_EQ(WhitePixels(e.windowPicture, kWindowArea), 0) << "the main picture shows no window";
  ASSERT_EQ(session.Events("until-wait 5000\n"), 0);
  // The rest of the line, from where the cursor stood: "えお" in cells 6-9.
  const Surface& back = *e.State().presentation.pictures.bmpTextBack;
  EXPECT_EQ(formstest::DifferingPixels(e.sideWindows->FloatingPicture(), back, Rect{0, 0, 8 * 6 + 12, 96}),
            0);
  EXPECT_GT(formstest::DifferingPixels(e.sideWindows->FloatingPicture(), back,
                                       Rect{8 * 6 + 12, 0, 8 * 10 + 14, 40}),
            20);

  ASSERT_EQ(session.Events("float down 10 10\nfloat move 110 60\nfloat move 110 60\nfloat move 110 60\n"
                           "float move 110 60\nfloat up 110 60\nclick 320 200\nrun 100\n"),
            0);
  ASSERT_EQ(floating.Left(), 102);
  ASSERT_GT(e.State().run.timing.waitTicks, 0) << "the next line waits after \"かき\"";
  ASSERT_EQ(session.Events(SwitchTextWind(0)), 0);
  EXPECT_FALSE(floating.Visible());
  EXPECT_EQ(e.State().presentation.message.floatingWindow, 0);
  EXPECT_EQ(WhitePixels(e.windowPicture, kWindowArea), 0) << "an empty window";
  EXPECT_EQ(formstest::DifferingPixels(e.windowPicture, *e.State().presentation.pictures.bmpText,
                                       Rect{0, 0, 576, 96}, 32, 376),
            0)
      << "the window's shaded background is on the main picture";
  ASSERT_EQ(session.Events("until-wait 5000\n"), 0);
  EXPECT_GT(WhitePixels(e.windowPicture, kWindowArea), 20) << "the rest of the line, on the main picture";

  ASSERT_EQ(session.Events(SwitchTextWind(1)), 0);
  EXPECT_TRUE(floating.Visible());
  EXPECT_EQ(floating.Left(), 102);
  EXPECT_EQ(floating.Top(), 52);
}
