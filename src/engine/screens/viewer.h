// The picture and scene viewer's pages: which viewer is open, its page, and
// whether a picture is shown zoomed over it. The viewer's part of the engine
// state is written here and nowhere else.
#pragma once

#include <cstdint>

#include "engine/screens/viewer_state.h"

namespace engine::screens {

class Viewer {
 public:
  explicit Viewer(ViewerState& state) : state_(state) {}

  const ViewerState& State() const { return state_; }

  // A viewer opens on its first page, no picture zoomed.
  void Open(ViewerKind kind);
  void Close() { state_.viewerKind = ViewerKind::Closed; }
  // The pages turn round: before the first comes the last.
  void PreviousPage();
  void NextPage();
  void SetZoomed(bool zoomed) { state_.viewerZoomed = zoomed ? 1 : 0; }

 private:
  ViewerState& state_;
};

}  // namespace engine::screens
