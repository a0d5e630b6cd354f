/*
 * Draws a page of 200 script variables as a text grid and shows the value of a clicked cell. The
 * functions in `forms` turn a view and a first entry into header and row texts, and a click
 * position back into an entry. TForm4 takes view and page from its two radio groups each time it
 * draws or maps a click, so the groups are the only record of what is shown. Drawing and click
 * mapping share the same cell sizes, which must change together.
 */
#include "forms/variable_editor.h"

#include <array>
#include <cstdio>
#include <vector>

#include "platform/text_render.h"
#include "script/vars/flags.h"

using platform::Rect;

namespace forms {

namespace {

constexpr int kRows = 20, kColumns = 10;
constexpr int kEntriesPerPage = kRows * kColumns;
// The grid's geometry in the 8-pixel cells of its font: a row label of four
// characters, then cells of six.
constexpr int kLabelWidth = 32, kCellWidth = 48;
// The first row starts 20 pixels down, below the header drawn at 0, and row 3 at 20 + 3 * 16 = 68.
constexpr int kFirstRowTop = 20, kRowHeight = 16;
// Only the first ten rows can be picked; the bottom edge is row 10's top line.
constexpr int kPickRight = kLabelWidth + kColumns * kCellWidth, kPickBottom = kFirstRowTop + 10 * kRowHeight;

const char* TagOf(GridView view) {
  switch (view) {
    case GridView::Flag:
      return "FLG";
    case GridView::Value:
      return "VAL";
    default:
      return "SYS";
  }
}

// Entries outside the bank read as 0 instead of reaching past the array.
int32_t Entry(const std::array<int32_t, 1000>& bank, int entry) {
  return entry >= 0 && entry < static_cast<int>(bank.size()) ? bank[static_cast<size_t>(entry)] : 0;
}

// Both forms are six characters wide, 48 pixels in the grid's font, to stay in line with the
// header and the click columns. A number of more than five characters, sign included, widens its
// cell and pushes the rest of the row to the right.
std::string Cell(const vars::Banks& banks, GridView view, int entry) {
  if (view == GridView::Flag) return vars::TestFlag(banks, entry) ? "    ON" : "      ";
  char text[16];
  std::snprintf(text, sizeof text, " %5d", GridValue(banks, view, entry));
  return text;
}

}  // namespace

std::string GridHeader(GridView view) {
  // The tag and its blank fill the four characters that the row label takes below, so "+0" ends
  // where the first cell ends.
  std::string header = std::string(TagOf(view)) + " ";
  for (int c = 0; c < kColumns; ++c) header += "    +" + std::to_string(c);
  return header;
}

std::string GridRow(const vars::Banks& banks, GridView view, int base, int row) {
  // Row 3 of the page that starts at 200 begins with entry 230.
  const int first = base + kColumns * row;
  char label[16];
  std::snprintf(label, sizeof label, "%03d ", first);
  std::string text = label;
  for (int c = 0; c < kColumns; ++c) text += Cell(banks, view, first + c);
  return text;
}

std::optional<int> GridEntryAt(int base, int x, int y) {
  if (x < kLabelWidth || x > kPickRight || y < kFirstRowTop || y > kPickBottom) return std::nullopt;
  // Integer division picks the cell: with base 200, a click at x 80, y 36 is row 1, column 1, so
  // entry 211. The bounds test must come first, because a negative difference would round towards
  // zero into the first row or column.
  return base + (y - kFirstRowTop) / kRowHeight * kColumns + (x - kLabelWidth) / kCellWidth;
}

int32_t GridValue(const vars::Banks& banks, GridView view, int entry) {
  switch (view) {
    case GridView::Flag:
      // The flag test becomes 1 or 0 here, so a clicked flag shows as a number although the grid
      // writes ON or blanks.
      return vars::TestFlag(banks, entry);
    case GridView::Value:
      return Entry(banks.vVars, entry);
    default:
      return Entry(banks.sVars, entry);
  }
}

}  // namespace forms

namespace {

constexpr int kLeft = 14, kTop = 305, kWidth = 551, kHeight = 432;
constexpr int kControlFontHeight = 12;
constexpr platform::TColor clBlue = platform::RGB(0, 0, 255);

platform::Font ControlFont() {
  platform::Font font;
  font.name = "ＭＳ Ｐゴシック";
  font.height = kControlFontHeight;
  return font;
}

// FixedSys: every character in a cell 8 pixels wide, which the click
// mapping counts on.
platform::Font GridFont() {
  platform::Font font;
  font.name = "FixedSys";
  font.height = 16;
  font.pitch = platform::FontPitch::fpFixed;
  font.color = platform::clWhite;
  return font;
}

platform::RadioGroup& AddGroup(platform::ControlPanel& panel, const char* name, Rect bounds,
                               const char* caption, std::vector<std::string> items) {
  const int columns = static_cast<int>(items.size());
  auto& group =
      panel.Add<platform::RadioGroup>(name, bounds, caption, std::move(items), columns, kControlFontHeight);
  // Picked before the constructor sets any onClick, so the first choice is in place without a
  // handler to draw the grid.
  group.SetItemIndex(0);
  return group;
}

}  // namespace

TForm4::TForm4(platform::Platform& platform, const vars::Banks& banks)
    : banks_(banks),
      window_(platform.CreateWindow(platform::WindowRole::VariableEditor)),
      panel_(*window_, ControlFont()),
      Image1(panel_.Add<platform::Image>("Image1", Rect{0, 40, 529, 401})),
      RadioGroup2(AddGroup(panel_, "RadioGroup2", {8, 0, 209, 33}, "View", {"Flag", "Value", "System"})),
      RadioGroup1(AddGroup(panel_, "RadioGroup1", {216, 0, 401, 33}, "x100", {"0", "2", "4", "6", "8"})),
      Button1(panel_.Add<platform::Button>("Button1", Rect{416, 8, 465, 33}, "refresh")),
      Label1(panel_.Add<platform::Label>("Label1", Rect{488, 0, 507, 12}, "edit")),
      Edit1(panel_.Add<platform::Edit>("Edit1", Rect{480, 16, 529, 36})) {
  window_->SetBorderStyle(platform::BorderStyle::bsSizeable);
  window_->SetCaption("Form4");
  window_->SetLeft(kLeft);
  window_->SetTop(kTop);
  window_->SetWidth(kWidth);
  window_->SetHeight(kHeight);
  // Stays disabled until a click first picks an entry.
  Edit1.SetEnabled(false);
  Image1.onMouseDown = [this](platform::MouseButton b, int x, int y) { Image1MouseDown(b, x, y); };
  RadioGroup1.onClick = [this] { DrawVariableGrid(); };
  RadioGroup2.onClick = [this] { DrawVariableGrid(); };
  Button1.onClick = [this] { DrawVariableGrid(); };
}

void TForm4::Show() {
  // A window already on screen is only raised; its grid keeps the values of the last drawing until
  // a refresh or a click.
  if (window_->Visible()) {
    window_->BringToFront();
    return;
  }
  // The grid is drawn before the window appears, so it opens with current values.
  FormShow();
  window_->Show();
}

void TForm4::FormShow() { DrawVariableGrid(); }

void TForm4::DrawVariableGrid() {
  platform::Surface& grid = Image1.Picture();
  grid.brush = platform::Brush{clBlue, platform::BrushStyle::bsSolid, nullptr};
  // The whole picture is cleared first, which removes the text of the page drawn before.
  grid.FillRect({0, 0, grid.Width(), grid.Height()});
  grid.font = GridFont();
  // The index is cast directly, so the order of the "View" items has to match the values of
  // GridView.
  const auto view = static_cast<forms::GridView>(RadioGroup2.ItemIndex());
  // The items read 0, 2, 4, 6, 8 in hundreds and their index counts pages of 200: the item "6" has
  // index 3 and starts at 600.
  const int base = RadioGroup1.ItemIndex() * forms::kEntriesPerPage;
  grid.TextOut(0, 0, forms::GridHeader(view));
  for (int r = 0; r < forms::kRows; ++r)
    grid.TextOut(0, forms::kFirstRowTop + forms::kRowHeight * r, forms::GridRow(banks_, view, base, r));
  panel_.Paint();
}

// Any button; the grid shows the current values before the value is read.
void TForm4::Image1MouseDown(platform::MouseButton, int x, int y) {
  DrawVariableGrid();
  const auto view = static_cast<forms::GridView>(RadioGroup2.ItemIndex());
  const auto entry = forms::GridEntryAt(RadioGroup1.ItemIndex() * forms::kEntriesPerPage, x, y);
  // A click outside the cells that can be picked still refreshes the grid, but leaves the edit
  // field as it was.
  if (!entry) return;
  Edit1.SetEnabled(true);
  Edit1.SetText(std::to_string(forms::GridValue(banks_, view, *entry)));
  // The painting in DrawVariableGrid came before the field changed, so a second one is needed to
  // show the new text.
  panel_.Paint();
}
