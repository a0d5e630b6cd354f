#include "engine/screens/viewer.h"

#include "engine/screens/viewer_tables.h"

namespace engine::screens {

void Viewer::Open(ViewerKind kind) {
  state_.viewerKind = kind;
  state_.viewerPage = 1;
  state_.viewerZoomed = 0;
}

void Viewer::PreviousPage() {
  if (--state_.viewerPage == 0) state_.viewerPage = kPages;
}

void Viewer::NextPage() {
  if (++state_.viewerPage == kPages + 1) state_.viewerPage = 1;
}

}  // namespace engine::screens
