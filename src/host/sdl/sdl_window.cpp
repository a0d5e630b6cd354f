#include "host/sdl/sdl_window.h"

#include <algorithm>
#include <cstdlib>
#include <span>

#include "base/error.h"
#include "host/sdl/page_windows.h"
#include "host/sdl/x11_window_kind.h"

namespace host::sdl {

namespace {

// The format that ToDeviceRow writes.
constexpr uint32_t kDeviceFormat = SDL_PIXELFORMAT_RGB888;

[[noreturn]] void ThrowSdlError(const char* what) {
  throw base::PlatformError(std::string(what) + ": " + SDL_GetError());
}

// Writes the part `part` of the picture into `target` with its top-left
// corner at (x, y); it lies inside.
void DrawPicture(const render::Surface& picture, SDL_Surface& target, const PixelRect& part, int x, int y) {
  if (SDL_MUSTLOCK(&target) && SDL_LockSurface(&target) != 0) ThrowSdlError("The window's picture");
  auto* bytes = static_cast<uint8_t*>(target.pixels);
  for (int row = 0; row < part.h; ++row) {
    size_t offset = static_cast<size_t>(y + row) * target.pitch + static_cast<size_t>(x) * 4;
    ToDeviceRow(picture, part.y + row, part.x, std::span(bytes + offset, static_cast<size_t>(part.w) * 4));
  }
  if (SDL_MUSTLOCK(&target)) SDL_UnlockSurface(&target);
}

}  // namespace

SdlWindow::SdlWindow(WindowRole role, int scale, bool fullscreen, const PixelRect& usable,
                     Registry<SdlWindow>& registry)
    : Window(role), scale_(scale), fullscreen_(fullscreen), usable_(usable), registry_(&registry) {
  if (page::Enabled(role == WindowRole::Main)) pageId_ = page::NewId();
  registry_->Add(this);
}

SdlWindow::~SdlWindow() {
  if (pageId_ && pageOpened_) page::Close(pageId_);
  if (registry_) registry_->Remove(this);
}

uint32_t SdlWindow::Id() const {
  if (pageId_) return pageOpened_ ? pageId_ : 0;
  return window_ ? SDL_GetWindowID(window_.get()) : 0;
}

SdlWindow::Shown SdlWindow::Wanted() const {
  const Point origin = ClientOrigin(*this);
  const int w = std::max(ClientWidth(), 1) * scale_, h = std::max(ClientHeight(), 1) * scale_;
  Point at{origin.x * scale_, origin.y * scale_};
  // The floating text window goes wherever it is dragged, as it always did.
  if (Role() != WindowRole::FloatingText && !fullscreen_ && usable_.w > 0 && usable_.h > 0)
    at = KeepOnDesktop(at, w, h, FrameBorders(), usable_);
  return {.title = Caption(),
          .bordered = GetBorderStyle() != BorderStyle::bsNone,
          .visible = Visible(),
          .x = at.x,
          .y = at.y,
          .w = w,
          .h = h};
}

Borders SdlWindow::FrameBorders() const {
  if (GetBorderStyle() == BorderStyle::bsNone) return {};
  Borders b;
  if (window_ && SDL_GetWindowBordersSize(window_.get(), &b.top, &b.left, &b.bottom, &b.right) == 0 &&
      b != Borders{})
    return b;
  return EngineBorders(*this);
}

SDL_Window* SdlWindow::Owner() const {
  if (!registry_) return nullptr;
  for (SdlWindow* window : registry_->Items())
    if (window->Role() == WindowRole::Main && window != this) return window->Handle();
  return nullptr;
}

void SdlWindow::Changed() {
  if (!registry_) return;
  if (pageId_) {
    if (!pageOpened_ && !Visible()) return;
    pageOpened_ = true;
    Shown wanted = Wanted();
    if (wanted == shown_) return;
    const bool repaint = wanted.visible && (!shown_.visible || wanted.w != shown_.w || wanted.h != shown_.h);
    shown_ = wanted;
    page::Place(pageId_, wanted.title, false, wanted.visible, wanted.x, wanted.y, wanted.w, wanted.h);
    if (repaint) Update();
    return;
  }
  if (Role() == WindowRole::Main) {
    // The page places its other windows from where the main one is.
    Shown wanted = Wanted();
    page::Place(0, wanted.title, true, wanted.visible, wanted.x, wanted.y, wanted.w, wanted.h);
  }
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
  if (!SDL_GetWindowSurface(window_.get())) {
    window_.reset();
    ThrowSdlError("The window could not be drawn on");
  }
  TellWindowKind(window_.get(), Role(), Owner());
  TellLegacyName(window_.get(), wanted.title);
  shown_ = wanted;
  shown_.visible = false;
  Apply();
}

void SdlWindow::Apply() {
  Shown wanted = Wanted();
  if (wanted == shown_) return;
  SDL_Window* window = window_.get();
  if (wanted.title != shown_.title) {
    SDL_SetWindowTitle(window, wanted.title.c_str());
    TellLegacyName(window, wanted.title);
  }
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
  if (appears) KeepFrameOnDesktop();
  if (wanted.visible && (appears || resized)) Update();
}

void SdlWindow::KeepFrameOnDesktop() {
  // Once shown, the window manager has said what frame it draws.
  const Shown wanted = Wanted();
  if (wanted.x == shown_.x && wanted.y == shown_.y) return;
  SDL_SetWindowPosition(window_.get(), wanted.x, wanted.y);
  shown_.x = wanted.x;
  shown_.y = wanted.y;
}

void SdlWindow::Update() { Paint({0, 0, ClientWidth(), ClientHeight()}, true); }

void SdlWindow::UpdateArea(const render::Rect& area) {
  if (PictureShift() != 0) {
    Update();
    return;
  }
  int left = std::max(area.left, 0), top = std::max(area.top, 0);
  int right = std::min(area.right, ClientWidth()), bottom = std::min(area.bottom, ClientHeight());
  if (right > left && bottom > top) Paint({left, top, right - left, bottom - top}, false);
}

void SdlWindow::Paint(const PixelRect& part, bool whole) {
  if (pageId_) {
    if (pageOpened_ && Visible()) page::Paint(pageId_, Picture(), part.x, part.y, part.w, part.h);
    return;
  }
  if (!window_ || !Visible()) return;
  // A resize replaces the framebuffer; this gives the current one.
  SDL_Surface* screen = SDL_GetWindowSurface(window_.get());
  if (!screen) ThrowSdlError("The window could not be drawn on");
  int w = ClientWidth(), h = ClientHeight();
  PixelRect view = FitClient(screen->w, screen->h, w, h);
  // Only a whole multiple maps a part onto whole pixels of the output; a
  // smoothed full-screen picture is painted whole.
  if (!whole && !IsWholeMultiple(view, w, h)) {
    Update();
    return;
  }
  if (whole && view != PixelRect{0, 0, screen->w, screen->h})
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
  if (view.w > 0 && view.h > 0) {
    if (PictureShift() != 0) {
      DrawShifted(*screen, view);
    } else {
      Draw(*screen, view, part);
    }
  }
  if (GetCornerMark() != CornerMark::None && view.w > 0 && view.h > 0) DrawCornerMark(*screen, view);
  if (whole) {
    SDL_UpdateWindowSurface(window_.get());
    return;
  }
  PixelRect shown = ScalePart(view, w, h, part);
  SDL_Rect rect{shown.x, shown.y, shown.w, shown.h};
  SDL_UpdateWindowSurfaceRects(window_.get(), &rect, 1);
}

void SdlWindow::Draw(SDL_Surface& screen, const PixelRect& view, const PixelRect& part) {
  int w = ClientWidth(), h = ClientHeight();
  bool sameFormat = screen.format->format == kDeviceFormat;
  if (view.w == w && view.h == h && sameFormat) {
    unscaled_.reset();
    DrawPicture(Picture(), screen, part, view.x + part.x, view.y + part.y);
    return;
  }
  SDL_Surface* unscaled = Unscaled(w, h);
  DrawPicture(Picture(), *unscaled, part, part.x, part.y);
  PixelRect shown = ScalePart(view, w, h, part);
  SDL_Rect source{part.x, part.y, part.w, part.h};
  SDL_Rect target{shown.x, shown.y, shown.w, shown.h};
  // Whole multiples keep hard pixel edges; a fractional full-screen fit is
  // smoothed so that no column comes out wider than its neighbours (SDL
  // smooths only between surfaces of one format).
  bool smooth = !IsWholeMultiple(view, w, h) && sameFormat;
  int scaled = smooth ? SDL_SoftStretchLinear(unscaled, &source, &screen, &target)
                      : SDL_BlitScaled(unscaled, &source, &screen, &target);
  if (scaled != 0) ThrowSdlError("The window's picture could not be scaled");
}

// One or two white triangles pointing right, with a dark edge: "▶" for
// auto-advance, "▶▶" for fast skip. Drawn on the output only.
void SdlWindow::DrawCornerMark(SDL_Surface& screen, const PixelRect& view) const {
  const int w = std::max(ClientWidth(), 1), h = std::max(ClientHeight(), 1);
  const render::Rect area = kCornerMarkArea;
  const int triangles = GetCornerMark() == CornerMark::FastSkip ? 2 : 1;
  const int height = area.bottom - area.top, width = height / 2 + 1;
  const int right = area.right, left = right - triangles * (width + 1);
  const Uint32 light = SDL_MapRGB(screen.format, 255, 255, 255), dark = SDL_MapRGB(screen.format, 32, 32, 64);
  auto fill = [&](int x0, int y0, int x1, int y1, Uint32 colour) {
    const PixelRect shown = ScalePart(view, w, h, {x0, y0, x1 - x0, y1 - y0});
    SDL_Rect rect{shown.x, shown.y, std::max(shown.w, 1), std::max(shown.h, 1)};
    SDL_FillRect(&screen, &rect, colour);
  };
  for (int t = 0; t < triangles; ++t) {
    const int x = left + t * (width + 1);
    for (int row = 0; row < height; ++row) {
      const int length = std::min(row, height - 1 - row) + 1;
      fill(x, area.top + row, x + length + 1, area.top + row + 1, dark);
      fill(x, area.top + row, x + length, area.top + row + 1, light);
    }
  }
}

void SdlWindow::DrawShifted(SDL_Surface& screen, const PixelRect& view) {
  const int w = ClientWidth(), h = ClientHeight();
  const int shift = std::clamp(PictureShift(), -h, h);
  SDL_Surface* unscaled = Unscaled(w, h);
  SDL_FillRect(unscaled, nullptr, SDL_MapRGB(unscaled->format, 0, 0, 0));
  const int rows = h - std::abs(shift);
  if (rows > 0) DrawPicture(Picture(), *unscaled, {0, std::max(-shift, 0), w, rows}, 0, std::max(shift, 0));
  SDL_Rect target{view.x, view.y, view.w, view.h};
  if (SDL_BlitScaled(unscaled, nullptr, &screen, &target) != 0)
    ThrowSdlError("The window's picture could not be scaled");
}

SDL_Surface* SdlWindow::Unscaled(int w, int h) {
  if (!unscaled_ || unscaled_->w != w || unscaled_->h != h) {
    unscaled_.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kDeviceFormat));
    if (!unscaled_) ThrowSdlError("The window's picture could not be made");
  }
  return unscaled_.get();
}

PixelRect SdlWindow::View() const {
  int w = 0, h = 0;
  if (pageId_) {
    w = std::max(ClientWidth(), 1) * scale_;
    h = std::max(ClientHeight(), 1) * scale_;
  }
  if (window_) SDL_GetWindowSize(window_.get(), &w, &h);
  return FitClient(w, h, ClientWidth(), ClientHeight());
}

void SdlWindow::ToggleFullscreen() {
  fullscreen_ = !fullscreen_;
  if (!window_) return;
  SDL_SetWindowFullscreen(window_.get(), fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  Update();
}

void SdlWindow::BringToFront() {
  if (pageId_ && pageOpened_ && Visible()) page::Raise(pageId_);
  if (window_ && Visible()) SDL_RaiseWindow(window_.get());
}

Point SdlWindow::ToClientPixel(int x, int y) const {
  return ToClient(View(), ClientWidth(), ClientHeight(), x, y);
}

std::optional<Point> SdlWindow::ToPicture(int x, int y, bool clamp) const {
  Point client = ToClientPixel(x, y);
  bool inClient = client.x >= 0 && client.x < ClientWidth() && client.y >= 0 && client.y < ClientHeight();
  if (!inClient && !clamp) return std::nullopt;
  return OnPicture(client, Picture().Width(), Picture().Height(), clamp);
}

Point SdlWindow::PointerOnPicture() const {
  int x = 0, y = 0;
  if (window_ && SDL_GetMouseFocus() == window_.get()) {
    SDL_GetMouseState(&x, &y);
  } else if (window_) {
    int left = 0, top = 0;
    SDL_GetGlobalMouseState(&x, &y);
    SDL_GetWindowPosition(window_.get(), &left, &top);
    x -= left;
    y -= top;
  }
  return ToPicture(x, y, true).value_or(Point{});
}

void SdlWindow::WarpPointer(Point picture) {
  if (!window_ || Picture().Width() <= 0 || Picture().Height() <= 0) return;
  const PixelRect view = View();
  const Point on = OnPicture(picture, Picture().Width(), Picture().Height(), true).value_or(Point{});
  // The middle of the picture pixel's place in the output.
  SDL_WarpMouseInWindow(window_.get(), view.x + (2 * on.x + 1) * view.w / (2 * std::max(ClientWidth(), 1)),
                        view.y + (2 * on.y + 1) * view.h / (2 * std::max(ClientHeight(), 1)));
}

void SdlWindow::Detach() {
  unscaled_.reset();
  window_.reset();
  registry_ = nullptr;
}

}  // namespace host::sdl
