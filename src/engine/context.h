// What a command handler, a text tag or another step of the engine works
// with: the parts of the engine's state under the names the operations use,
// the subsystems and windows under the engine's own names for them, and the
// engine's script-level operations. Nothing else of the engine is in reach.
#pragma once

#include "engine/engine_state.h"
#include "engine/menus/menus.h"
#include "engine/operations.h"
#include "engine/scene/scene.h"
#include "engine/screens/viewer.h"
#include "engine/script/data_faults.h"
#include "engine/side_windows.h"
#include "engine/sound/sound.h"
#include "engine/text/message_window.h"
#include "host/platform.h"
#include "host/window.h"
#include "render/image_list.h"

namespace engine {

struct Context : StateParts {
  // Made by the engine; every argument has a type of its own.
  Context(EngineState& state, Operations& operations, host::Platform& platform, host::Window& mainWindow,
          render::Surface& picture, render::ImageList& overlay, SideWindows* const& windows,
          script::DataFaults& faults, sound::Sound& players, scene::Scene& scene,
          text::MessageWindow& messageWindow, menus::Menus& menuSet, screens::Viewer& viewerPages)
      : StateParts(state),
        ops(operations),
        windowPicture(picture),
        overlayImages(overlay),
        sideWindows(windows),
        platform_(platform),
        mainWindow_(mainWindow),
        faults_(faults),
        sound_(players),
        scene_(scene),
        messageWindow_(messageWindow),
        menus_(menuSet),
        viewer_(viewerPages) {}

  Operations& ops;
  // The main window's picture, the overlay's image list and the other forms
  // (the engine's own pointer: they may be attached later).
  render::Surface& windowPicture;
  render::ImageList& overlayImages;
  SideWindows* const& sideWindows;

  host::Platform& Platform() const { return platform_; }
  host::Window& MainWindow() const { return mainWindow_; }
  script::DataFaults& Faults() const { return faults_; }
  sound::Sound& Sound() const { return sound_; }
  scene::Scene& Scene() const { return scene_; }
  text::MessageWindow& MessageWindow() const { return messageWindow_; }
  menus::Menus& Menus() const { return menus_; }
  screens::Viewer& Viewer() const { return viewer_; }

 private:
  host::Platform& platform_;
  host::Window& mainWindow_;
  script::DataFaults& faults_;
  sound::Sound& sound_;
  scene::Scene& scene_;
  text::MessageWindow& messageWindow_;
  menus::Menus& menus_;
  screens::Viewer& viewer_;
};

}  // namespace engine
