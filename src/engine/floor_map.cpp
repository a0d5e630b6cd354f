// The floor map: a button for each of the ten floors and the basement, the
// lift and the rest room, and the places of the current floor (V60). A
// floor button moves the player there and leaves the floors moved in V61.
#include <algorithm>
#include <array>

#include "base/code_page.h"
#include "engine/engine.h"
#include "render/text_render.h"

namespace engine {

using engine::menus::MenuMode;

namespace {

struct MapButton {
  const char* text;  // UTF-8
  int x, y, fontHeight;
};

// In the order they are drawn.
constexpr std::array<MapButton, 13> kFixedButtons{{
    {"　 ５Ｆ", 50, 40, 24},
    {"　 ４Ｆ", 50, 120, 24},
    {"　 ３Ｆ", 50, 200, 24},
    {"　 ２Ｆ", 50, 280, 24},
    {"　 １Ｆ", 50, 360, 24},
    {"　１０Ｆ", 170, 40, 24},
    {"　 ９Ｆ", 170, 120, 24},
    {"　 ８Ｆ", 170, 200, 24},
    {"　 ７Ｆ", 170, 280, 24},
    {"　 ６Ｆ", 170, 360, 24},
    {" 休憩室", 290, 200, 24},
    {"エレベーター", 290, 280, 16},
    {"　Ｂ１Ｆ", 290, 360, 24},
}};

// The places of the four floors that have them, each in the place of button
// 13 or 14 of the right-hand column.
struct Place {
  int32_t floor;
  int button;
  MapButton look;
  const char* script;
};
constexpr std::array<Place, 6> kPlaces{{
    {0, 13, {" 発電室", 290, 120, 24}, "DEN"},
    {1, 14, {" レストラン", 290, 40, 16}, "RST"},
    {1, 13, {" ロビー", 290, 120, 24}, "ROB"},
    {2, 14, {"　ジム", 290, 40, 24}, "GYM"},
    {2, 13, {" プール", 290, 120, 24}, "POO"},
    {10, 13, {"　バー", 290, 120, 24}, "BAR"},
}};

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
  for (const MapButton& b : kFixedButtons) DrawMapButton(base::Utf8ToSjis(b.text), b.x, b.y, b.fontHeight);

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
    if (place.floor == floor)
      DrawMapButton(base::Utf8ToSjis(place.look.text), place.look.x, place.look.y, place.look.fontHeight);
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
  LoadScript("IVE");
  if (button < kBasementButton) {
    banks.vVars[61] = Wrapped(int64_t{button} + 1 - floor);
    banks.vVars[60] = button + 1;
    LoadScript("KAI");
  } else if (button == kBasementButton) {
    banks.vVars[61] = Wrapped(-int64_t{floor});
    banks.vVars[60] = 0;
    LoadScript("KAI");
  } else if (button == kLiftButton) {
    LoadScript("ERE");
  } else if (button == kRestRoomButton) {
    LoadScript("KYU");
  } else if (const Place* place = PlaceOf(floor, button)) {
    LoadScript(place->script);
  }
}

}  // namespace engine
