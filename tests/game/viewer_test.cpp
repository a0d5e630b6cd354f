// The picture and scene viewer: the galleries' pages and full-screen
// pictures, the seen test of the second gallery, the scene list with its
// unlock marks, and the way back to the script that opened the viewer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/transition_frames.h"
#include "engine/screens/viewer_tables.h"
#include "formats/seen_file.h"
#include "game_fixture.h"
#include "test_support.h"

using engine::menus::InputMode;
using engine::screens::ViewerKind;
using render::PixelFormat;
using render::RGB;
using render::Surface;
using render::TColor;
using testsupport::EngineSession;
using testsupport::GameFolder;

namespace {

// A colour as the 16-bit frame keeps it.
TColor Kept(TColor c) { return render::ColorFrom565(render::ColorTo565(c)); }

TColor PageColor(int gallery, int page) { return Kept(RGB(gallery == 1 ? 255 : 0, 40 * page, 128)); }
const TColor kSceneList = Kept(RGB(200, 200, 40));
const TColor kScene = Kept(RGB(40, 200, 200));
const TColor kBefore = Kept(RGB(90, 30, 60));

struct Zoomed {
  const char* name;
  TColor color;
};
const Zoomed kZoomed[] = {
    {"A200", Kept(RGB(255, 255, 0))}, {"A205", Kept(RGB(255, 0, 255))},   {"A013", Kept(RGB(0, 255, 0))},
    {"A072", Kept(RGB(0, 0, 255))},   {"A002", Kept(RGB(250, 250, 250))},
};

TColor ZoomedColor(const char* name) {
  for (const Zoomed& z : kZoomed)
    if (std::string(z.name) == name) return z.color;
  return 0;
}

// Small pictures: each is told by its colour at the top left.
Surface Solid(TColor color) {
  Surface s(160, 120, PixelFormat::pf24bit);
  s.FillRect({0, 0, 160, 120}, render::SolidBrush(color));
  return s;
}

// The viewer's pictures, three scene scripts and the main script given.
GameFolder ViewerGame(const std::string& main) {
  GameFolder game;
  game.Script("main", "*gra A100,0\n" + main);
  game.Picture("GRA/A/A100.PRS", Solid(kBefore));
  for (int page = 1; page <= 5; ++page) {
    game.Picture("GRA/A/A51" + std::to_string(page) + ".PRS", Solid(PageColor(1, page)));
    game.Picture("GRA/A/A61" + std::to_string(page) + ".PRS", Solid(PageColor(2, page)));
  }
  game.Picture("GRA/A/A531.PRS", Solid(kSceneList));
  game.Picture("GRA/A/A300.PRS", Solid(kScene));
  for (const Zoomed& z : kZoomed) game.Picture(std::string("GRA/A/") + z.name + ".PRS", Solid(z.color));
  game.Script("H2_B_A", "*gra A300,0\n*calc V010=V010+1\n*end");
  game.Script("H2_N_A", "*calc V013=1\n*end");
  game.Script("H2_N_m", "*calc V027=1\n*end");
  return game;
}

struct Point {
  int x, y;
};

Point CellCentre(const engine::screens::Grid& grid, int cell) {
  const int i = cell - 1;
  return {i % grid.columns * grid.stepX + grid.left + grid.width / 2,
          i / grid.columns * grid.stepY + grid.top + grid.height / 2};
}

constexpr Point kExit{550, 30};
constexpr Point kPrevious{520, 450};
constexpr Point kNext{580, 450};
constexpr Point kSceneExit{550, 50};  // below the galleries' exit spot

class Viewer : public ::testing::Test {
 protected:
  void Start(const std::string& main) {
    game = ViewerGame(main);
    session = std::make_unique<EngineSession>(game);
    ASSERT_EQ(session->Events("until-wait 20000\n"), 0);
  }
  engine::Engine& E() { return session->Engine(); }
  TColor Shown() { return E().windowPicture.Pixel(10, 10); }
  void Click(Point p, const char* button = "left") {
    ASSERT_EQ(
        session->Events("click " + std::to_string(p.x) + " " + std::to_string(p.y) + " " + button + "\n"), 0);
  }
  void Click(const engine::screens::Grid& grid, int cell, const char* button = "left") {
    Click(CellCentre(grid, cell), button);
  }
  // Seen marks that an earlier run stored in the seen record, merged in as
  // the engine merges the record whenever it writes it.
  void StoreSeen(const formats::Marks& seenA) {
    const auto record = formats::EncodeSeen(seenA, {}, {});
    testsupport::WriteFileBytes(E().SaveFiles().Folder() + "/seen.qx", {record.begin(), record.end()});
    E().WriteSeenRecord();
  }
  void StoreAllSeen() {
    formats::Marks all;
    all.fill(1);
    StoreSeen(all);
  }
  // Lets the script run until it waits again.
  void Run() { ASSERT_EQ(session->Events("until-wait 20000\n"), 0); }

  GameFolder game;
  std::unique_ptr<EngineSession> session;
};

}  // namespace

TEST(ViewerGrid, ACellHoldsOnlyThePointsStrictlyInsideIt) {
  for (const engine::screens::Grid* grid :
       {&engine::screens::kFirstGalleryGrid, &engine::screens::kSecondGalleryGrid,
        &engine::screens::kSceneGrid}) {
    for (int cell = 1; cell <= grid->cells; ++cell) {
      SCOPED_TRACE("cell " + std::to_string(cell) + " of " + std::to_string(grid->cells));
      const int i = cell - 1;
      const int left = i % grid->columns * grid->stepX + grid->left,
                top = i / grid->columns * grid->stepY + grid->top;
      const int right = left + grid->width, bottom = top + grid->height, midX = left + grid->width / 2,
                midY = top + grid->height / 2;
      EXPECT_EQ(grid->CellAt(midX, midY), cell);
      EXPECT_EQ(grid->CellAt(left + 1, top + 1), cell);
      EXPECT_EQ(grid->CellAt(right - 1, bottom - 1), cell);
      // The edges belong to no cell, not even where two cells touch.
      EXPECT_EQ(grid->CellAt(left, midY), 0);
      EXPECT_EQ(grid->CellAt(right, midY), 0);
      EXPECT_EQ(grid->CellAt(midX, top), 0);
      EXPECT_EQ(grid->CellAt(midX, bottom), 0);
    }
  }
  // The second gallery's cell 9 spans x 16 to 161 and y 304 to 416.
  EXPECT_EQ(engine::screens::kSecondGalleryGrid.CellAt(17, 305), 9);
  EXPECT_EQ(engine::screens::kSecondGalleryGrid.CellAt(160, 415), 9);
  EXPECT_EQ(engine::screens::kSecondGalleryGrid.CellAt(161, 415), 0);
  // Between the rows of the first gallery (y 222 to 272) lies nothing.
  EXPECT_EQ(engine::screens::kFirstGalleryGrid.CellAt(100, 250), 0);
  EXPECT_EQ(engine::screens::kFirstGalleryGrid.CellAt(100, 273), 5);
}

TEST(ViewerGrid, TheButtonsAreTriedInOrderWithExclusiveEdges) {
  auto buttonAt = [](int x, int y) {
    for (const engine::screens::ViewerButton& b : engine::screens::viewerButtons)
      if (b.spot.Contains(x, y)) return static_cast<int>(b.button);
    return -1;
  };
  EXPECT_EQ(buttonAt(513, 15), static_cast<int>(engine::screens::Button::Exit));
  EXPECT_EQ(buttonAt(512, 30), -1);
  EXPECT_EQ(buttonAt(550, 44), -1);
  EXPECT_EQ(buttonAt(491, 437), static_cast<int>(engine::screens::Button::PreviousPage));
  EXPECT_EQ(buttonAt(546, 450), -1);
  EXPECT_EQ(buttonAt(549, 450), -1);  // between the two page buttons
  EXPECT_EQ(buttonAt(553, 469), static_cast<int>(engine::screens::Button::NextPage));
  EXPECT_EQ(buttonAt(606, 450), -1);
}

TEST_F(Viewer, AGalleryOpensOnItsFirstPageAndHoldsTheScript) {
  for (int kind : {1, 2}) {
    SCOPED_TRACE("gallery " + std::to_string(kind));
    Start("*view " + std::to_string(kind) + "\n*calc V002=1");
    EXPECT_EQ(E().State().run.menus.inputMode, InputMode::Viewer);
    EXPECT_EQ(E().State().run.viewer.viewerKind, static_cast<ViewerKind>(kind));
    EXPECT_EQ(E().State().run.viewer.viewerPage, 1);
    EXPECT_EQ(E().State().run.viewer.viewerZoomed, 0);
    EXPECT_EQ(Shown(), PageColor(kind, 1));
    ASSERT_EQ(session->Events("run 2000\nmove 300 300\n"), 0);
    EXPECT_EQ(E().State().saved.banks.vVars[2], 0) << "no line runs while the viewer is open";
    EXPECT_EQ(E().State().run.script.scriptActive, 1);
  }
}

TEST_F(Viewer, OpeningWipesSoftlyAndAPageChangeCopies) {
  Start("*view 1");
  // The first page comes with the soft wipe (97 frames), after the idle pass
  // and the cut of the picture before it.
  EXPECT_EQ(session->Platform().Now(), 20 + 16 + 97 * 16);
  const int64_t before = session->Platform().Now();
  const TColor old = Shown();
  Click(kNext);
  EXPECT_NE(Shown(), old);
  EXPECT_EQ(session->Platform().Now() - before,
            16 * engine::scene::CopyFrameCount(1, E().State().presentation.pictures.graphicMode));
}

struct PageStep {
  Point button;
  int page;
};

class ViewerPages : public Viewer, public ::testing::WithParamInterface<int> {};

TEST_P(ViewerPages, TheButtonsTurnThePagesAndWrapAround) {
  const int kind = GetParam();
  for (const char* button : {"left", "right"}) {
    SCOPED_TRACE(button);
    Start("*view " + std::to_string(kind));
    const PageStep steps[] = {{kNext, 2},     {kNext, 3},     {kNext, 4},     {kNext, 5},    {kNext, 1},
                              {kPrevious, 5}, {kPrevious, 4}, {kNext, 5},     {kNext, 1},    {kPrevious, 5},
                              {kPrevious, 4}, {kPrevious, 3}, {kPrevious, 2}, {kPrevious, 1}};
    for (const PageStep& step : steps) {
      Click(step.button, button);
      ASSERT_EQ(E().State().run.viewer.viewerPage, step.page);
      ASSERT_EQ(Shown(), PageColor(kind, step.page)) << "page " << step.page;
      EXPECT_EQ(E().State().run.viewer.viewerZoomed, 0);
      EXPECT_EQ(E().State().run.menus.inputMode, InputMode::Viewer);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Galleries, ViewerPages, ::testing::Values(1, 2),
                         [](const auto& paramInfo) { return "Gallery" + std::to_string(paramInfo.param); });

TEST_F(Viewer, TheExitLeavesThePageOnScreenAndTheScriptGoesOn) {
  Start("*view 1\n*calc V002=1\n*view 2\n*calc V003=1");
  Click(kNext);
  Click(kNext);
  Click(kExit);
  EXPECT_EQ(E().State().run.menus.inputMode, InputMode::Normal);
  EXPECT_EQ(E().State().run.viewer.viewerKind, ViewerKind::Closed);
  EXPECT_EQ(E().State().run.viewer.viewerPage, 3) << "the page stays until the next opening";
  EXPECT_EQ(Shown(), PageColor(1, 3));
  Run();
  EXPECT_EQ(E().State().saved.banks.vVars[2], 1);
  EXPECT_EQ(E().State().run.viewer.viewerKind, ViewerKind::SecondGallery);
  EXPECT_EQ(E().State().run.viewer.viewerPage, 1);
  EXPECT_EQ(Shown(), PageColor(2, 1));
  Click(kExit, "right");
  Run();
  EXPECT_EQ(E().State().saved.banks.vVars[3], 1);
  EXPECT_EQ(E().State().run.script.scriptActive, 0);
}

TEST_F(Viewer, FirstGalleryPicturesAreAlwaysOpenAndAnyClickClosesThem) {
  Start("*view 1");
  Click(engine::screens::kFirstGalleryGrid, 1);
  EXPECT_EQ(E().State().run.viewer.viewerZoomed, 1);
  EXPECT_EQ(Shown(), ZoomedColor("A200"));
  EXPECT_EQ(E().State().run.records.seenA[200], 1) << "a picture shown is a picture seen";
  // A click on the exit spot closes the picture, not the viewer.
  Click(kExit, "right");
  EXPECT_EQ(E().State().run.viewer.viewerZoomed, 0);
  EXPECT_EQ(E().State().run.menus.inputMode, InputMode::Viewer);
  EXPECT_EQ(Shown(), PageColor(1, 1));
  // Cells 6 and 7 of the first page show the same picture.
  for (int cell : {6, 7}) {
    Click(engine::screens::kFirstGalleryGrid, cell);
    EXPECT_EQ(Shown(), ZoomedColor("A205")) << "cell " << cell;
    Click({5, 5});
    EXPECT_EQ(Shown(), PageColor(1, 1));
  }
  // Page 2, cell 3 is A209, which this game lacks: nothing new is shown, but
  // the viewer takes it as open and the next click shows the page again.
  Click(kNext);
  Click(engine::screens::kFirstGalleryGrid, 3);
  EXPECT_EQ(E().State().run.viewer.viewerZoomed, 1);
  EXPECT_EQ(Shown(), PageColor(1, 2));
  Click(kNext);
  EXPECT_EQ(E().State().run.viewer.viewerZoomed, 0);
  EXPECT_EQ(E().State().run.viewer.viewerPage, 2) << "the click only closed the picture";
}

TEST_F(Viewer, AClickOnACellsEdgeOrBesideTheCellsDoesNothing) {
  Start("*view 1");
  const engine::screens::Grid& grid = engine::screens::kFirstGalleryGrid;
  for (Point p : {Point{80, 150}, Point{210, 150}, Point{150, 90}, Point{150, 222}, Point{150, 250},
                  Point{40, 40}, Point{620, 300}}) {
    SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
    Click(p);
    EXPECT_EQ(E().State().run.viewer.viewerZoomed, 0);
    EXPECT_EQ(Shown(), PageColor(1, 1));
  }
  Click({81, 150});
  EXPECT_EQ(E().State().run.viewer.viewerZoomed, 1) << "one pixel inside cell " << grid.CellAt(81, 150);
}

TEST_F(Viewer, SecondGalleryPicturesOpenOnlyOnceSeen) {
  // A013 on the first page (cell 10) has not been shown yet.
  Start("*view 2");
  Click(engine::screens::kSecondGalleryGrid, 10);
  EXPECT_EQ(E().State().run.viewer.viewerZoomed, 0);
  EXPECT_EQ(Shown(), PageColor(2, 1));
  EXPECT_EQ(E().State().run.records.seenA[13], 0);

  // Shown once by the story, before the viewer: then it opens, as a copy.
  Start("*gra A013,0\n*gra A100,0\n*view 2");
  const int64_t before = session->Platform().Now();
  Click(engine::screens::kSecondGalleryGrid, 10);
  EXPECT_EQ(E().State().run.viewer.viewerZoomed, 1);
  EXPECT_EQ(Shown(), ZoomedColor("A013"));
  EXPECT_EQ(session->Platform().Now() - before,
            16 * engine::scene::CopyFrameCount(1, E().State().presentation.pictures.graphicMode));
  // Marks that came from the seen record count the same.
  Click({5, 5});
  formats::Marks second{};
  second[2] = 1;
  StoreSeen(second);
  Click(engine::screens::kSecondGalleryGrid, 2);
  EXPECT_EQ(Shown(), ZoomedColor("A002"));
}

TEST_F(Viewer, TheSecondGallerysLastPageHasEightCells) {
  Start("*view 2");
  StoreAllSeen();
  Click(kPrevious);
  ASSERT_EQ(E().State().run.viewer.viewerPage, 5);
  for (int cell : {9, 10, 11, 12}) {
    Click(engine::screens::kSecondGalleryGrid, cell);
    EXPECT_EQ(E().State().run.viewer.viewerZoomed, 0) << "cell " << cell;
  }
  Click(engine::screens::kSecondGalleryGrid, 8);
  EXPECT_EQ(E().State().run.viewer.viewerZoomed, 1);
  EXPECT_EQ(Shown(), ZoomedColor("A072"));
}

TEST_F(Viewer, TheSceneListReplaysUnlockedScenesAndComesBack) {
  Start("*calc E001=1\n*calc E013=1\n*calc E027=1\n*view 3\n*calc V002=1");
  EXPECT_EQ(E().State().run.menus.inputMode, InputMode::Viewer);
  EXPECT_EQ(E().State().run.viewer.viewerKind, ViewerKind::SceneList);
  EXPECT_EQ(Shown(), kSceneList);
  // The script that opened the list waits in the call save area.
  EXPECT_EQ(E().State().run.script.callSaveLength, E().State().run.script.scriptLength);
  EXPECT_EQ(E().State().run.script.callSavePos, E().State().run.script.scriptPos);
  EXPECT_EQ(E().State().run.script.callSaveBuffer, E().State().run.script.scriptBuffer);

  Click(engine::screens::kSceneGrid, 2);  // E002 is 0: locked
  EXPECT_EQ(E().State().run.menus.inputMode, InputMode::Viewer);
  EXPECT_EQ(E().State().run.script.scriptName, "main");

  // Cell 1 runs H2_B_A as a called script; its end brings the list back.
  Click(engine::screens::kSceneGrid, 1, "right");
  EXPECT_EQ(E().State().run.menus.inputMode, InputMode::Normal);
  EXPECT_EQ(E().State().run.script.inCall, 1);
  EXPECT_EQ(E().State().run.script.scriptName, "H2_B_A");
  Run();
  EXPECT_EQ(E().State().saved.banks.vVars[10], 1) << "the scene ran";
  EXPECT_EQ(E().State().run.script.inCall, 0);
  EXPECT_EQ(E().State().run.menus.inputMode, InputMode::Viewer);
  EXPECT_EQ(E().State().run.viewer.viewerKind, ViewerKind::SceneList);
  EXPECT_EQ(Shown(), kSceneList);
  EXPECT_EQ(E().State().saved.banks.vVars[2], 0) << "the script that opened the list still waits";

  // The same scene again, and the last cells of both halves of the list.
  Click(engine::screens::kSceneGrid, 1);
  Run();
  EXPECT_EQ(E().State().saved.banks.vVars[10], 2);
  Click(engine::screens::kSceneGrid, 13);
  Run();
  EXPECT_EQ(E().State().saved.banks.vVars[13], 1);
  Click(engine::screens::kSceneGrid, 27);
  Run();
  EXPECT_EQ(E().State().saved.banks.vVars[27], 1);

  // The galleries' spots mean nothing here (this one lies below cell 27);
  // the list's own exit leaves.
  Click({520, 466});
  EXPECT_EQ(E().State().run.menus.inputMode, InputMode::Viewer);
  Click(kSceneExit);
  EXPECT_EQ(E().State().run.menus.inputMode, InputMode::Normal);
  EXPECT_EQ(E().State().run.viewer.viewerKind, ViewerKind::Closed);
  Run();
  EXPECT_EQ(E().State().saved.banks.vVars[2], 1);
  EXPECT_EQ(E().State().run.script.scriptActive, 0);
}

TEST_F(Viewer, SceneCellsFourteenAndFifteenNeverReact) {
  Start("*calc E014=1\n*calc E015=1\n*view 3");
  for (int cell : {14, 15}) {
    Click(engine::screens::kSceneGrid, cell);
    EXPECT_EQ(E().State().run.menus.inputMode, InputMode::Viewer) << "cell " << cell;
    EXPECT_EQ(E().State().run.script.inCall, 0);
  }
  // Their neighbours do, once unlocked.
  E().RunCalc("E016=1");
  Click(engine::screens::kSceneGrid, 16);
  EXPECT_EQ(E().State().run.menus.inputMode, InputMode::Normal);
}

TEST_F(Viewer, AMissingSceneScriptGivesTheScriptBackAtOnce) {
  // Cell 4 is H2_M_A, which this game lacks.
  Start("*calc E004=1\n*view 3\n*calc V002=1");
  Click(engine::screens::kSceneGrid, 4);
  EXPECT_EQ(E().State().run.menus.inputMode, InputMode::Normal);
  EXPECT_EQ(E().State().run.script.inCall, 0);
  EXPECT_EQ(E().State().run.viewer.viewerKind, ViewerKind::SceneList);
  Run();
  EXPECT_EQ(E().State().saved.banks.vVars[2], 1);
  EXPECT_EQ(E().State().run.script.scriptName, "main");
}

TEST_F(Viewer, AnyOtherNumberShowsNothingButHoldsTheMouse) {
  for (const char* number : {"0", "7", "-1"}) {
    SCOPED_TRACE(number);
    Start(std::string("*view ") + number + "\n*calc V002=1");
    EXPECT_EQ(E().State().run.menus.inputMode, InputMode::Viewer);
    EXPECT_EQ(Shown(), kBefore) << "no picture";
    // No cell reacts; the page buttons show pages of the second gallery.
    StoreAllSeen();
    Click(engine::screens::kSecondGalleryGrid, 1);
    Click(engine::screens::kFirstGalleryGrid, 1);
    EXPECT_EQ(E().State().run.viewer.viewerZoomed, 0);
    EXPECT_EQ(Shown(), kBefore);
    Click(kNext);
    EXPECT_EQ(Shown(), PageColor(2, 2));
    Click(kPrevious);
    Click(kPrevious);
    EXPECT_EQ(Shown(), PageColor(2, 5));
    Click(kExit);
    EXPECT_EQ(E().State().run.menus.inputMode, InputMode::Normal);
    Run();
    EXPECT_EQ(E().State().saved.banks.vVars[2], 1);
  }
}

TEST_F(Viewer, APressIsLatchedUntilItsRelease) {
  Start("*view 1");
  ASSERT_EQ(session->Events("down 580 450\n"), 0);
  EXPECT_EQ(E().State().run.menus.clickLatch, 1);
  EXPECT_EQ(E().State().run.viewer.viewerPage, 2);
  ASSERT_EQ(session->Events("down 580 450\n"), 0);
  EXPECT_EQ(E().State().run.viewer.viewerPage, 2) << "a second press before the release counts for nothing";
  ASSERT_EQ(session->Events("up 580 450\ndown 580 450 middle\nup 580 450\n"), 0);
  EXPECT_EQ(E().State().run.viewer.viewerPage, 3) << "any button";
}
