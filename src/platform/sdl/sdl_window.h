// One engine window on a real SDL window. The SDL window is opened when the
// engine first shows it; until then only the engine's geometry is kept. The
// client area is shown scaled by the platform's integer scale; the main
// window can go full screen, letterboxed with its aspect kept.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/sdl/geometry.h"
#include "platform/sdl/registry.h"
#include "platform/window.h"

namespace platform::sdl {

struct SdlDeleter {
  void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
  void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
  void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};

class SdlWindow final : public Window {
 public:
  SdlWindow(WindowRole role, int scale, bool fullscreen, Registry<SdlWindow>& registry);
  ~SdlWindow() override;

  // Uploads the picture and presents it now.
  void Update() override;

  // SDL's id of the window; 0 until it is opened.
  uint32_t Id() const;
  SDL_Window* Handle() const { return window_.get(); }
  int Scale() const { return scale_; }

  void ToggleFullscreen();
  // The picture pixel under a position in the window (SDL's coordinates).
  std::optional<Point> ToPicture(int x, int y, bool clamp) const;
  // Lets go of the SDL resources; the platform is shutting down.
  void Detach();

 protected:
  void Changed() override;

 private:
  // What the SDL window was last given, so only changes are sent on.
  struct Shown {
    std::string title;
    bool bordered = true, visible = false;
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Shown&) const = default;
  };
  Shown Wanted() const;
  void Open();
  void Apply();
  void Upload();
  void Present();
  PixelRect View() const;

  int scale_;
  bool fullscreen_;
  Registry<SdlWindow>* registry_;
  Shown shown_;
  std::unique_ptr<SDL_Window, SdlDeleter> window_;
  std::unique_ptr<SDL_Renderer, SdlDeleter> renderer_;
  std::unique_ptr<SDL_Texture, SdlDeleter> texture_;
  int textureW_ = 0, textureH_ = 0;
};

}  // namespace platform::sdl
