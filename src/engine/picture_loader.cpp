// Picture loading: backgrounds ("A"), overlays ("B") and plain colours ("S"),
// each brought on screen by the transition its name asks for.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/engine.h"
#include "engine/picture_name.h"
#include "engine/script/calc.h"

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

}  // namespace

void Engine::LoadPicture(std::string_view text) {
  const engine::PictureName picture = engine::SplitPictureName(text);
  const std::string_view name = picture.name;
  const int32_t number = engine::PictureNumber(name);
  // A picture is marked seen even when its file is missing.
  switch (name.empty() ? '\0' : name[0]) {
    case 'A':
    case 'a':
      menus_.MarkSeenBackground(number);
      if (scene_.ShowBackground(engine::PictureFile(name))) PlayTransition(picture.transition);
      break;
    case 'B':
    case 'b':
      menus_.MarkSeenOverlay(number);
      if (scene_.ShowOverlay(engine::PictureFile(name))) PlayTransition(picture.transition);
      break;
    case 'S':
    case 's':
      scene_.ShowPlainColor(PlainColor(name));
      PlayTransition(picture.transition);
      break;
    default:
      break;
  }
  UpdateWindow();
}

}  // namespace engine
