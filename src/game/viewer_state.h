// The picture and scene viewer's part of the engine state.
#pragma once

#include <cstdint>

namespace game {

struct ViewerState {
  int32_t viewerKind = 0;
  int32_t viewerPage = 0;
  uint8_t viewerZoomed = 0;
};

}  // namespace game
