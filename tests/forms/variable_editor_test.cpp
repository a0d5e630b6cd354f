// The variable editor: its window and controls, the grid's lines in each
// view and page, the click mapping onto entries and the value in the edit
// box; a window beside the game, which runs on while it is open.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "forms_fixture.h"
#include "render/text_render.h"
#include "state_json.h"

using formstest::DifferingPixels;
using formstest::EditorScript;
using formstest::OpenEditor;
using render::Rect;
using render::Surface;
using testsupport::EngineSession;
using testsupport::GameFolder;
using windows::GridView;

namespace {

constexpr render::TColor kBlue = render::RGB(0, 0, 255);

testsupport::Json State(EngineSession& session) { return testsupport::ParseStateJson(session.StateJson()); }

// The grid line `text` as the grid draws it: white FixedSys on blue.
Surface LineOnBlue(const std::string& text) {
  Surface line(529, 16, render::PixelFormat::pfDevice);
  line.FillRect({0, 0, 529, 16}, render::SolidBrush(kBlue));
  line.font.name = "FixedSys";
  line.font.height = 16;
  line.font.pitch = render::FontPitch::fpFixed;
  line.font.color = render::clWhite;
  line.TextOut(0, 0, text, kBlue);
  return line;
}

// Pixels of the grid picture's band at `top` that differ from the line.
int LineDiffers(const Surface& grid, const std::string& text, int top) {
  const Surface line = LineOnBlue(text);
  return DifferingPixels(grid, line, formstest::WholeOf(line), 0, top);
}

}  // namespace

TEST(VariableGrid, HeaderNamesTheBankAndTheColumns) {
  const std::string columns = "     +0    +1    +2    +3    +4    +5    +6    +7    +8    +9";
  EXPECT_EQ(windows::GridHeader(GridView::Flag), "FLG" + columns);
  EXPECT_EQ(windows::GridHeader(GridView::Value), "VAL" + columns);
  EXPECT_EQ(windows::GridHeader(GridView::System), "SYS" + columns);
  // Each column's plus sign and digit stand over the last two characters of
  // its six-character cell, which starts after the four-character label.
  const std::string header = windows::GridHeader(GridView::Flag);
  for (int c = 0; c < 10; ++c) EXPECT_EQ(header.substr(4 + 6 * c + 4, 2), "+" + std::to_string(c)) << c;
}

TEST(VariableGrid, RowsShowTheirEntriesInTheViewsFormat) {
  formats::Banks banks;
  banks.vVars[400] = 7;
  banks.vVars[401] = -12;
  banks.vVars[409] = 99999;
  banks.vVars[590] = -2147483647 - 1;
  banks.sVars[13] = 123;
  banks.vVars[13] = 456;
  for (int flag : {0, 7, 8, 15, 999}) banks.flagBits[flag / 8] |= static_cast<uint8_t>(1 << flag % 8);
  const std::string on = "    ON", off(6, ' '), zero = "     0";
  auto times = [](const std::string& cell, int n) {
    std::string cells;
    for (int i = 0; i < n; ++i) cells += cell;
    return cells;
  };
  struct Case {
    const char* name;
    GridView view;
    int base, row;
    std::string text;
  } cases[] = {
      {"values from page 4", GridView::Value, 400, 0, "400      7   -12" + times(zero, 7) + " 99999"},
      {"the last row of page 4, a value wider than its cell", GridView::Value, 400, 19,
       "590  -2147483648" + times(zero, 9)},
      {"the system bank", GridView::System, 0, 1, "010 " + times(zero, 3) + "   123" + times(zero, 6)},
      {"flags: ON or six blanks", GridView::Flag, 0, 0, "000 " + on + times(off, 6) + on + on + off},
      {"flags 10 to 19", GridView::Flag, 0, 1, "010 " + times(off, 5) + on + times(off, 4)},
      {"flag 999 on the last row of the last page", GridView::Flag, 800, 19, "990 " + times(off, 9) + on},
  };
  for (const Case& c : cases) EXPECT_EQ(windows::GridRow(banks, c.view, c.base, c.row), c.text) << c.name;
}

TEST(VariableGrid, APressPicksTheEntryUnderItInTheFirstTenRows) {
  struct Case {
    int x, y;
    std::optional<int> entry;  // from base 200
  } cases[] = {
      {32, 20, 200},   {79, 20, 200},   {80, 20, 201}, {32, 36, 210},
      {511, 35, 209},  {512, 20, 210},   // the right edge counts: the first cell of the next row
      {100, 180, 301}, {512, 180, 310},  // the top line of row 10 still counts
      {31, 20, {}},    {513, 20, {}},   {32, 19, {}},  {100, 181, {}},
      {100, 340, {}},  {0, 0, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(windows::GridEntryAt(200, c.x, c.y), c.entry) << c.x << ", " << c.y;
}

TEST(VariableGrid, TheEditBoxShowsOneOrZeroForAFlagAndTheValueOtherwise) {
  formats::Banks banks;
  banks.flagBits[1] = 0x04;  // flag 10
  banks.vVars[10] = -5;
  banks.sVars[10] = 42;
  EXPECT_EQ(windows::GridValue(banks, GridView::Flag, 10), 1);
  EXPECT_EQ(windows::GridValue(banks, GridView::Flag, 11), 0);
  EXPECT_EQ(windows::GridValue(banks, GridView::Value, 10), -5);
  EXPECT_EQ(windows::GridValue(banks, GridView::System, 10), 42);
}

TEST(VariableEditor, IsAWindowOfItsOwnWithItsControls) {
  GameFolder game;
  game.Script("main", EditorScript(""));
  EngineSession session(game);
  windows::VariableEditor& editor = session.Windows().editor;
  const host::Window& window = editor.Window();
  EXPECT_EQ(window.Role(), host::WindowRole::VariableEditor);
  EXPECT_EQ(window.Caption(), "Form4");
  EXPECT_EQ(window.Left(), 14);
  EXPECT_EQ(window.Top(), 305);
  EXPECT_EQ(window.Width(), 551);
  EXPECT_EQ(window.Height(), 432);
  EXPECT_FALSE(window.Visible());
  EXPECT_EQ(window.Picture().Width(), 0) << "a hidden editor holds no picture";
  EXPECT_EQ(std::as_const(editor.gridImage).Picture().Width(), 0);
  EXPECT_EQ(editor.gridImage.Bounds(), (Rect{0, 40, 529, 401}));
  EXPECT_EQ(editor.viewChoice.Bounds(), (Rect{8, 0, 209, 33}));
  EXPECT_EQ(editor.viewChoice.Caption(), "View");
  EXPECT_EQ(editor.viewChoice.Items(), (std::vector<std::string>{"Flag", "Value", "System"}));
  EXPECT_EQ(editor.pageChoice.Bounds(), (Rect{216, 0, 401, 33}));
  EXPECT_EQ(editor.pageChoice.Caption(), "x100");
  EXPECT_EQ(editor.pageChoice.Items(), (std::vector<std::string>{"0", "2", "4", "6", "8"}));
  EXPECT_EQ(editor.refreshButton.Bounds(), (Rect{416, 8, 465, 33}));
  EXPECT_EQ(editor.Label1.Bounds(), (Rect{488, 0, 507, 12}));
  EXPECT_EQ(editor.valueBox.Bounds(), (Rect{480, 16, 529, 36}));
  // Each group lays its items out in one row, one column an item.
  for (const windows::RadioGroup* group : {&editor.viewChoice, &editor.pageChoice}) {
    for (int item = 1; item < static_cast<int>(group->Items().size()); ++item) {
      EXPECT_EQ(group->ItemRect(item)->top, group->ItemRect(0)->top) << group->Name() << " " << item;
      EXPECT_GT(group->ItemRect(item)->left, group->ItemRect(item - 1)->left) << group->Name() << " " << item;
    }
  }

  ASSERT_EQ(session.Events(OpenEditor()), 0);
  const testsupport::Json json = State(session);
  EXPECT_EQ(json["form4"]["visible"], true);
  EXPECT_EQ(json["form4"]["view"], 0);
  EXPECT_EQ(json["form4"]["page"], 0);
  EXPECT_EQ(json["form4"]["edit"], "");
  EXPECT_EQ(json["form4"]["editEnabled"], false);
  EXPECT_EQ(json["menuMode"], 2) << "the system menu stays open";
  EXPECT_EQ(window.Picture().Width(), 543);
  EXPECT_EQ(window.Picture().Height(), 400);
  // The window's picture holds the grid at (0, 40).
  EXPECT_EQ(DifferingPixels(window.Picture(), editor.gridImage.Picture(), Rect{0, 0, 529, 360}, 0, 40), 0);
}

// The grid drawn in each view and page: its lines at their rows, white on
// blue, with the values of the banks when it was drawn.
TEST(VariableEditor, DrawsTheGridOfTheChosenViewAndPage) {
  GameFolder game;
  game.Script("main",
              EditorScript("*calc V401=0-12\n*calc V590=77\n*calc S003=5\n*flag_on 2\n*flag_on 18\n"));
  EngineSession session(game);
  engine::Engine& e = session.Engine();
  windows::VariableEditor& editor = session.Windows().editor;
  struct Case {
    const char* events;
    GridView view;
    int page;
  } cases[] = {
      {"", GridView::Flag, 0},
      {"editor page 2\neditor view 1\n", GridView::Value, 2},
      {"editor view 2\n", GridView::System, 2},
      {"editor page 0\n", GridView::System, 0},
      {"editor view 0\neditor page 4\n", GridView::Flag, 4},
  };
  ASSERT_EQ(session.Events(OpenEditor()), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.events);
    ASSERT_EQ(session.Events(c.events), 0);
    const testsupport::Json json = State(session);
    EXPECT_EQ(json["form4"]["view"], static_cast<int>(c.view));
    EXPECT_EQ(json["form4"]["page"], c.page);
    const Surface& grid = editor.GridPicture();
    EXPECT_EQ(LineDiffers(grid, windows::GridHeader(c.view), 0), 0) << "the header";
    for (int row : {0, 1, 19}) {
      const std::string text = windows::GridRow(e.State().saved.banks, c.view, 200 * c.page, row);
      EXPECT_EQ(LineDiffers(grid, text, 20 + 16 * row), 0) << text;
    }
    EXPECT_EQ(grid.Pixel(528, 360), kBlue) << "blue below the last row";
  }
  // The text of a few lines, as the grid shows them.
  EXPECT_EQ(windows::GridRow(e.State().saved.banks, GridView::Value, 400, 0).substr(0, 16),
            "400      0   -12");
  EXPECT_EQ(windows::GridRow(e.State().saved.banks, GridView::Flag, 0, 1).substr(52, 12), "    ON      ");
}

// A press on the grid draws it again and shows the entry's value; beside
// the first ten rows it only draws. Any button does it.
TEST(VariableEditor, APressOnTheGridShowsTheEntrysValue) {
  GameFolder game;
  game.Script("main",
              EditorScript("*calc V200=3\n*calc V211=0-12\n*calc V310=905\n*calc S215=8\n*flag_on 201\n"));
  EngineSession session(game);
  ASSERT_EQ(session.Events(OpenEditor() + "editor page 1\n"), 0);
  struct Case {
    const char* events;
    std::string edit;
    bool enabled;
  } cases[] = {
      {"editor click 520 20\n", "", false},  // right of the grid's columns: still disabled
      {"editor click 32 20\n", "0", true},   // flag 200
      {"editor click 80 20\n", "1", true},   // flag 201
      {"editor view 1\n", "1", true},        // switching views keeps the box
      {"editor click 79 20\n", "3", true},
      {"editor click 100 36\n", "-12", true},
      {"editor click 512 180\n", "905", true},  // both edges: entry 310
      {"editor click 100 181\n", "905", true},  // below them: nothing
      {"editor view 2\neditor click 300 36\n", "8", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.events);
    ASSERT_EQ(session.Events(c.events), 0);
    const testsupport::Json json = State(session);
    EXPECT_EQ(json["form4"]["edit"], c.edit);
    EXPECT_EQ(json["form4"]["editEnabled"], c.enabled);
  }
  // The right button picks an entry as well.
  windows::VariableEditor& editor = session.Windows().editor;
  editor.Window().mouse.down(host::MouseButton::mbRight, 32, 40 + 20);
  editor.Window().mouse.up(host::MouseButton::mbRight, 32, 40 + 20);
  EXPECT_EQ(editor.valueBox.Text(), "0");
}

// The edit box is empty until a press shows a value, in black.
TEST(VariableEditor, TheEditBoxIsEmptyUntilAValueIsShown) {
  GameFolder game;
  game.Script("main", EditorScript("*calc V000=8888\n"));
  EngineSession session(game);
  windows::VariableEditor& editor = session.Windows().editor;
  const Rect box = editor.valueBox.Bounds();
  const render::Surface& picture = editor.Window().Picture();
  ASSERT_EQ(session.Events(OpenEditor()), 0);
  EXPECT_EQ(formstest::WhitePixels(picture, Rect{box.left + 2, box.top + 2, box.right - 2, box.bottom - 2}),
            (box.Width() - 4) * (box.Height() - 4))
      << "empty";
  ASSERT_EQ(session.Events("editor view 1\neditor click 40 20\n"), 0);
  int dark = 0;
  for (int y = box.top + 2; y < box.bottom - 2; ++y)
    for (int x = box.left + 2; x < box.right - 2; ++x) dark += render::GreenOf(picture.Pixel(x, y)) < 64;
  EXPECT_GT(dark, 10) << "\"8888\" in black";
}

// The game goes on while the editor is open; the grid is a snapshot until
// the refresh button, a view or page, or a press draws it again.
TEST(VariableEditor, IsNotModalAndShowsASnapshotUntilRedrawn) {
  GameFolder game;
  game.Script("main", EditorScript("", "*calc V005=4321\n次▼"));
  EngineSession session(game);
  engine::Engine& e = session.Engine();
  windows::VariableEditor& editor = session.Windows().editor;
  ASSERT_EQ(session.Events(OpenEditor() + "editor view 1\nclick 320 200 right\n"), 0);
  ASSERT_EQ(e.State().run.menus.menuMode, engine::menus::MenuMode::None);
  const Surface before = editor.GridPicture();
  // A click on the main window ends the wait; the script runs on.
  ASSERT_EQ(session.Events("click 320 200\nuntil-wait 5000\n"), 0);
  EXPECT_EQ(e.State().saved.banks.vVars[5], 4321);
  EXPECT_TRUE(editor.Window().Visible());
  EXPECT_EQ(DifferingPixels(editor.GridPicture(), before), 0) << "the grid does not follow the game";
  ASSERT_EQ(session.Events("editor refresh\n"), 0);
  EXPECT_GT(DifferingPixels(editor.GridPicture(), before), 0);
  EXPECT_EQ(
      LineDiffers(editor.GridPicture(), windows::GridRow(e.State().saved.banks, GridView::Value, 0, 0), 20),
      0);
  EXPECT_EQ(windows::GridRow(e.State().saved.banks, GridView::Value, 0, 0).substr(34, 6), "  4321");
  EXPECT_EQ(State(session)["form4"]["edit"], "") << "refresh leaves the edit box";
}

// The close box hides it; the menu entry shows it again, drawn afresh, with
// the view and page it had.
TEST(VariableEditor, ClosesWithItsCloseBoxAndShowsAgainFromTheMenu) {
  GameFolder game;
  game.Script("main", EditorScript("", "*calc V001=1\n*select 5\n1\n2\n3\n4\n5\n:CASE5\nまた▼"));
  EngineSession session(game);
  engine::Engine& e = session.Engine();
  windows::VariableEditor& editor = session.Windows().editor;
  ASSERT_EQ(session.Events(OpenEditor() + "editor view 1\neditor click 40 20\neditor close\n"), 0);
  EXPECT_FALSE(editor.Window().Visible());
  EXPECT_EQ(State(session)["form4"]["visible"], false);
  EXPECT_EQ(session.Events("editor refresh\n"), 1) << "the harness finds it closed";
  // The system menu it was opened from closed with it, and what it covered
  // is shown again.
  EXPECT_EQ(State(session)["menuMode"], 0);
  EXPECT_EQ(DifferingPixels(e.windowPicture, *e.State().presentation.pictures.bmpScreen, Rect{16, 16, 224, 92}), 0);
  // The game runs on meanwhile; the second menu opens the editor again.
  ASSERT_EQ(session.Events("click 320 200\n" + OpenEditor()), 0);
  ASSERT_EQ(e.State().saved.banks.vVars[1], 1);
  EXPECT_TRUE(editor.Window().Visible());
  const testsupport::Json json = State(session);
  EXPECT_EQ(json["form4"]["view"], 1);
  EXPECT_EQ(json["form4"]["edit"], "0");
  EXPECT_EQ(
      LineDiffers(editor.GridPicture(), windows::GridRow(e.State().saved.banks, GridView::Value, 0, 0), 20),
      0)
      << "drawn with V001 = 1";
}

TEST(VariableEditor, HarnessCommandsThatCannotBeCarriedOut) {
  GameFolder game;
  game.Script("main", EditorScript(""));
  struct Case {
    const char* name;
    std::string events;
  } cases[] = {
      {"closed", "editor view 1\n"},
      {"no such view", OpenEditor() + "editor view 3\n"},
      {"no such page", OpenEditor() + "editor page 5\n"},
      {"outside the grid picture", OpenEditor() + "editor click 529 0\n"},
      {"above the grid picture", OpenEditor() + "editor click 10 -1\n"},
      {"no action", OpenEditor() + "editor\n"},
      {"unknown action", OpenEditor() + "editor type 5\n"},
      {"refresh takes nothing", OpenEditor() + "editor refresh 1\n"},
  };
  for (const Case& c : cases) {
    EngineSession session(game);
    EXPECT_EQ(session.Events(c.events), 1) << c.name;
  }
}
