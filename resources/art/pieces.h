// The program's own resource bitmaps, each drawn by a function of ours.
#pragma once

#include <span>
#include <string_view>

#include "platform/surface.h"

namespace art {

struct Piece {
  std::string_view name;
  platform::Surface (*draw)();
};

std::span<const Piece> Pieces();

}  // namespace art
