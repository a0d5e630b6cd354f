// The floor map: a button for each of the ten floors and the basement, the
// lift and the rest room, and the places of the current floor (V60). A
// floor button moves the player there and leaves the floors moved in V61.
#include <algorithm>
#include <array>

#include "base/code_page.h"
#include "engine/engine.h"
#include "engine/screens/map_tables.h"
#include "render/text_render.h"

namespace engine {

using engine::menus::MenuMode;

namespace {

using T = formats::EngineText;
using engine::screens::MapButton;

// In the order they are drawn.
constexpr std::array<MapButton, 13> kFixedButtons{{
    {T::kFloor5, 50, 40},
    {T::kFloor4, 50, 120},
    {T::kFloor3, 50, 200},
    {T::kFloor2, 50, 280},
    {T::kFloor1, 50, 360},
    {T::kFloor10, 170, 40},
    {T::kFloor9, 170, 120},
    {T::kFloor8, 170, 200},
    {T::kFloor7, 170, 280},
    {T::kFloor6, 170, 360},
    {T::kRestRoom, 290, 200},
    {T::kElevator, 290, 280},
    {T::kBasement, 290, 360},
}};

using engine::screens::kPlaces;
using engine::screens::Place;

constexpr int kBasementButton = 10, kLiftButton = 11, kRestRoomButton = 12, kUpperPlaceButton = 14;
constexpr int kMapLeft = 50, kMapTop = 40, kColumnPitch = 120, kRowPitch = 80;
constexpr int kButtonWidth = 100, kButtonHeight = 60, kRows = 5, kColumns = 3;
constexpr int kMarkerSize = 8;

const Place* PlaceOf(int32_t floor, int button) {
  auto at = std::find_if(kPlaces.begin(), kPlaces.end(),
                         [&](const Place& p) { return p.floor == floor && p.button == button; });
  return at == kPlaces.end() ? nullptr : &*at;
}

// Variables wrap like the calc language's arithmetic.
int32_t Wrapped(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value)); }

}  // namespace

void Engine::DrawFloorMap() {
  const int32_t floor = banks.vVars[60];
  const auto drawButton = [this](const MapButton& b) {
    DrawMapButton(translations.words.Sjis(b.text), b.x, b.y, formats::TextOf(b.text).font.height);
  };
  for (const MapButton& b : kFixedButtons) drawButton(b);

  // The marker on the top-left corner of the current floor's button.
  // A floor outside the building puts it off the map, where nothing shows.
  int64_t mx = 290, my = 360;
  if (floor != 0) {
    mx = kMapLeft + (int64_t{floor} - 1) / kRows * kColumnPitch;
    my = 360 - (int64_t{floor} - 1) % kRows * kRowPitch;
  }
  const auto onScreen = [](int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, -kMarkerSize, 640)); };
  const int left = onScreen(mx), top = onScreen(my);
  pictures.bmpWorkC->penColor = render::clBlack;
  pictures.bmpWorkC->Rectangle({left, top, left + kMarkerSize, top + kMarkerSize},
                               render::SolidBrush(render::RGB(255, 0, 0)));

  for (const Place& place : kPlaces)
    if (place.floor == floor) drawButton(place.look);
}

void Engine::AreaMapClick(int x, int y) {
  if (x < kMapLeft || x > kMapLeft + (kColumns - 1) * kColumnPitch + kButtonWidth) return;
  if (y < kMapTop || y > kMapTop + (kRows - 1) * kRowPitch + kButtonHeight) return;
  if ((y - kMapTop) % kRowPitch > kButtonHeight || (x - kMapLeft) % kColumnPitch > kButtonWidth) return;
  const int column = (x - kMapLeft) / kColumnPitch, row = (y - kMapTop) / kRowPitch;
  const int button = kRows * column + kRows - 1 - row;
  const int32_t floor = banks.vVars[60];
  if (button == kUpperPlaceButton && !PlaceOf(floor, button)) return;  // nothing is drawn there

  ReleaseMapSurfaces();
  menus_.Close();
  ResetPresentation();
  // WORKAROUND: "IVE" is loaded first and replaced by the button's script;
  // it runs when the button names none or its script is missing.
  LoadScript(engine::screens::kCollectScript);
  if (button < kBasementButton) {
    banks.vVars[61] = Wrapped(int64_t{button} + 1 - floor);
    banks.vVars[60] = button + 1;
    LoadScript(engine::screens::kFloorScript);
  } else if (button == kBasementButton) {
    banks.vVars[61] = Wrapped(-int64_t{floor});
    banks.vVars[60] = 0;
    LoadScript(engine::screens::kFloorScript);
  } else if (button == kLiftButton) {
    LoadScript(engine::screens::kLiftScript);
  } else if (button == kRestRoomButton) {
    LoadScript(engine::screens::kRestRoomScript);
  } else if (const Place* place = PlaceOf(floor, button)) {
    LoadScript(place->script);
  }
}

}  // namespace engine
