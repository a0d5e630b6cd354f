#include "platform/sdl/sdl_window.h"

#include <algorithm>
#include <span>

#include "platform/platform_error.h"

namespace platform::sdl {

namespace {
[[noreturn]] void ThrowSdlError(const char* what) {
  throw PlatformError(std::string(what) + ": " + SDL_GetError());
}
}  // namespace

SdlWindow::SdlWindow(WindowRole role, int scale, bool fullscreen, Registry<SdlWindow>& registry)
    : Window(role), scale_(scale), fullscreen_(fullscreen), registry_(&registry) {
  // Being in the registry is what lets the platform find this window by its id or role when events
  // arrive.
  registry_->Add(this);
}

SdlWindow::~SdlWindow() {
  if (registry_) registry_->Remove(this);
}

uint32_t SdlWindow::Id() const { return window_ ? SDL_GetWindowID(window_.get()) : 0; }

// Position and size are in real pixels: at scale 2, a 640x480 client area with its origin at (100,
// 50) gives 1280x960 at (200, 100). An empty client area still counts as one pixel each way,
// because SDL_SetWindowSize refuses sizes that are not positive.
SdlWindow::Shown SdlWindow::Wanted() const {
  Point origin = ClientOrigin(*this);
  return {.title = Caption(),
          .bordered = GetBorderStyle() != BorderStyle::bsNone,
          .visible = Visible(),
          .x = origin.x * scale_,
          .y = origin.y * scale_,
          .w = std::max(ClientWidth(), 1) * scale_,
          .h = std::max(ClientHeight(), 1) * scale_};
}

void SdlWindow::Changed() {
  // After Detach window_ is null too, so without this test a change to a visible window would open
  // it again during shutdown.
  if (!registry_) return;
  if (window_) {
    Apply();
  } else if (Visible()) {
    Open();
  }
}

void SdlWindow::Open() {
  Shown wanted = Wanted();
  uint32_t flags = SDL_WINDOW_HIDDEN;
  if (!wanted.bordered) flags |= SDL_WINDOW_BORDERLESS;
  if (fullscreen_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_.reset(SDL_CreateWindow(wanted.title.c_str(), wanted.x, wanted.y, wanted.w, wanted.h, flags));
  if (!window_) ThrowSdlError("The window could not be opened");
  renderer_.reset(SDL_CreateRenderer(window_.get(), -1, 0));
  if (!renderer_) {
    window_.reset();
    ThrowSdlError("The window could not be drawn on");
  }
  shown_ = wanted;
  shown_.visible = false;
  Apply();
}

void SdlWindow::Apply() {
  Shown wanted = Wanted();
  if (wanted == shown_) return;
  SDL_Window* window = window_.get();
  if (wanted.title != shown_.title) SDL_SetWindowTitle(window, wanted.title.c_str());
  if (wanted.bordered != shown_.bordered)
    SDL_SetWindowBordered(window, wanted.bordered ? SDL_TRUE : SDL_FALSE);
  if (wanted.w != shown_.w || wanted.h != shown_.h) SDL_SetWindowSize(window, wanted.w, wanted.h);
  if (wanted.x != shown_.x || wanted.y != shown_.y) SDL_SetWindowPosition(window, wanted.x, wanted.y);
  bool appears = wanted.visible && !shown_.visible;
  if (wanted.visible != shown_.visible) {
    if (wanted.visible) {
      SDL_ShowWindow(window);
      SDL_RaiseWindow(window);
    } else {
      SDL_HideWindow(window);
    }
  }
  bool resized = wanted.w != shown_.w || wanted.h != shown_.h;
  shown_ = wanted;
  // A mere move or new title needs no repaint. A resize while hidden is not painted either; the
  // next show does that. shown_ is already up to date at this point.
  if (wanted.visible && (appears || resized)) Update();
}

void SdlWindow::Update() {
  if (!renderer_ || !Visible()) return;
  Upload();
  Present();
}

void SdlWindow::Upload() {
  int w = ClientWidth(), h = ClientHeight();
  if (w <= 0 || h <= 0) {
    texture_.reset();
    return;
  }
  if (!texture_ || w != textureW_ || h != textureH_) {
    texture_.reset(
        SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, w, h));
    if (!texture_) ThrowSdlError("The window's picture could not be made");
    textureW_ = w;
    textureH_ = h;
  }
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_.get(), nullptr, &pixels, &pitch) != 0) ThrowSdlError("The window's picture");
  auto* bytes = static_cast<uint8_t*>(pixels);
  for (int row = 0; row < h; ++row)
    ToDeviceRow(Picture(), row,
                std::span(bytes + static_cast<size_t>(row) * pitch, static_cast<size_t>(w) * 4));
  SDL_UnlockTexture(texture_.get());
}

PixelRect SdlWindow::View() const {
  int outputW = 0, outputH = 0;
  if (renderer_) SDL_GetRendererOutputSize(renderer_.get(), &outputW, &outputH);
  return FitClient(outputW, outputH, ClientWidth(), ClientHeight());
}

void SdlWindow::Present() {
  SDL_Renderer* renderer = renderer_.get();
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  if (texture_) {
    PixelRect view = View();
    // Whole multiples keep hard pixel edges; a fractional full-screen fit is
    // smoothed so that no column comes out wider than its neighbours.
    bool whole = IsWholeMultiple(view, textureW_, textureH_);
    SDL_SetTextureScaleMode(texture_.get(), whole ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_Rect target{view.x, view.y, view.w, view.h};
    SDL_RenderCopy(renderer, texture_.get(), nullptr, &target);
  }
  SDL_RenderPresent(renderer);
}

void SdlWindow::ToggleFullscreen() {
  // The flag flips even without an SDL window, so that Open later starts in the chosen mode.
  fullscreen_ = !fullscreen_;
  if (!window_) return;
  SDL_SetWindowFullscreen(window_.get(), fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  Update();
}

std::optional<Point> SdlWindow::ToPicture(int x, int y, bool clamp) const {
  Point client = ToClient(View(), ClientWidth(), ClientHeight(), x, y);
  bool inClient = client.x >= 0 && client.x < ClientWidth() && client.y >= 0 && client.y < ClientHeight();
  if (!inClient && !clamp) return std::nullopt;
  return OnPicture(client, Picture().Width(), Picture().Height(), clamp);
}

void SdlWindow::Detach() {
  texture_.reset();
  renderer_.reset();
  window_.reset();
  registry_ = nullptr;
}

}  // namespace platform::sdl
