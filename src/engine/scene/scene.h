// The scene: the background, the overlay over it and the frame they make,
// the surfaces the engine paints in, and whether the window waits for a
// repaint. The scene's part of the engine state is written here and nowhere
// else; the other parts of the engine paint in the surfaces it lends them.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/scene/picture_state.h"
#include "engine/script/data_faults.h"
#include "host/platform.h"
#include "render/image_list.h"
#include "render/surface.h"

namespace engine::scene {

class Scene {
 public:
  // `windowPicture` and `overlayImages` are the main window's picture and
  // the overlay's image list; only their addresses are taken here.
  Scene(PictureState& state, host::Platform& platform, script::DataFaults& faults,
        render::Surface& windowPicture, render::ImageList& overlayImages);

  const PictureState& State() const { return state_; }
  PictureSurfaces& Surfaces() { return state_; }

  // The long-lived surfaces, with the fonts they start with, and their end.
  void CreateSurfaces();
  void ReleaseSurfaces();

  // A picture file of the game ("A" background, "B" overlay) decoded into
  // its surface. Each says whether the transition is to play now: a missing
  // file is not shown, and an overlay after grb waits for the next
  // background, which shows both.
  bool ShowBackground(std::string_view path);
  bool ShowOverlay(std::string_view path);
  void ShowPlainColor(render::TColor color);

  // The background with the overlay over it, in bmpScreen.
  void ComposeScreen();

  void SetOverlayVisible(bool visible);
  // The next background keeps the overlay (grb).
  void SetOverlayPending(bool pending);
  // The idle loop paints the window; TakeRepaint says whether it is to and
  // clears the request.
  void RequestRepaint() { state_.repaintPending = 1; }
  bool TakeRepaint();
  void SetGraphicMode(int32_t mode) { state_.graphicMode = mode; }

  // A translation's picture in the place of the game's: for the path of the
  // game's picture and its decoded BMP file, the BMP file to load instead,
  // or nullopt for the game's own.
  using PictureReplacer =
      std::function<std::optional<std::vector<uint8_t>>(std::string_view path, std::span<const uint8_t> bmp)>;
  void SetPictureReplacer(PictureReplacer replacer) { replacer_ = std::move(replacer); }

 private:
  bool PictureOpens(std::string_view path);
  // target 0 the background, 1 the overlay.
  void LoadPrsFile(std::string_view path, int target);
  void TakeOverlayFlags();

  PictureState& state_;
  host::Platform& platform_;
  script::DataFaults& faults_;
  render::Surface& windowPicture_;
  render::ImageList& overlayImages_;
  PictureReplacer replacer_;
};

}  // namespace engine::scene
