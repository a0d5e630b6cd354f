// One engine window on a real SDL window. The SDL window is opened when the
// engine first shows it; until then only the engine's geometry is kept. The
// client area is shown scaled by the platform's integer scale; the main
// window can go full screen, letterboxed with its aspect kept. The picture
// goes to the window's own framebuffer, scaled on the processor: no renderer,
// so no GPU driver is loaded for a 640x480 picture.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "host/sdl/geometry.h"
#include "host/sdl/registry.h"
#include "host/window.h"

namespace host::sdl {

struct SdlDeleter {
  void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

class SdlWindow final : public Window {
 public:
  // `usable`: the part of the desktop the window with its frame is kept in;
  // empty for none.
  SdlWindow(WindowRole role, int scale, bool fullscreen, const PixelRect& usable, Registry<SdlWindow>& registry);
  ~SdlWindow() override;

  // Shows the picture now.
  void Update() override;
  // Shows the part now and sends only that part to the display.
  void UpdateArea(const render::Rect& area) override;

  // SDL's id of the window; 0 until it is opened.
  uint32_t Id() const;
  SDL_Window* Handle() const { return window_.get(); }
  int Scale() const { return scale_; }

  void ToggleFullscreen();
  void BringToFront() override;
  // The picture pixel under a position in the window (SDL's coordinates).
  std::optional<Point> ToPicture(int x, int y, bool clamp) const;
  // The picture pixel nearest to the pointer, wherever the pointer is.
  Point PointerOnPicture() const;
  // Moves the pointer onto a picture pixel, kept on the picture; SDL then
  // reports the move as the mouse's own.
  void WarpPointer(Point picture);
  // The client pixel under a position in the window, inside the client area
  // or not.
  Point ToClientPixel(int x, int y) const;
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
  // The frame the window manager draws, or the engine's until it says.
  Borders FrameBorders() const;
  // The main window's SDL window, for the windows that belong to it.
  SDL_Window* Owner() const;
  void Open();
  void Apply();
  // Moves a window just shown so that its real frame lies on the desktop.
  void KeepFrameOnDesktop();
  // The part `part` of the client area, or all of it when `whole` (with the
  // letterbox bars), into the framebuffer and onto the display.
  void Paint(const PixelRect& part, bool whole);
  // The part `part` of the picture into its place in the part `view` of the
  // framebuffer.
  void Draw(SDL_Surface& screen, const PixelRect& view, const PixelRect& part);
  // The corner mark over the picture, in the output's part `view`.
  void DrawCornerMark(SDL_Surface& screen, const PixelRect& view) const;
  // The whole picture, shifted by PictureShift() over black, into `view`.
  void DrawShifted(SDL_Surface& screen, const PixelRect& view);
  // A surface of w x h in the picture's row format, to scale from.
  SDL_Surface* Unscaled(int w, int h);
  PixelRect View() const;

  int scale_;
  bool fullscreen_;
  PixelRect usable_;
  Registry<SdlWindow>* registry_;
  Shown shown_;
  std::unique_ptr<SDL_Window, SdlDeleter> window_;
  // The picture before scaling; only made when the window does not show it
  // pixel for pixel.
  std::unique_ptr<SDL_Surface, SdlDeleter> unscaled_;
  // In the browser a window beside the main one is a page element under
  // this id instead of an SDL window (host/sdl/page_windows.h); 0 otherwise.
  uint32_t pageId_ = 0;
  bool pageOpened_ = false;
};

}  // namespace host::sdl
