// The places of the floor map that the story itself does not visit: the gym
// and the pool on the second floor, the power room in the basement, the bar
// on the tenth floor. And the building's other corners at other hours, for
// the second gallery.
#include <array>
#include <cmath>

#include "album.h"
#include "pictures.h"
#include "words.h"

namespace demoart {

namespace {

using render::RGB;

constexpr const char* kGothic = "ＭＳ ゴシック";

// A room seen from its door: the back wall, the floor and a ceiling lamp.
Surface Room(TColor wallTop, TColor wallBottom, TColor floor, int horizon) {
  Surface s = NewPicture(0);
  VerticalGradient(s, {0, 0, kWidth, horizon}, {{0, wallTop}, {1, wallBottom}});
  VerticalGradient(s, {0, horizon, kWidth, kHeight}, {{0, floor}, {1, Scale(floor, 0.6)}});
  FillRect(s, {0, horizon - 6, kWidth, horizon}, Scale(wallBottom, 0.7));
  Glow(s, 320, 0, 240, RGB(240, 246, 255), 0.35);
  return s;
}

}  // namespace

Surface DrawGym() {
  Surface s = Room(RGB(190, 196, 204), RGB(150, 156, 166), RGB(176, 130, 84), 300);
  for (int i = 0; i < 3; ++i) {  // treadmills in a row
    const int x = 70 + i * 190;
    FillRect(s, {x, 330, x + 130, 352}, RGB(40, 42, 48));
    FillRect(s, {x + 100, 250, x + 110, 332}, RGB(70, 72, 80));
    FillRect(s, {x + 86, 244, x + 124, 262}, RGB(30, 30, 36));
    FillRect(s, {x + 92, 248, x + 118, 256}, RGB(90, 220, 120));
  }
  FillRect(s, {40, 80, 600, 200}, RGB(120, 150, 180));  // the mirror wall
  BlendRect(s, {40, 80, 600, 200}, RGB(230, 240, 255), 0.3);
  Line(s, {60, 380}, {260, 380}, 6, RGB(60, 60, 66));  // a barbell on the floor
  Disc(s, 60, 380, 22, RGB(30, 30, 34));
  Disc(s, 260, 380, 22, RGB(30, 30, 34));
  return s;
}

Surface DrawPool() {
  Surface s = Room(RGB(200, 226, 236), RGB(160, 196, 210), RGB(210, 214, 220), 220);
  VerticalGradient(s, {40, 260, 600, 440}, {{0, RGB(80, 170, 210)}, {1, RGB(30, 110, 170)}});
  for (int lane = 1; lane < 4; ++lane)
    Line(s, {40.0 + lane * 140, 262}, {40.0 + lane * 140, 438}, 3, RGB(230, 80, 70), 0.8);
  for (int i = 0; i < 14; ++i)  // the light on the water
    Ellipse(s, 80 + i * 38, 300 + (i % 3) * 40, 18, 3, RGB(220, 246, 255), 0.5);
  Line(s, {560, 200}, {560, 272}, 4, RGB(200, 200, 210));  // the ladder
  Line(s, {580, 200}, {580, 272}, 4, RGB(200, 200, 210));
  return s;
}

Surface DrawPowerRoom() {
  Surface s = Room(RGB(70, 78, 70), RGB(50, 56, 52), RGB(66, 66, 62), 330);
  for (int i = 0; i < 4; ++i) {  // switchboards with their lamps
    const int x = 40 + i * 150;
    VerticalGradient(s, {x, 90, x + 120, 330}, {{0, RGB(140, 150, 140)}, {1, RGB(100, 108, 100)}});
    for (int lamp = 0; lamp < 4; ++lamp)
      Disc(s, x + 20 + lamp * 26, 120, 6, lamp == i ? RGB(240, 80, 60) : RGB(90, 220, 110));
    FillRect(s, {x + 20, 160, x + 100, 220}, RGB(30, 34, 30));
    Line(s, {x + 60.0, 210}, {x + 60.0 + 30 * std::cos(i), 210 - 30 * std::sin(1.0 + i)}, 2,
         RGB(240, 240, 230));
  }
  Line(s, {0, 60}, {640, 60}, 10, RGB(120, 100, 60));  // the cable tray
  Glow(s, 100, 120, 60, RGB(240, 80, 60), 0.3);
  return s;
}

Surface DrawBar() {
  Surface s = Room(RGB(60, 36, 30), RGB(40, 24, 22), RGB(50, 30, 24), 280);
  for (int shelf = 0; shelf < 3; ++shelf) {  // the bottles behind the counter
    FillRect(s, {60, 80 + shelf * 60, 580, 86 + shelf * 60}, RGB(110, 76, 50));
    for (int i = 0; i < 16; ++i) {
      const TColor glass = i % 3 == 0 ? RGB(120, 160, 90) : i % 3 == 1 ? RGB(170, 110, 60) : RGB(200, 200, 210);
      FillRect(s, {70 + i * 32, 44 + shelf * 60, 86 + i * 32, 80 + shelf * 60}, glass);
    }
  }
  VerticalGradient(s, {0, 300, kWidth, 360}, {{0, RGB(130, 82, 48)}, {1, RGB(80, 50, 30)}});
  for (int i = 0; i < 5; ++i) Disc(s, 80 + i * 120, 390, 26, RGB(140, 40, 40));  // the stools
  Glow(s, 320, 60, 200, RGB(255, 190, 110), 0.3);
  Text(s, 250, 250, Say("BAR 月見"), kGothic, 24, RGB(255, 200, 120));
  return s;
}

Surface DrawLandscape(int number) {
  using Draw = Surface (*)();
  constexpr Draw kPlaces[] = {DrawDusk,  DrawLobby,     DrawCorridor, DrawRoom, DrawRooftop, DrawMorning,
                              DrawStairwell, DrawGym, DrawPool, DrawPowerRoom, DrawBar};
  // The hour each picture is taken at, as a tint over the place.
  constexpr std::array<TColor, 4> kHours = {RGB(255, 170, 90), RGB(30, 40, 110), RGB(250, 230, 190),
                                            RGB(120, 140, 160)};
  Surface s = kPlaces[number % std::size(kPlaces)]();
  BlendRect(s, {0, 0, kWidth, kHeight}, kHours[number / std::size(kPlaces) % kHours.size()], 0.25);
  return s;
}

}  // namespace demoart
