// TForm4: the variable editor, a debugging window that shows the flags and
// variables as a grid of 20 rows by 10 entries, 200 entries a page, and the
// value of a clicked entry in its edit box. It is not modal: the game runs on
// while it is open, and the grid is a snapshot redrawn when the player asks.
// It only reads the banks; typing into the edit box changes nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/controls.h"
#include "platform/platform.h"
#include "script/vars/banks.h"

namespace forms {

// The "View" items: which bank the grid shows.
enum class GridView { Flag = 0, Value = 1, System = 2 };

// The grid's lines in the fixed 8-pixel font: the header, and row r (0-19)
// of the page that starts at entry `base`.
std::string GridHeader(GridView view);
std::string GridRow(const vars::Banks& banks, GridView view, int base, int row);
// The entry a press at (x, y) of the grid picture selects; nullopt beside
// the first ten rows.
std::optional<int> GridEntryAt(int base, int x, int y);
// The value the edit box shows for an entry: 1 or 0 for a flag.
int32_t GridValue(const vars::Banks& banks, GridView view, int entry);

}  // namespace forms

class TForm4 {
 public:
  TForm4(platform::Platform& platform, const vars::Banks& banks);
  TForm4(const TForm4&) = delete;
  TForm4& operator=(const TForm4&) = delete;

  platform::Window& Window() { return *window_; }
  const platform::Window& Window() const { return *window_; }
  // The grid picture.
  platform::Surface& GridPicture() { return Image1.Picture(); }

  // Shows the editor as a normal window; a hidden one draws its grid afresh
  // first, one that is open comes to the front.
  void Show();

  void FormShow();
  void DrawVariableGrid();
  void Image1MouseDown(platform::MouseButton button, int x, int y);

 private:
  const vars::Banks& banks_;
  std::unique_ptr<platform::Window> window_;
  platform::ControlPanel panel_;

 public:
  // The components, as the form lays them out.
  platform::Image& Image1;
  platform::RadioGroup& RadioGroup2;  // "View"
  platform::RadioGroup& RadioGroup1;  // "x100": the page
  platform::Button& Button1;          // "refresh"
  platform::Label& Label1;
  platform::Edit& Edit1;
};
