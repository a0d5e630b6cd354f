// The move menu: its buttons and click rule, the bag panel, the surfaces it
// holds while it is up, and the save button.
#include <gtest/gtest.h>

#include "audio/media_files.h"
#include "game_fixture.h"

using engine::menus::MenuMode;
using testsupport::EngineSession;
using testsupport::GameFolder;

namespace {

// The setup text goes straight in front of the move command, so it must be empty or end in a
// newline. The click sound is supplied because a missing voice is reported and not played. IVE
// sets V100 so that a test can tell it ran.
GameFolder Hub(const std::string& setup = "") {
  GameFolder game;
  game.File("wave/9/90022.wav", testmedia::WavOfLength(50));
  game.Script("main", "*gra S00F,0\n" + setup + "*move").Script("IVE", "*calc V100=1").Script("SAVE", "");
  return game;
}

render::Surface Resource(const char* name) {
  render::Surface surface;
  surface.LoadFromResourceName(name);
  return surface;
}

std::string At(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }

}  // namespace

TEST(MoveMenu, TheButtonsAndTheirClickRule) {
  enum Outcome { kNothing, kFloorMap, kCollect, kSave };
  struct Case {
    int x, y;
    Outcome outcome;
  } cases[] = {
      {30, 20, kFloorMap}, {130, 80, kFloorMap}, {30, 100, kCollect}, {130, 160, kCollect},
      {30, 180, kSave},    {130, 240, kSave},    {131, 50, kNothing}, {29, 50, kNothing},
      {30, 81, kNothing},  {30, 19, kNothing},   {80, 241, kNothing}, {80, 260, kNothing},
      {80, 320, kNothing}, {80, 321, kNothing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(At(c.x, c.y));
    GameFolder game = Hub();
    EngineSession session(game);
    engine::Engine& e = session.Engine();
    ASSERT_EQ(session.Events("until-wait\n"), 0);
    ASSERT_EQ(e.State().run.menus.menuMode, MenuMode::MoveMenu);
    ASSERT_EQ(session.Events("click " + At(c.x, c.y) + "\nrun 100\n"), 0);
    switch (c.outcome) {
      case kNothing:
        EXPECT_EQ(e.State().run.menus.menuMode, MenuMode::MoveMenu);
        EXPECT_NE(e.State().presentation.pictures.bmpWorkC, nullptr);
        break;
      case kFloorMap:
        EXPECT_EQ(e.State().run.menus.menuMode, MenuMode::FloorMap);
        EXPECT_NE(e.State().presentation.pictures.bmpWorkC, nullptr);
        break;
      case kCollect:
        EXPECT_EQ(e.State().run.menus.menuMode, MenuMode::None);
        EXPECT_EQ(e.State().run.script.scriptName, "IVE");
        EXPECT_EQ(e.State().saved.banks.vVars[100], 1);
        EXPECT_EQ(e.State().presentation.pictures.bmpWorkC, nullptr);
        break;
      case kSave:
        EXPECT_EQ(e.State().run.menus.menuMode, MenuMode::Slots);
        EXPECT_EQ(e.State().run.menus.slotMenuSaving, 1);
        EXPECT_EQ(e.State().presentation.pictures.bmpWorkC, nullptr);
        break;
    }
  }
}

TEST(MoveMenu, ThePictureWithThreeButtonsOverIt) {
  GameFolder game = Hub();
  EngineSession session(game);
  engine::Engine& e = session.Engine();
  ASSERT_EQ(session.Events("until-wait\n"), 0);
  const render::Surface plate = Resource("PLATE");
  const render::TColor blue = e.State().presentation.pictures.bmpScreen->Pixel(300, 300);
  for (int top : {20, 100, 180}) {
    SCOPED_TRACE(top);
    // Below the text the button is the plate; the text is white on a black
    // shadow two pixels down and right.
    for (int y = 48; y < 60; ++y)
      for (int x = 0; x < 100; ++x)
        ASSERT_EQ(e.windowPicture.Pixel(30 + x, top + y), plate.Pixel(x, y)) << x << ", " << y;
    int white = 0, black = 0;
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 100; ++x) {
        white += (e.windowPicture.Pixel(30 + x, top + y) == render::clWhite) -
                 (plate.Pixel(x, y) == render::clWhite);
        black += (e.windowPicture.Pixel(30 + x, top + y) == render::clBlack) -
                 (plate.Pixel(x, y) == render::clBlack);
      }
    EXPECT_GT(white, 30);
    EXPECT_GT(black, 30);
  }
  EXPECT_EQ(e.windowPicture.Pixel(29, 30), blue);
  EXPECT_EQ(e.windowPicture.Pixel(130, 30), blue);
  EXPECT_EQ(e.windowPicture.Pixel(80, 90), blue);
  EXPECT_EQ(e.windowPicture.Pixel(80, 250), blue) << "no fourth button";
}

TEST(MoveMenu, OneBagForEveryFullTwentyOfV50UpToEight) {
  const render::Surface panel = Resource("FWIN3"), bag = Resource("FUKURO");
  struct Case {
    int32_t v50;
    int bags;
  } cases[] = {{19, 0}, {20, 1}, {100, 5}, {160, 8}, {1000, 8}, {-20, 0}, {79, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v50);
    GameFolder game = Hub("*calc V050=" + std::to_string(c.v50) + "\n");
    EngineSession session(game);
    ASSERT_EQ(session.Events("until-wait\n"), 0);
    render::Surface want = panel;
    for (int i = 0; i < c.bags; ++i) want.Draw(i % 4 * 20 + 4, i / 4 * 20 + 4, bag);
    const render::Surface& image = session.Engine().windowPicture;
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 88; ++x)
        ASSERT_EQ(image.Pixel(520 + x, 20 + y), want.Pixel(x, y)) << x << ", " << y;
  }
}

TEST(MoveMenu, ItPlaysTheClickAfterItIsOnScreen) {
  GameFolder game = Hub();
  EngineSession session(game);
  ASSERT_EQ(session.Events("until-wait\n"), 0);
  const auto& log = session.Platform().AudioLog();
  EXPECT_EQ(std::count(log.begin(), log.end(), "voice open wave/9/90022.wav"), 1);
  EXPECT_EQ(session.Engine().State().run.menus.menuMode, MenuMode::MoveMenu);
}

TEST(MoveMenu, HoldsOneSetOfMapSurfacesThroughAnyNumberOfReturns) {
  GameFolder game = Hub();
  EngineSession session(game);
  engine::Engine& e = session.Engine();
  ASSERT_EQ(session.Events("until-wait\n"), 0);
  const auto held = [&](int w, int h) {
    return [&, w, h](const engine::scene::SurfacePtr& s) { return s && s->Width() == w && s->Height() == h; };
  };
  for (int round = 0; round < 50; ++round) {
    ASSERT_EQ(session.Events("click 50 50\n"), 0);
    ASSERT_EQ(e.State().run.menus.menuMode, MenuMode::FloorMap);
    ASSERT_EQ(session.Events("click 300 300 right\nup 300 300 right\n"), 0);
    ASSERT_EQ(e.State().run.menus.menuMode, MenuMode::MoveMenu);
    ASSERT_TRUE(held(100, 60)(e.State().presentation.pictures.bmpWorkA));
    ASSERT_TRUE(held(100, 60)(e.State().presentation.pictures.bmpWorkB));
    ASSERT_TRUE(held(100, 60)(e.State().presentation.pictures.bmpTemp));
    ASSERT_TRUE(held(640, 480)(e.State().presentation.pictures.bmpWorkC));
  }
  ASSERT_EQ(session.Events("click 50 130\n"), 0);
  EXPECT_EQ(e.State().run.script.scriptName, "IVE");
  for (const engine::scene::SurfacePtr* s :
       {&e.State().presentation.pictures.bmpWorkA, &e.State().presentation.pictures.bmpWorkB,
        &e.State().presentation.pictures.bmpWorkC, &e.State().presentation.pictures.bmpTemp})
    EXPECT_EQ(*s, nullptr);
}

TEST(MoveMenu, TheRightButtonDoesNothingOnIt) {
  GameFolder game = Hub();
  EngineSession session(game);
  ASSERT_EQ(session.Events("until-wait\nclick 300 300 right\n"), 0);
  EXPECT_EQ(session.Engine().State().run.menus.menuMode, MenuMode::MoveMenu);
}
