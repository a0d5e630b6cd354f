// Picture loading: backgrounds ("A"), overlays ("B") and plain colours ("S"),
// each brought on screen by the transition its name asks for.
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "base/code_page.h"
#include "base/error.h"
#include "engine/context.h"
#include "engine/picture_name.h"
#include "engine/script/calc.h"
#include "formats/prs_codec.h"

namespace engine {

namespace {

// The digits come from a working copy of the name with ".BMP" appended, so
// a name shorter than four characters takes the extension's characters as
// digits ("S" alone reads ".", "B", "M"); kept so, as stored scripts show
// their colours that way.
render::TColor PlainColor(std::string_view name) {
  std::array<uint8_t, engine::kPictureNameLimit + 4> copy{};
  auto end = std::copy(name.begin(), name.end(), copy.begin());
  const std::string_view extension = ".BMP";
  std::copy(extension.begin(), extension.end(), end);
  const int blue = engine::script::HexDigit(copy[1]), green = engine::script::HexDigit(copy[2]),
            red = engine::script::HexDigit(copy[3]);
  return static_cast<render::TColor>((blue << 20) + (green << 12) + (red << 4));
}

void MarkSeen(std::array<uint8_t, 256>& marks, int32_t number) {
  if (number >= 0 && number < static_cast<int32_t>(marks.size())) marks[static_cast<size_t>(number)] = 1;
}

// A new background drops the overlay, unless a grb before it asked to keep
// the overlay it loaded.
void TakeOverlayFlags(engine::scene::PictureState& pictures) {
  pictures.overlayVisible = 0;
  if (pictures.overlayPending) {
    pictures.overlayPending = 0;
    pictures.overlayVisible = 1;
  }
}

// A missing picture is not shown; the script goes on.
bool PictureOpens(Context e, std::string_view path) {
  const script::DataFaults::Lookup found = e.engine.Faults().LookUp(path);
  if (found == script::DataFaults::Lookup::Missing)
    e.engine.Faults().Report("no picture " + base::Printable(base::DisplayPath(path)) + "; it is not shown");
  return found == script::DataFaults::Lookup::Opens;
}

void ShowBackground(Context e, std::string_view name, int32_t number, int32_t transition) {
  MarkSeen(e.records.seenA, number);  // even when the file is missing
  const std::string path = engine::PictureFile(name);
  if (!PictureOpens(e, path)) return;
  e.engine.LoadPrsFile(path, 0);
  TakeOverlayFlags(e.pictures);
  e.engine.PlayTransition(transition);
}

void ShowOverlay(Context e, std::string_view name, int32_t number, int32_t transition) {
  MarkSeen(e.records.seenB, number);
  const std::string path = engine::PictureFile(name);
  if (!PictureOpens(e, path)) return;
  e.engine.overlayImages.Clear();
  e.engine.LoadPrsFile(path, 1);
  // The overlay's top-left pixel gives its transparent colour.
  const render::TColor mask = e.pictures.bmpSprite->Pixel(0, 0);
  e.engine.overlayImages.SetSize(e.pictures.bmpSprite->Width(), e.pictures.bmpSprite->Height());
  e.engine.overlayImages.AddMasked(*e.pictures.bmpSprite, mask);
  e.pictures.overlayVisible = 1;
  // After grb the overlay waits for the next background, which shows both.
  if (!e.pictures.overlayPending) e.engine.PlayTransition(transition);
}

void ShowPlainColor(Context e, std::string_view name, int32_t transition) {
  e.pictures.bmpBackground = std::make_unique<render::Surface>(
      e.engine.windowPicture.Width(), e.engine.windowPicture.Height(), render::PixelFormat::pfDevice);
  e.pictures.bmpBackground->FillRect({0, 0, e.engine.windowPicture.Width(), e.engine.windowPicture.Height()},
                                     render::SolidBrush(PlainColor(name)));
  TakeOverlayFlags(e.pictures);
  e.engine.PlayTransition(transition);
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

void Engine::LoadPicture(std::string_view text) {
  const engine::PictureName picture = engine::SplitPictureName(text);
  const std::string_view name = picture.name;
  const int32_t number = engine::PictureNumber(name);
  switch (name.empty() ? '\0' : name[0]) {
    case 'A':
    case 'a':
      ShowBackground(*this, name, number, picture.transition);
      break;
    case 'B':
    case 'b':
      ShowOverlay(*this, name, number, picture.transition);
      break;
    case 'S':
    case 's':
      ShowPlainColor(*this, name, picture.transition);
      break;
    default:
      break;
  }
  UpdateWindow();
}

void Engine::LoadPrsFile(std::string_view path, int target) {
  engine::scene::SurfacePtr* surface = target == 0   ? &pictures.bmpBackground
                                       : target == 1 ? &pictures.bmpSprite
                                                     : nullptr;
  if (!surface) return;
  // Sized for a 640x480 picture of 24 bits, so ordinary pictures decode
  // without growing the stream.
  pictures.decodeStream.reserve(0x100000);
  const auto file = ReadPrsFile(Platform().Files(), path);
  if (!file) return;
  EmptiedAfterLoad emptied{pictures.decodeStream};
  formats::Decode(*file, pictures.decodeStream);
  // A decoded stream that is no valid bitmap raises the platform's
  // invalid-bitmap error, which leaves the picture load for the top-level
  // handler; its line on standard error names the file.
  try {
    (*surface)->LoadFromStream(pictures.decodeStream);
  } catch (const base::PlatformError& error) {
    throw base::PlatformError(error.what(), base::DisplayPath(path) + ": " + error.Detail());
  }
}

}  // namespace engine
