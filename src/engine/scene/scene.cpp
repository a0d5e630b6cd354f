#include "engine/scene/scene.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/code_page.h"
#include "base/error.h"
#include "base/game_files.h"
#include "formats/prs_codec.h"

namespace engine::scene {

using render::PixelFormat;
using render::Surface;

namespace {

constexpr const char* kMenuFont = "ＭＳＰゴシック";

SurfacePtr NewSurface(int width, int height, PixelFormat format) {
  return std::make_unique<Surface>(width, height, format);
}

SurfacePtr FromResource(const char* name) {
  auto surface = std::make_unique<Surface>();
  surface->LoadFromResourceName(name);
  return surface;
}

void SetStartFont(Surface& surface) {
  surface.font.pitch = render::FontPitch::fpFixed;
  surface.font.height = 16;
  surface.font.name = kMenuFont;
  surface.font.bold = true;
}

// The file's bytes the decoder can use, read into a buffer kept from one
// picture to the next; nullopt when the file does not open.
std::optional<std::span<const uint8_t>> ReadPrsFile(const base::GameFiles& files, std::string_view path) {
  static std::vector<uint8_t> buffer;
  size_t have = 0;
  for (size_t capacity = size_t{1} << 20;;) {
    if (buffer.size() < capacity) buffer.resize(capacity);
    const int64_t got =
        files.ReadAt(path, static_cast<int64_t>(have), std::span(buffer).subspan(have, capacity - have));
    if (got < 0) return std::nullopt;
    have += static_cast<size_t>(got);
    const size_t bound = formats::InputBound(formats::HeaderSize(std::span(buffer).first(have)));
    if (have < capacity || capacity >= bound) break;
    capacity = std::min(bound, capacity * 2);
  }
  return std::span(buffer).first(have);
}

// The decoded data is emptied after the bitmap load, also when it fails.
struct EmptiedAfterLoad {
  std::vector<uint8_t>& stream;
  ~EmptiedAfterLoad() { stream.clear(); }
};

}  // namespace

Scene::Scene(PictureState& state, host::Platform& platform, script::DataFaults& faults,
             render::Surface& windowPicture, render::ImageList& overlayImages)
    : state_(state),
      platform_(platform),
      faults_(faults),
      windowPicture_(windowPicture),
      overlayImages_(overlayImages) {}

void Scene::CreateSurfaces() {
  state_.bmpBackground = NewSurface(windowPicture_.Width(), windowPicture_.Height(), PixelFormat::pf16bit);
  state_.bmpSprite = NewSurface(windowPicture_.Width(), windowPicture_.Height(), PixelFormat::pf16bit);
  state_.bmpScreen = NewSurface(windowPicture_.Width(), windowPicture_.Height(), PixelFormat::pf16bit);
  state_.bmpText = NewSurface(576, 96, PixelFormat::pfDevice);
  SetStartFont(*state_.bmpText);
  state_.bmpText->SetPixelFormat(PixelFormat::pf24bit);
  state_.bmpDither = FromResource("DIZA");
  state_.bmpTextBack = FromResource("TEXT_BG");
  state_.bmpTextBack->SetPixelFormat(PixelFormat::pf24bit);
  state_.bmpGlyph = NewSurface(32, 32, PixelFormat::pfDevice);
  SetStartFont(*state_.bmpGlyph);
  state_.bmpHeart = FromResource("HEART");
  state_.bmpMenu = NewSurface(276, 36, PixelFormat::pfDevice);
  SetStartFont(*state_.bmpMenu);
  state_.bmpMenuBack = FromResource("SELECTBG");
  state_.decodeStream.clear();
}

void Scene::ReleaseSurfaces() {
  state_.bmpBackground = nullptr;
  state_.bmpSprite = nullptr;
  state_.bmpScreen = nullptr;
  state_.bmpTextBack = nullptr;
  state_.bmpText = nullptr;
  state_.bmpGlyph = nullptr;
  state_.bmpHeart = nullptr;
  state_.bmpMenu = nullptr;
  state_.bmpMenuBack = nullptr;
  state_.bmpDither = nullptr;
  overlayImages_.Clear();
  state_.decodeStream.clear();
}

// A missing picture is not shown; the script goes on.
bool Scene::PictureOpens(std::string_view path) {
  const script::DataFaults::Lookup found = faults_.LookUp(path);
  if (found == script::DataFaults::Lookup::Missing)
    faults_.Report("no picture " + base::Printable(base::DisplayPath(path)) + "; it is not shown");
  return found == script::DataFaults::Lookup::Opens;
}

// A new background drops the overlay, unless a grb before it asked to keep
// the overlay it loaded.
void Scene::TakeOverlayFlags() {
  state_.overlayVisible = 0;
  if (state_.overlayPending) {
    state_.overlayPending = 0;
    state_.overlayVisible = 1;
  }
}

bool Scene::ShowBackground(std::string_view path) {
  if (!PictureOpens(path)) return false;
  LoadPrsFile(path, 0);
  TakeOverlayFlags();
  return true;
}

bool Scene::ShowOverlay(std::string_view path) {
  if (!PictureOpens(path)) return false;
  overlayImages_.Clear();
  LoadPrsFile(path, 1);
  // The overlay's top-left pixel gives its transparent colour.
  const render::TColor mask = state_.bmpSprite->Pixel(0, 0);
  overlayImages_.SetSize(state_.bmpSprite->Width(), state_.bmpSprite->Height());
  overlayImages_.AddMasked(*state_.bmpSprite, mask);
  state_.overlayVisible = 1;
  return !state_.overlayPending;
}

void Scene::ShowPlainColor(render::TColor color) {
  state_.bmpBackground =
      std::make_unique<Surface>(windowPicture_.Width(), windowPicture_.Height(), PixelFormat::pfDevice);
  state_.bmpBackground->FillRect({0, 0, windowPicture_.Width(), windowPicture_.Height()},
                                 render::SolidBrush(color));
  TakeOverlayFlags();
}

void Scene::LoadPrsFile(std::string_view path, int target) {
  SurfacePtr& surface = target == 0 ? state_.bmpBackground : state_.bmpSprite;
  // Sized for a 640x480 picture of 24 bits, so ordinary pictures decode
  // without growing the stream.
  state_.decodeStream.reserve(0x100000);
  const auto file = ReadPrsFile(platform_.Files(), path);
  if (!file) return;
  EmptiedAfterLoad emptied{state_.decodeStream};
  formats::Decode(*file, state_.decodeStream);
  if (replacer_)
    if (const std::optional<std::vector<uint8_t>> replaced = replacer_(path, state_.decodeStream))
      state_.decodeStream.assign(replaced->begin(), replaced->end());
  // A decoded stream that is no valid bitmap raises the platform's
  // invalid-bitmap error, which leaves the picture load for the top-level
  // handler; its line on standard error names the file.
  try {
    surface->LoadFromStream(state_.decodeStream);
  } catch (const base::PlatformError& error) {
    throw base::PlatformError(error.what(), base::DisplayPath(path) + ": " + error.Detail());
  }
}

void Scene::ComposeScreen() {
  state_.bmpScreen->Draw(0, 0, *state_.bmpBackground);
  if (state_.overlayVisible) overlayImages_.Draw(*state_.bmpScreen, 0, 0, 0);
}

void Scene::SetOverlayVisible(bool visible) { state_.overlayVisible = visible ? 1 : 0; }

void Scene::SetOverlayPending(bool pending) { state_.overlayPending = pending ? 1 : 0; }

bool Scene::TakeRepaint() {
  const bool pending = state_.repaintPending != 0;
  state_.repaintPending = 0;
  return pending;
}

}  // namespace engine::scene
