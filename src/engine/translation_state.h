// What the engine keeps of a translation: the folder, the overlay of each
// script met so far, the engine's own words and the pictures.
#pragma once

#include <map>
#include <memory>

#include "engine/translation.h"
#include "engine/translation_interface.h"
#include "engine/translation_pictures.h"

namespace engine {

struct TranslationState {
  Folder folder;
  // By the script's directory index; null for a script without a translation.
  std::map<int, std::unique_ptr<const engine::Overlay>> overlays;
  InterfaceWords words;
  PictureReplacements pictures;
};

}  // namespace engine
