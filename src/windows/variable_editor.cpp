#include "windows/variable_editor.h"

#include <array>
#include <cstdio>
#include <vector>

#include "engine/script/flags.h"
#include "render/text_render.h"

namespace windows {

using render::Rect;
using T = formats::EngineText;

namespace {

constexpr int kRows = 20, kColumns = 10;
constexpr int kEntriesPerPage = kRows * kColumns;
// The grid's geometry in the 8-pixel cells of its font: a row label of four
// characters, then cells of six.
constexpr int kLabelWidth = 32, kCellWidth = 48;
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

int32_t Entry(const std::array<int32_t, 1000>& bank, int entry) {
  return entry >= 0 && entry < static_cast<int>(bank.size()) ? bank[static_cast<size_t>(entry)] : 0;
}

std::string Cell(const formats::Banks& banks, GridView view, int entry) {
  if (view == GridView::Flag) return engine::script::TestFlag(banks, entry) ? "    ON" : "      ";
  char text[16];
  std::snprintf(text, sizeof text, " %5d", GridValue(banks, view, entry));
  return text;
}

}  // namespace

std::string GridHeader(GridView view) {
  std::string header = std::string(TagOf(view)) + " ";
  for (int c = 0; c < kColumns; ++c) header += "    +" + std::to_string(c);
  return header;
}

std::string GridRow(const formats::Banks& banks, GridView view, int base, int row) {
  const int first = base + kColumns * row;
  char label[16];
  std::snprintf(label, sizeof label, "%03d ", first);
  std::string text = label;
  for (int c = 0; c < kColumns; ++c) text += Cell(banks, view, first + c);
  return text;
}

std::optional<int> GridEntryAt(int base, int x, int y) {
  if (x < kLabelWidth || x > kPickRight || y < kFirstRowTop || y > kPickBottom) return std::nullopt;
  return base + (y - kFirstRowTop) / kRowHeight * kColumns + (x - kLabelWidth) / kCellWidth;
}

int32_t GridValue(const formats::Banks& banks, GridView view, int entry) {
  switch (view) {
    case GridView::Flag:
      return engine::script::TestFlag(banks, entry);
    case GridView::Value:
      return Entry(banks.vVars, entry);
    default:
      return Entry(banks.sVars, entry);
  }
}

namespace {

constexpr int kLeft = 14, kTop = 305, kWidth = 551, kHeight = 432;
constexpr int kControlFontHeight = 12;
constexpr render::TColor clBlue = render::RGB(0, 0, 255);

render::Font ControlFont() {
  render::Font font;
  font.name = "ＭＳ Ｐゴシック";
  font.height = kControlFontHeight;
  return font;
}

// FixedSys: every character in a cell 8 pixels wide, which the click
// mapping counts on.
render::Font GridFont() {
  render::Font font;
  font.name = "FixedSys";
  font.height = 16;
  font.pitch = render::FontPitch::fpFixed;
  font.color = render::clWhite;
  return font;
}

windows::RadioGroup& AddGroup(windows::ControlPanel& panel, const char* name, Rect bounds,
                              std::string_view caption, std::vector<std::string> items) {
  const int columns = static_cast<int>(items.size());
  auto& group = panel.Add<windows::RadioGroup>(name, bounds, std::string(caption), std::move(items), columns,
                                               kControlFontHeight);
  group.SetItemIndex(0);
  return group;
}

}  // namespace

VariableEditor::VariableEditor(host::Platform& platform, const formats::Banks& banks,
                               const engine::InterfaceWords& words)
    : banks_(banks),
      window_(platform.CreateWindow(host::WindowRole::VariableEditor)),
      panel_(*window_, ControlFont()),
      gridImage(panel_.Add<windows::Image>("Image1", Rect{0, 40, 529, 401})),
      viewChoice(AddGroup(panel_, "RadioGroup2", {8, 0, 209, 33}, words.Utf8(T::kViewGroup),
                          {std::string(words.Utf8(T::kFlagItem)), std::string(words.Utf8(T::kValueItem)),
                           std::string(words.Utf8(T::kSystemItem))})),
      pageChoice(AddGroup(panel_, "RadioGroup1", {216, 0, 401, 33}, words.Utf8(T::kPageGroup),
                          {"0", "2", "4", "6", "8"})),
      refreshButton(panel_.Add<windows::Button>("Button1", Rect{416, 8, 465, 33},
                                                std::string(words.Utf8(T::kRefreshButton)))),
      Label1(panel_.Add<windows::Label>("Label1", Rect{488, 0, 507, 12},
                                        std::string(words.Utf8(T::kEditLabel)))),
      valueBox(panel_.Add<windows::Edit>("Edit1", Rect{480, 16, 529, 36})) {
  window_->SetBorderStyle(host::BorderStyle::bsSizeable);
  window_->SetCaption(std::string(words.Utf8(T::kEditorCaption)));
  window_->SetLeft(kLeft);
  window_->SetTop(kTop);
  window_->SetWidth(kWidth);
  window_->SetHeight(kHeight);
  valueBox.SetEnabled(false);
  gridImage.onMouseDown = [this](host::MouseButton b, int x, int y) { MouseDown(b, x, y); };
  pageChoice.onClick = [this] { DrawVariableGrid(); };
  viewChoice.onClick = [this] { DrawVariableGrid(); };
  refreshButton.onClick = [this] { DrawVariableGrid(); };
  window_->onClose = [this] {
    if (onClosed) onClosed();
  };
}

void VariableEditor::Show() {
  if (window_->Visible()) {
    window_->BringToFront();
    return;
  }
  FormShow();
  window_->Show();
}

void VariableEditor::FormShow() { DrawVariableGrid(); }

void VariableEditor::DrawVariableGrid() {
  render::Surface& grid = gridImage.Picture();
  grid.FillRect({0, 0, grid.Width(), grid.Height()}, render::SolidBrush(clBlue));
  grid.font = GridFont();
  const auto view = static_cast<windows::GridView>(viewChoice.ItemIndex());
  const int base = pageChoice.ItemIndex() * windows::kEntriesPerPage;
  grid.TextOut(0, 0, windows::GridHeader(view), clBlue);
  for (int r = 0; r < windows::kRows; ++r)
    grid.TextOut(0, windows::kFirstRowTop + windows::kRowHeight * r, windows::GridRow(banks_, view, base, r),
                 clBlue);
  panel_.Paint();
}

// Any button; the grid shows the current values before the value is read.
void VariableEditor::MouseDown(host::MouseButton, int x, int y) {
  DrawVariableGrid();
  const auto view = static_cast<windows::GridView>(viewChoice.ItemIndex());
  const auto entry = windows::GridEntryAt(pageChoice.ItemIndex() * windows::kEntriesPerPage, x, y);
  if (!entry) return;
  valueBox.SetEnabled(true);
  valueBox.SetText(std::to_string(windows::GridValue(banks_, view, *entry)));
  panel_.Paint();
}

}  // namespace windows
