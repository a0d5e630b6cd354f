// VariableEditor: the variable editor, a debugging window that shows the flags and
// variables as a grid of 20 rows by 10 entries, 200 entries a page, and the
// value of a clicked entry in its edit box. It is not modal: the game runs on
// while it is open, and the grid is a snapshot redrawn when the player asks.
// It only reads the banks; typing into the edit box changes nothing.
#pragma once

#include <functional>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/translation_interface.h"
#include "formats/banks.h"
#include "host/platform.h"
#include "windows/controls.h"

namespace windows {

// The "View" items: which bank the grid shows.
enum class GridView { Flag = 0, Value = 1, System = 2 };

// The grid's lines in the fixed 8-pixel font: the header, and row r (0-19)
// of the page that starts at entry `base`.
std::string GridHeader(GridView view);
std::string GridRow(const formats::Banks& banks, GridView view, int base, int row);
// The entry a press at (x, y) of the grid picture selects; nullopt beside
// the first ten rows.
std::optional<int> GridEntryAt(int base, int x, int y);
// The value the edit box shows for an entry: 1 or 0 for a flag.
int32_t GridValue(const formats::Banks& banks, GridView view, int entry);

class VariableEditor {
 public:
  // Its caption and the controls' captions in `words`.
  VariableEditor(host::Platform& platform, const formats::Banks& banks, const engine::InterfaceWords& words);
  VariableEditor(const VariableEditor&) = delete;
  VariableEditor& operator=(const VariableEditor&) = delete;

  host::Window& Window() { return *window_; }
  const host::Window& Window() const { return *window_; }
  // The grid picture.
  render::Surface& GridPicture() { return gridImage.Picture(); }

  // Shows the editor as a normal window; a hidden one draws its grid afresh
  // first, one that is open comes to the front.
  void Show();
  // Called when the player closes the editor.
  std::function<void()> onClosed;

  void FormShow();
  void DrawVariableGrid();
  void MouseDown(host::MouseButton button, int x, int y);

 private:
  const formats::Banks& banks_;
  std::unique_ptr<host::Window> window_;
  windows::ControlPanel panel_;

 public:
  // The components, as the form lays them out.
  windows::Image& gridImage;
  windows::RadioGroup& viewChoice;  // "View"
  windows::RadioGroup& pageChoice;  // "x100": the page
  windows::Button& refreshButton;   // "refresh"
  windows::Label& Label1;
  windows::Edit& valueBox;
};

}  // namespace windows
