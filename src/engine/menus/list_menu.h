// The grey list of the system menu and the slot menu.
#pragma once

#include <span>
#include <string>

#include "render/surface.h"

namespace engine::menus {

// Makes `menu` `width` wide and 20 pixels a label plus 16 high, grey, and
// writes the labels (Shift-JIS) 20 pixels apart from (8, 8): black, the one
// numbered `highlight` (1-based) white.
void DrawGreyList(render::Surface& menu, int width, std::span<const std::string> labels, int highlight);

}  // namespace engine::menus
