// The picture and scene viewer: two galleries of five pages of thumbnails,
// each opening its picture over the whole screen, and the scene list that
// replays the scenes the E bank has unlocked. While a viewer is open it has
// every press of the mouse and no script line runs.
#include <optional>
#include <string>

#include "engine/command_table.h"
#include "engine/context.h"
#include "engine/engine.h"
#include "engine/screens/viewer_tables.h"

namespace engine {

using engine::menus::InputMode;
using engine::screens::ViewerKind;

namespace {

// The page of the first gallery, or of the second for any other kind.
void ShowPage(const Context& e, int transition) {
  const char* pattern = e.viewer.viewerKind == ViewerKind::FirstGallery ? "a51" : "a61";
  e.ops.LoadPicture(pattern + std::to_string(e.viewer.viewerPage) + "," + std::to_string(transition));
}

// The picture of the cell under the point on the current page; none beside
// the cells or beyond the table (the second gallery's last page has eight).
template <size_t N>
std::optional<std::string_view> PictureAt(const std::array<std::string_view, N>& table,
                                          const engine::screens::Grid& grid, int page, int x, int y) {
  const int cell = grid.CellAt(x, y);
  const int entry = (page - 1) * grid.cells + cell - 1;
  if (cell == 0 || page < 1 || static_cast<size_t>(entry) >= N) return std::nullopt;
  return table[static_cast<size_t>(entry)];
}

// A037 is picture 37.
bool Seen(const Context& e, std::string_view picture) {
  const int32_t number = engine::ReadNumber(picture.substr(1));
  return number >= 0 && static_cast<size_t>(number) < e.records.seenA.size() &&
         e.records.seenA[static_cast<size_t>(number)] != 0;
}

void ShowZoomed(const Context& e, std::string_view picture) {
  e.ops.LoadPicture(std::string(picture) + ",1");
  e.Viewer().SetZoomed(true);
}

// Pictures of the first gallery are always open; those of the second only
// once they have been shown.
void GalleryCellClick(const Context& e, int x, int y) {
  const int page = e.viewer.viewerPage;
  if (e.viewer.viewerKind == ViewerKind::FirstGallery) {
    if (auto picture =
            PictureAt(engine::screens::galleryPictures1, engine::screens::kFirstGalleryGrid, page, x, y))
      ShowZoomed(e, *picture);
  } else if (e.viewer.viewerKind == ViewerKind::SecondGallery) {
    auto picture =
        PictureAt(engine::screens::galleryPictures2, engine::screens::kSecondGalleryGrid, page, x, y);
    if (picture && Seen(e, *picture)) ShowZoomed(e, *picture);
  }
}

void GalleryClick(const Context& e, int x, int y) {
  for (const engine::screens::ViewerButton& b : engine::screens::viewerButtons) {
    if (!b.spot.Contains(x, y)) continue;
    switch (b.button) {
      case engine::screens::Button::Exit:
        e.Menus().SetInputMode(InputMode::Normal);  // the page stays on screen
        e.Viewer().Close();
        return;
      case engine::screens::Button::PreviousPage:
        e.Viewer().PreviousPage();
        break;
      case engine::screens::Button::NextPage:
        e.Viewer().NextPage();
        break;
    }
    ShowPage(e, 1);
    return;
  }
  GalleryCellClick(e, x, y);
}

// An unlocked scene runs as a called script; its end brings the list back.
void SceneListClick(const Context& e, int x, int y) {
  if (engine::screens::kSceneExit.Contains(x, y)) {
    e.Viewer().Close();
    e.Menus().SetInputMode(InputMode::Normal);
    return;
  }
  const int cell = engine::screens::kSceneGrid.CellAt(x, y);
  if (cell == 0) return;
  const std::string_view scene = engine::screens::sceneScripts[static_cast<size_t>(cell) - 1];
  if (scene.empty() || e.banks.eVars[static_cast<size_t>(cell)] == 0) return;
  e.Menus().SetInputMode(InputMode::Normal);
  if (e.ops.LoadScript(scene)) e.script.inCall = 1;
}

}  // namespace

void Engine::OpenViewer(int32_t number) {
  // Any other number holds the mouse all the same, with no page of its own.
  const auto kind = static_cast<ViewerKind>(number);
  menus_.SetInputMode(InputMode::Viewer);
  viewer_.Open(kind);
  if (kind == ViewerKind::FirstGallery || kind == ViewerKind::SecondGallery) {
    ShowPage(*this, 12);
  } else if (kind == ViewerKind::SceneList) {
    // The scene's end comes back here, as from a call.
    SaveCaller();
    LoadPicture("A531,13");
  }
}

void Engine::ViewerClick(int x, int y) {
  menus_.LatchClick();
  if (viewer.viewerZoomed) {  // any click closes the picture
    viewer_.SetZoomed(false);
    if (viewer.viewerKind == ViewerKind::FirstGallery || viewer.viewerKind == ViewerKind::SecondGallery)
      ShowPage(*this, 1);
    return;
  }
  if (viewer.viewerKind == ViewerKind::SceneList) {
    SceneListClick(*this, x, y);
  } else {
    GalleryClick(*this, x, y);
  }
}

}  // namespace engine
