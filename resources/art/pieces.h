// The program's own resource bitmaps, each drawn by a function of ours.
#pragma once

#include <span>
#include <string_view>

#include "render/surface.h"

namespace art {

struct Piece {
  std::string_view name;
  render::Surface (*draw)();
};

std::span<const Piece> Pieces();

}  // namespace art
