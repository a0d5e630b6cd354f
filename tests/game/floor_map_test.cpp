// The floor map: its click rule, the floor buttons with V60 and V61, the
// places of each floor, the marker, and scripts that are missing.
#include <gtest/gtest.h>

#include "game_fixture.h"

using engine::menus::MenuMode;
using testsupport::EngineSession;
using testsupport::GameFolder;

namespace {

// The place in this list sets the number MapGame has a script put in V200: IVE 1, KAI 2, up to GYM
// 10. MapGame's loop counts to 10 by hand, so a longer list needs that bound raised too.
const char* const kPlaceScripts[] = {"IVE", "KAI", "ERE", "KYU", "DEN", "ROB", "POO", "BAR", "RST", "GYM"};

// Every script a map button names, each marking itself in V200.
GameFolder MapGame(int32_t floor, const std::vector<std::string>& missing = {}) {
  GameFolder game;
  // V060 has to be set before the move command, because the map opened from that menu takes the
  // current floor from it.
  game.Script("main", "*gra S00F,0\n*calc V060=" + std::to_string(floor) + "\n*move");
  for (int i = 0; i < 10; ++i)
    if (std::find(missing.begin(), missing.end(), kPlaceScripts[i]) == missing.end())
      game.Script(kPlaceScripts[i], "*calc V200=" + std::to_string(i + 1));
  return game;
}

struct Left {
  MenuMode menuMode;
  std::string script;
  int32_t v60, v61;
};

// On floor `floor`, the move button and then a click at (x, y) on the map.
Left ClickOnMap(int32_t floor, int x, int y, const std::vector<std::string>& missing = {}) {
  GameFolder game = MapGame(floor, missing);
  EngineSession session(game);
  engine::Engine& e = session.Engine();
  EXPECT_EQ(session.Events("until-wait\nclick 50 50\n"), 0);
  EXPECT_EQ(e.State().run.menus.menuMode, MenuMode::FloorMap);
  e.RunCalc("V061=99");
  EXPECT_EQ(session.Events("click " + std::to_string(x) + " " + std::to_string(y) + "\nrun 100\n"), 0);
  return {e.State().run.menus.menuMode, e.State().run.script.scriptName, e.State().saved.banks.vVars[60],
          e.State().saved.banks.vVars[61]};
}

}  // namespace

TEST(FloorMap, TheClickRuleAndItsEdges) {
  // A button takes clicks on both its edges: floor 5's has its corner at (50, 40) and reaches to x
  // 150 and y 100, so (150, 100) hits and (151, 40) misses. The columns start at x 50, 170 and
  // 290, which puts (271, 200) in the gap after 270. A miss keeps floor 3 in V60, and so do KYU
  // and ERE, which are places.
  struct Case {
    int x, y;
    const char* script;  // nullptr: the map stays
    int32_t v60;
  } cases[] = {
      {50, 40, "KAI", 5},     {150, 100, "KAI", 5}, {151, 40, nullptr, 3}, {50, 101, nullptr, 3},
      {49, 40, nullptr, 3},   {50, 39, nullptr, 3}, {390, 420, "KAI", 0},  {391, 420, nullptr, 3},
      {390, 421, nullptr, 3}, {170, 360, "KAI", 6}, {270, 300, "KAI", 7},  {170, 40, "KAI", 10},
      {50, 360, "KAI", 1},    {290, 200, "KYU", 3}, {290, 280, "ERE", 3},  {271, 200, nullptr, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
    const Left left = ClickOnMap(3, c.x, c.y);
    if (!c.script) {
      EXPECT_EQ(left.menuMode, MenuMode::FloorMap);
      EXPECT_EQ(left.script, "main");
    } else {
      EXPECT_EQ(left.menuMode, MenuMode::None);
      EXPECT_EQ(left.script, c.script);
    }
    EXPECT_EQ(left.v60, c.v60);
  }
}

TEST(FloorMap, AFloorButtonMovesThereAndLeavesTheFloorsMoved) {
  struct Case {
    int32_t from;
    int x, y;
    // The distance is the target minus the start: 10F to 3F gives 3 - 10 = -7. From the lowest
    // int32 the true distance to 0 is 2147483648, one too many for the type, so it wraps back to
    // the lowest value.
    int32_t to, moved;
  } cases[] = {
      {1, 170, 280, 7, 6},                              // 1F to 7F
      {7, 290, 360, 0, -7},                             // 7F to B1F
      {4, 50, 120, 4, 0},                               // the current floor's own button
      {0, 50, 360, 1, 1},                               // B1F to 1F
      {10, 50, 200, 3, -7},                             // 10F to 3F
      {0, 290, 360, 0, 0},                              // B1F to B1F
      {-2147483647 - 1, 290, 360, 0, -2147483647 - 1},  // wraps like the calc language
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    const Left left = ClickOnMap(c.from, c.x, c.y);
    EXPECT_EQ(left.script, "KAI");
    EXPECT_EQ(left.v60, c.to);
    EXPECT_EQ(left.v61, c.moved);
  }
}

TEST(FloorMap, ThePlaceButtonsOfEachFloor) {
  // The clicks go to x 300, on the upper place at y 50 and the lower one at y 130. Floor 5 answers
  // with IVE at the lower spot although the drawing test below expects no button there.
  struct Case {
    int32_t floor;
    int y;
    const char* script;  // nullptr: ignored, the map stays
  } cases[] = {
      {0, 130, "DEN"},  {0, 50, nullptr}, {1, 50, "RST"},   {1, 130, "ROB"},
      {2, 50, "GYM"},   {2, 130, "POO"},  {10, 130, "BAR"}, {10, 50, nullptr},
      {5, 50, nullptr}, {5, 130, "IVE"},  {11, 130, "IVE"}, {-1, 50, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.floor) + " at y " + std::to_string(c.y));
    const Left left = ClickOnMap(c.floor, 300, c.y);
    if (!c.script) {
      EXPECT_EQ(left.menuMode, MenuMode::FloorMap);
    } else {
      EXPECT_EQ(left.menuMode, MenuMode::None);
      EXPECT_EQ(left.script, c.script);
      EXPECT_EQ(left.v60, c.floor) << "a place leaves the floor alone";
      EXPECT_EQ(left.v61, 99);
    }
  }
}

TEST(FloorMap, AMissingScriptLeavesIveOrTheScriptBefore) {
  // When the script of a floor button or a place cannot be loaded, IVE takes its turn; when IVE is
  // missing as well, the script name stays main.
  EXPECT_EQ(ClickOnMap(3, 50, 40, {"KAI"}).script, "IVE");
  EXPECT_EQ(ClickOnMap(3, 50, 40, {"KAI"}).v60, 5) << "the floor changes all the same";
  EXPECT_EQ(ClickOnMap(3, 50, 40, {"KAI", "IVE"}).script, "main");
  EXPECT_EQ(ClickOnMap(1, 300, 50, {"RST"}).script, "IVE");
}

TEST(FloorMap, ThePlacesDrawnAndTheMarkerOnTheCurrentFloor) {
  struct Case {
    int32_t floor;
    int mx, my;
    bool upper, lower;  // the place buttons at (290, 40) and (290, 120)
  } cases[] = {
      {0, 290, 360, false, true}, {1, 50, 360, true, true},    {2, 50, 280, true, true},
      {5, 50, 40, false, false},  {6, 170, 360, false, false}, {10, 170, 40, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.floor);
    GameFolder game = MapGame(c.floor);
    EngineSession session(game);
    engine::Engine& e = session.Engine();
    ASSERT_EQ(session.Events("until-wait\n"), 0);
    const render::TColor blue = e.State().presentation.pictures.bmpScreen->Pixel(600, 400);
    ASSERT_EQ(session.Events("click 50 50\n"), 0);
    const render::Surface& map = e.windowPicture;
    // The red marker with its black border, 8 pixels square.
    EXPECT_EQ(map.Pixel(c.mx + 3, c.my + 3), render::RGB(255, 0, 0));
    EXPECT_EQ(map.Pixel(c.mx, c.my), render::clBlack);
    EXPECT_EQ(map.Pixel(c.mx + 7, c.my + 7), render::clBlack);
    EXPECT_NE(map.Pixel(c.mx + 8, c.my + 3), render::RGB(255, 0, 0));
    EXPECT_EQ(map.Pixel(340, 70) != blue, c.upper) << "the upper place";
    EXPECT_EQ(map.Pixel(340, 150) != blue, c.lower) << "the lower place";
    // The move menu is gone: the map shows over the picture alone.
    EXPECT_EQ(map.Pixel(35, 190), blue) << "the save button";
    EXPECT_EQ(map.Pixel(600, 30), blue) << "the bag panel";
    for (int x : {50, 170, 290})
      for (int y : {200, 280, 360}) EXPECT_NE(map.Pixel(x + 50, y + 50), blue) << x << ", " << y;
  }
}

TEST(FloorMap, TheRightButtonGoesBackToTheMoveMenu) {
  GameFolder game = MapGame(3);
  EngineSession session(game);
  engine::Engine& e = session.Engine();
  ASSERT_EQ(session.Events("until-wait\nclick 50 50\ndown 300 300 right\n"), 0);
  EXPECT_EQ(e.State().run.menus.menuMode, MenuMode::MoveMenu);
  EXPECT_EQ(e.State().run.menus.clickLatch, 1);
  ASSERT_EQ(session.Events("click 50 50\n"), 0);
  EXPECT_EQ(e.State().run.menus.menuMode, MenuMode::MoveMenu) << "the latch holds until the release";
  ASSERT_EQ(session.Events("up 300 300 right\nclick 50 50\n"), 0);
  EXPECT_EQ(e.State().run.menus.menuMode, MenuMode::FloorMap);
}
