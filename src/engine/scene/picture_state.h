// The scene's part of the engine state: the engine's surfaces, the picture
// decoder's output, the overlay's state, the pending repaint and the
// transition style.
#pragma once

#include <cstdint>
#include <experimental/propagate_const>
#include <memory>
#include <vector>

#include "render/surface.h"

namespace engine::scene {

// A surface the state owns; read through a const state it is a const
// surface, so that what only reads the state cannot paint in it.
using SurfacePtr = std::experimental::propagate_const<std::unique_ptr<render::Surface>>;

// The surfaces the engine paints in: the scene lends them to the message
// window, the menus, the screens and the transitions.
struct PictureSurfaces {
  // Created at start-up unless transient.
  SurfacePtr bmpBackground, bmpSprite, bmpScreen;
  SurfacePtr bmpWorkA, bmpWorkB, bmpWorkC, bmpTemp;  // transient
  SurfacePtr bmpText, bmpTextBack, bmpGlyph, bmpHeart;
  SurfacePtr bmpMenu, bmpMenuBack, bmpDither;
};

struct PictureState : PictureSurfaces {
  std::vector<uint8_t> decodeStream;  // output of the picture decoder

  int32_t overlayVisible = 0;
  uint8_t overlayPending = 0;  // the next background keeps the overlay
  uint8_t repaintPending = 0;  // the idle loop paints the window
  int32_t graphicMode = 0;
};

}  // namespace engine::scene
