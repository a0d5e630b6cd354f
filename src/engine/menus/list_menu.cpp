#include "engine/menus/list_menu.h"

namespace engine::menus {

void DrawGreyList(render::Surface& menu, int width, std::span<const std::string> labels, int highlight) {
  const int count = static_cast<int>(labels.size());
  menu.SetSize(width, 20 * count + 16);
  menu.font.color = render::clGray;
  menu.FillRect({0, 0, menu.Width(), menu.Height()}, render::SolidBrush(render::clGray));
  for (int i = 0; i < count; ++i) {
    menu.font.color = highlight == i + 1 ? render::clWhite : render::clBlack;
    menu.TextOut(8, 8 + 20 * i, labels[static_cast<size_t>(i)], render::clGray);
  }
}

}  // namespace engine::menus
