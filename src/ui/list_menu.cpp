/*
 * Resizes a surface, fills it grey and writes a column of labels on it.
 */
#include "ui/list_menu.h"

namespace ui {

void DrawGreyList(platform::Surface& menu, int width, std::span<const std::string> labels, int highlight) {
  const int count = static_cast<int>(labels.size());
  menu.SetSize(width, 20 * count + 16);
  menu.brush.color = platform::clGray;
  menu.font.color = platform::clGray;
  menu.FillRect({0, 0, menu.Width(), menu.Height()});
  for (int i = 0; i < count; ++i) {
    // Rows count from 1 here, so a highlight of 0 leaves every label black.
    menu.font.color = highlight == i + 1 ? platform::clWhite : platform::clBlack;
    menu.TextOut(8, 8 + 20 * i, labels[static_cast<size_t>(i)]);
  }
}

}  // namespace ui
