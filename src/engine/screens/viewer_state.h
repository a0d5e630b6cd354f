// The picture and scene viewer's part of the engine state.
#pragma once

#include <cstdint>

namespace engine::screens {

enum class ViewerKind : int32_t {
  Closed = 0,
  FirstGallery = 1,
  SecondGallery = 2,
  SceneList = 3,  // the scene list, which the end of a replayed scene returns to
};

struct ViewerState {
  ViewerKind viewerKind = ViewerKind::Closed;
  int32_t viewerPage = 0;
  uint8_t viewerZoomed = 0;
};

}  // namespace engine::screens
