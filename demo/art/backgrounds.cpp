// The backgrounds, each drawn back to front.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "building.h"
#include "pictures.h"
#include "words.h"

namespace demoart {

namespace {

using render::RGB;

// Full-width letters are part of these Japanese face names, so retyping them in half-width would
// ask for a different font name.
constexpr const char* kMincho = "ＭＳ 明朝";
constexpr const char* kGothic = "ＭＳ ゴシック";

// Stars scattered over r, brighter ones rarer.
void Stars(Surface& s, Rect r, int count, uint32_t seed) {
  // The seed fixes the whole run of draws, so the same arguments give the same sky; an extra draw
  // inside the loop shifts all the stars after it.
  Random random(seed);
  for (int i = 0; i < count; ++i) {
    const int x = r.left + random.Below(r.Width()), y = r.top + random.Below(r.Height());
    // Multiplying two draws pulls the result towards zero, which is what makes bright stars rare.
    // Passing the 0.8 test needs a product above 0.45 / 0.65, about 0.69, and roughly one star in
    // twenty gets there.
    const double brightness = 0.35 + 0.65 * random.Unit() * random.Unit();
    const TColor star = Mix(RGB(200, 210, 255), RGB(255, 250, 235), random.Unit());
    Blend(s, x, y, star, brightness);
    if (brightness > 0.8) {  // the bright ones get a small cross
      for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) Blend(s, x + dx, y + dy, star, 0.35);
    }
  }
}

// Low buildings along the horizon: dark blocks with a few small lit windows.
void Skyline(Surface& s, int baseline, int minHeight, int maxHeight, TColor block, TColor lamp,
             double litShare, uint32_t seed) {
  Random random(seed);
  for (int x = -10; x < kWidth;) {
    const int width = 30 + random.Below(50);
    // maxHeight has to exceed minHeight, since their difference is the range of the draw. On the
    // title picture, baseline 420 with heights 30 and 130 puts the roofs between y 390 and about
    // 290.
    const int top = baseline - minHeight - random.Below(maxHeight - minHeight);
    FillRect(s, {x, top, x + width, baseline}, block);
    // One number is drawn for each window slot, lit or not, so litShare changes which windows
    // shine but leaves the blocks where they are. A share of 0, as DrawMorning passes, gives dark
    // blocks.
    for (int wy = top + 6; wy + 3 < baseline; wy += 9)
      for (int wx = x + 5; wx + 4 < x + width; wx += 8)
        if (random.Unit() < litShare) FillRect(s, {wx, wy, wx + 3, wy + 3}, lamp);
    x += width + random.Below(6);
  }
}

// Builds a cloud from five flat ellipses set width / 6 apart, the second and fourth raised by
// width / 14. Each reaches width / 4 to either side, so neighbours overlap and the translucent
// colour builds up in the middle. A width of 260 spans about 303 pixels in all.
void SoftCloud(Surface& s, double cx, double cy, double width, TColor color, double alpha) {
  for (int i = 0; i < 5; ++i) {
    const double dx = (i - 2) * width / 6;
    Ellipse(s, cx + dx, cy - (i % 2) * width / 14, width / 4, width / 10, color, alpha);
  }
}

void Moon(Surface& s, double cx, double cy, double r) {
  Glow(s, cx, cy, r * 3.5, RGB(200, 200, 255), 0.35);
  Disc(s, cx, cy, r, RGB(250, 244, 220));
  Ellipse(s, cx - r * 0.3, cy - r * 0.2, r * 0.22, r * 0.18, RGB(226, 220, 196));
  Ellipse(s, cx + r * 0.35, cy + r * 0.3, r * 0.16, r * 0.13, RGB(230, 224, 200));
}

// The moon of radius r with the part that a disc of radius r moved by
// (dx, dy) would cover left out.
void Crescent(Surface& s, double cx, double cy, double r, double dx, double dy) {
  for (int y = int(cy - r) - 1; y <= int(cy + r) + 1; ++y)
    for (int x = int(cx - r) - 1; x <= int(cx + r) + 1; ++x) {
      // How much of the pixel the moon covers, measured from the pixel's centre: 1 up to half a
      // pixel inside the rim, 0.5 on it, 0 from half a pixel outside. For r 28 the fade runs from
      // distance 27.5 to 28.5.
      const double lit = std::clamp(r - std::hypot(x + 0.5 - cx, y + 0.5 - cy) + 0.5, 0.0, 1.0);
      const double shade = std::clamp(r - std::hypot(x + 0.5 - cx - dx, y + 0.5 - cy - dy) + 0.5, 0.0, 1.0);
      // The weight drops to 0 where the shifted disc covers the pixel fully. No dark disc is
      // painted, so a glow drawn earlier still shows through the missing part.
      Blend(s, x, y, RGB(250, 244, 220), lit * (1 - shade));
    }
}

// A wall clock: rim, face and two hands at the given hour and minute.
void Clock(Surface& s, double cx, double cy, double r, double hour, double minute) {
  Disc(s, cx, cy, r + 3, RGB(120, 84, 40));
  Disc(s, cx, cy, r, RGB(236, 226, 196));
  for (int i = 0; i < 12; ++i) {
    // Angles count clockwise from twelve o'clock, so x adds the sine and y subtracts the cosine,
    // as y grows downwards.
    const double a = i * M_PI / 6;
    Disc(s, cx + std::sin(a) * r * 0.8, cy - std::cos(a) * r * 0.8, r > 20 ? 1.6 : 0.9, RGB(60, 50, 40));
  }
  // The hour hand moves on with the minutes: 3:40 gives 3.67 * 30 = 110 degrees, while the minute
  // hand stands at 40 * 6 = 240.
  const double ha = (hour + minute / 60) * M_PI / 6, ma = minute * M_PI / 30;
  Line(s, {cx, cy}, {cx + std::sin(ha) * r * 0.5, cy - std::cos(ha) * r * 0.5}, r > 20 ? 3 : 2,
       RGB(40, 30, 25));
  Line(s, {cx, cy}, {cx + std::sin(ma) * r * 0.75, cy - std::cos(ma) * r * 0.75}, r > 20 ? 2 : 1.2,
       RGB(40, 30, 25));
}

}  // namespace

Surface DrawTitle() {
  Surface s = NewPicture(0);
  VerticalGradient(s, {0, 0, kWidth, 420},
                   {{0, RGB(8, 10, 34)}, {0.6, RGB(30, 28, 82)}, {1, RGB(74, 52, 112)}});
  Stars(s, {0, 0, kWidth, 320}, 260, 7);
  Moon(s, 120, 96, 40);
  Skyline(s, 420, 30, 130, RGB(24, 22, 50), RGB(230, 190, 120), 0.06, 11);
  BuildingShape shape{.left = 400, .top = 96, .width = 168, .floorHeight = 32, .columns = 4, .sideWidth = 34};
  BuildingLook look{.wallTop = RGB(58, 56, 92),
                    .wallBottom = RGB(40, 38, 70),
                    .side = RGB(30, 28, 56),
                    .ledge = RGB(72, 70, 108),
                    .glassTop = RGB(34, 40, 80),
                    .glassBottom = RGB(20, 24, 52),
                    .lamp = RGB(255, 206, 110),
                    .litShare = 0.08,
                    .seed = 3,
                    .tenthFloorLit = true};
  DrawBuilding(s, shape, look);
  VerticalGradient(s, {0, 416, kWidth, kHeight}, {{0, RGB(30, 26, 48)}, {1, RGB(14, 12, 24)}});
  Glow(s, 250, 470, 120, RGB(255, 200, 120), 0.25);  // a street lamp below the frame
  // The title, with a soft dark shadow; in English on two lines, above the
  // same rule.
  const auto title = [&s](int x, int y, std::string_view words, int height) {
    Text(s, x + 3, y + 3, words, kMincho, height, RGB(10, 8, 24));
    Text(s, x, y, words, kMincho, height, RGB(252, 240, 206));
  };
  if (InEnglish()) {
    title(48, 150, "The Light on", 44);
    title(48, 198, "the Tenth Floor", 44);
  } else {
    title(48, 170, "十階の灯り", 64);
  }
  Line(s, {50, 252}, {340, 252}, 1.5, RGB(230, 200, 140), 0.8);
  Text(s, 52, 262, Say("Quenlow デモ・ストーリー"), kGothic, 20, RGB(210, 200, 230));
  return s;
}

Surface DrawDusk() {
  Surface s = NewPicture(0);
  VerticalGradient(
      s, {0, 0, kWidth, 400},
      {{0, RGB(62, 58, 132)}, {0.45, RGB(196, 110, 128)}, {0.8, RGB(250, 168, 92)}, {1, RGB(255, 212, 146)}});
  Glow(s, 110, 380, 230, RGB(255, 214, 150), 0.6);
  Disc(s, 110, 380, 44, RGB(255, 232, 176));
  SoftCloud(s, 480, 80, 260, RGB(246, 160, 150), 0.45);
  SoftCloud(s, 150, 140, 200, RGB(250, 180, 150), 0.4);
  Skyline(s, 400, 40, 110, RGB(92, 58, 88), RGB(255, 210, 140), 0.05, 5);
  BuildingShape shape{.left = 240,
                      .top = 44,
                      .width = 220,
                      .floorHeight = 35,
                      .columns = 5,
                      .sideWidth = 44,
                      .sideOnLeft = false};
  BuildingLook look{.wallTop = RGB(214, 160, 128),
                    .wallBottom = RGB(160, 108, 96),
                    .side = RGB(116, 76, 84),
                    .ledge = RGB(236, 196, 160),
                    .glassTop = RGB(160, 120, 170),
                    .glassBottom = RGB(92, 72, 120),
                    .lamp = RGB(255, 214, 130),
                    .litShare = 0.22,
                    .seed = 21};
  DrawBuilding(s, shape, look);
  // The name plate beside the fifth floor, written downwards.
  FillRect(s, {212, 150, 236, 262}, RGB(236, 226, 200));
  FillRect(s, {212, 150, 236, 152}, RGB(120, 84, 60));
  if (InEnglish())
    VerticalText(s, 217, 155, Say("月見ビル"), kMincho, 14, 15, RGB(70, 40, 30));
  else
    VerticalText(s, 214, 158, "月見ビル", kMincho, 20, 25, RGB(70, 40, 30));
  VerticalGradient(s, {0, 400, kWidth, kHeight}, {{0, RGB(120, 96, 110)}, {1, RGB(70, 56, 70)}});
  FillRect(s, {0, 404, kWidth, 408}, RGB(170, 140, 140));
  return s;
}

Surface DrawLobby() {
  Surface s = NewPicture(0);
  VerticalGradient(s, {0, 0, kWidth, 330}, {{0, RGB(206, 200, 178)}, {1, RGB(176, 168, 150)}});
  Glow(s, 320, 0, 260, RGB(240, 250, 255), 0.5);  // the ceiling light
  FillRect(s, {0, 322, kWidth, 330}, RGB(110, 96, 82));
  // Floor tiles in perspective: rows get taller towards the viewer.
  double y = 330, height = 10;
  // With heights of 10, 13.5, 18.2 and so on, seven rows fill the floor; the last starts near y
  // 474 and runs past the bottom edge.
  for (int row = 0; y < kHeight; ++row) {
    for (int col = -12; col < 13; ++col) {
      // The tile sides follow lines that meet at (320, 250). At y 330 the spread is 1 and a tile
      // is 40 wide; at y 410 the width would be 80. The lower edge uses the next row's y, so the
      // rows join without gaps.
      const double spread = (y - 250) / 80.0, spreadNext = (y + height - 250) / 80.0;
      // For negative odd sums the remainder is -1, which still counts as true, so the chequered
      // pattern carries on across column 0.
      const TColor tile = (row + col) % 2 ? RGB(164, 156, 148) : RGB(132, 124, 120);
      Polygon(s,
              {{320 + col * 40 * spread, y},
               {320 + (col + 1) * 40 * spread, y},
               {320 + (col + 1) * 40 * spreadNext, y + height},
               {320 + col * 40 * spreadNext, y + height}},
              tile);
    }
    y += height;
    height *= 1.35;
  }
  // The elevator: frame, doors, the floor indicator and the call buttons.
  FillRect(s, {244, 104, 396, 330}, RGB(112, 112, 124));
  VerticalGradient(s, {256, 116, 319, 324}, {{0, RGB(206, 210, 220)}, {1, RGB(148, 152, 164)}});
  VerticalGradient(s, {321, 116, 384, 324}, {{0, RGB(200, 204, 214)}, {1, RGB(142, 146, 158)}});
  FillRect(s, {262, 120, 266, 320}, RGB(232, 236, 242));
  FillRect(s, {327, 120, 331, 320}, RGB(226, 230, 238));
  FillRect(s, {276, 60, 364, 94}, RGB(24, 20, 22));
  Text(s, 300, 64, "10", kGothic, 26, RGB(255, 150, 40));
  Polygon(s, {{286, 84}, {294, 70}, {278, 70}}, RGB(255, 150, 40));
  FillRect(s, {408, 196, 430, 256}, RGB(150, 150, 160));
  Disc(s, 419, 212, 6, RGB(255, 190, 90));
  Glow(s, 419, 212, 16, RGB(255, 190, 90), 0.5);
  Disc(s, 419, 238, 6, RGB(90, 90, 100));
  // Mailboxes on the left wall.
  FillRect(s, {36, 140, 188, 268}, RGB(120, 96, 54));
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 5; ++c) {
      const Rect box{42 + c * 29, 146 + r * 30, 68 + c * 29, 172 + r * 30};
      VerticalGradient(s, box, {{0, RGB(206, 174, 100)}, {1, RGB(170, 136, 72)}});
      FillRect(s, {box.left + 5, box.top + 6, box.right - 5, box.top + 9}, RGB(90, 70, 40));
    }
  // A potted plant on the right.
  Polygon(s, {{520, 330}, {580, 330}, {570, 390}, {530, 390}}, RGB(150, 84, 54));
  for (int i = 0; i < 9; ++i) {
    // The angle runs from -1.4 to 1.4 radians over nine leaves, which fans them out evenly on a
    // circle of radius 40 around (550, 300), the fifth one at the very top.
    const double a = -1.4 + i * 0.35;
    Ellipse(s, 550 + std::sin(a) * 40, 300 - std::cos(a) * 40, 14, 30,
            i % 2 ? RGB(60, 120, 70) : RGB(80, 146, 86));
  }
  return s;
}

Surface DrawStairwell() {
  Surface s = NewPicture(0);
  VerticalGradient(s, {0, 0, kWidth, kHeight}, {{0, RGB(104, 114, 108)}, {1, RGB(64, 72, 70)}});
  Glow(s, 420, 40, 300, RGB(210, 236, 214), 0.35);
  // Flights of steps rising to the upper right.
  for (int i = 0; i < 14; ++i) {
    const double x = 40 + i * 36, y = 470 - i * 26;
    Polygon(s, {{x, y}, {x + 36, y}, {x + 36, y + 26}, {x, y + 26}}, RGB(138, 144, 138));
    FillRect(s, {int(x), int(y), int(x) + 36, int(y) + 4}, RGB(176, 182, 174));
    Polygon(s, {{x, y + 26}, {x + 36, y + 26}, {x + 36, 480}, {x, 480}}, RGB(84, 92, 88));
  }
  Line(s, {30, 400}, {560, 36}, 5, RGB(40, 44, 46));
  for (int i = 0; i < 8; ++i) {
    const double x = 60 + i * 66, y = 380 - i * 45.4;
    Line(s, {x, y}, {x, y + 60}, 3, RGB(40, 44, 46));
  }
  // The emergency exit sign and the floor number painted on the wall.
  FillRect(s, {40, 40, 150, 84}, RGB(0, 150, 84));
  Glow(s, 95, 62, 90, RGB(80, 255, 150), 0.35);
  FillRect(s, {48, 46, 74, 78}, RGB(236, 250, 240));
  Disc(s, 100, 52, 5, RGB(236, 250, 240));
  Line(s, {100, 58}, {94, 70}, 4, RGB(236, 250, 240));
  Line(s, {94, 70}, {104, 78}, 4, RGB(236, 250, 240));
  Line(s, {96, 64}, {112, 60}, 3, RGB(236, 250, 240));
  // The way up, painted on the wall.
  Polygon(s, {{500, 250}, {540, 196}, {580, 250}, {556, 250}, {556, 330}, {524, 330}, {524, 250}},
          RGB(196, 204, 196));
  if (InEnglish())
    VerticalText(s, 600, 206, Say("屋上"), kGothic, 28, 30, RGB(196, 204, 196));
  else
    VerticalText(s, 596, 214, "屋上", kGothic, 36, 40, RGB(196, 204, 196));
  return s;
}

Surface DrawCorridor() {
  Surface s = NewPicture(0);
  const Point vanish{320, 230};
  // Ceiling, floor and side walls run from the picture's corners to the corners of the end wall,
  // 268 to 372 by 178 to 286. Neighbours share their corner points, which keeps the black fill
  // from showing between them.
  Polygon(s, {{0, 0}, {640, 0}, {372, 178}, {268, 178}}, RGB(34, 34, 46));
  Polygon(s, {{0, 480}, {640, 480}, {372, 286}, {268, 286}}, RGB(52, 46, 58));
  Polygon(s, {{0, 0}, {268, 178}, {268, 286}, {0, 480}}, RGB(72, 66, 84));
  Polygon(s, {{640, 0}, {372, 178}, {372, 286}, {640, 480}}, RGB(62, 56, 74));
  FillRect(s, {268, 178, 372, 286}, RGB(44, 40, 54));
  // Doors along both walls, smaller towards the far end.
  for (int i = 0; i < 3; ++i) {
    // Depth along the wall, from 0 at the viewer to 1 at the end wall. The doors start at 0.15,
    // 0.42 and 0.69, and the last ends at 0.81.
    const double t0 = 0.15 + i * 0.27, t1 = t0 + 0.12;
    // Turns a depth, a side and a share of the wall's height into a picture point, with h 0 at the
    // ceiling and 1 at the floor. For t 0.15 on the left, x is 40.2 and the wall runs from y 26.7
    // to 450.9, so h 0.25 gives y 132.75.
    auto wall = [&](double t, double side, double h) {
      const double x = side < 0 ? 268 * t : 640 - 268 * t;
      const double top = 178 * t + (1 - t) * 0;
      const double bottom = 480 - (480 - 286) * t;
      return Point{x, top + (bottom - top) * h};
    };
    for (double side : {-1.0, 1.0}) {
      Polygon(s, {wall(t0, side, 0.25), wall(t1, side, 0.3), wall(t1, side, 1.0), wall(t0, side, 1.0)},
              side < 0 ? RGB(96, 72, 60) : RGB(86, 64, 54));
    }
  }
  // The door of 1001 at the far end, left ajar: warm light through the gap.
  FillRect(s, {296, 196, 344, 286}, RGB(90, 64, 48));
  FillRect(s, {340, 196, 346, 286}, RGB(255, 206, 130));
  Glow(s, 343, 240, 60, RGB(255, 200, 120), 0.55);
  Polygon(s, {{341, 286}, {346, 286}, {384, 480}, {350, 480}}, RGB(255, 196, 120), 0.16);
  Glow(s, 343, 290, 40, RGB(255, 196, 120), 0.35);
  FillRect(s, {306, 184, 334, 194}, RGB(200, 190, 170));
  Text(s, 308, 184, "1001", kGothic, 10, RGB(40, 30, 30));
  // Ceiling lights, all but the farthest switched off.
  for (int i = 0; i < 3; ++i) {
    const double t = 0.2 + i * 0.28;
    const double w = 60 * (1 - t), y = 178 * t;
    const TColor c = i == 2 ? RGB(220, 236, 236) : RGB(70, 72, 84);
    // The lights shrink with depth: the nearest is 96 by 7 pixels, the farthest 29 by 3. Without
    // the added 2 the farthest would be a single row.
    FillRect(s, {int(vanish.x - w), int(y), int(vanish.x + w), int(y + 6 * (1 - t) + 2)}, c);
  }
  Glow(s, 320, 158, 90, RGB(200, 230, 230), 0.25);
  return s;
}

Surface DrawRoom() {
  Surface s = NewPicture(0);
  VerticalGradient(s, {0, 0, kWidth, 360}, {{0, RGB(52, 44, 62)}, {1, RGB(80, 64, 70)}});
  // The window and the night outside.
  const Rect window{150, 50, 490, 250};
  VerticalGradient(s, window, {{0, RGB(12, 16, 44)}, {1, RGB(48, 40, 96)}});
  Stars(s, {window.left, window.top, window.right, window.top + 90}, 50, 17);
  Disc(s, 430, 88, 16, RGB(250, 244, 220));
  Random random(9);
  for (int x = window.left; x < window.right;) {
    const int w = 18 + random.Below(26), top = 150 + random.Below(70);
    FillRect(s, {x, top, x + w, window.bottom}, RGB(22, 22, 44));
    for (int wy = top + 5; wy < window.bottom - 3; wy += 8)
      for (int wx = x + 3; wx < x + w - 3; wx += 6)
        if (random.Unit() < 0.25) FillRect(s, {wx, wy, wx + 2, wy + 3}, RGB(250, 210, 130));
    x += w + 2;
  }
  // The bars lie just outside the window rectangle, and the middle one, from x 318 to 322,
  // straddles its centre at (150 + 490) / 2 = 320. It divides the view and so has to be painted
  // after it.
  FillRect(s, {window.left - 8, window.top - 8, window.right + 8, window.top}, RGB(100, 80, 70));
  FillRect(s, {window.left - 8, window.bottom, window.right + 8, window.bottom + 10}, RGB(110, 88, 74));
  FillRect(s, {window.left - 8, window.top, window.left, window.bottom}, RGB(100, 80, 70));
  FillRect(s, {window.right, window.top, window.right + 8, window.bottom}, RGB(100, 80, 70));
  FillRect(s, {318, window.top, 322, window.bottom}, RGB(100, 80, 70));
  // The watchmaker's clocks on the walls.
  Clock(s, 70, 90, 30, 11, 0);
  Clock(s, 78, 190, 20, 3, 40);
  Clock(s, 570, 84, 24, 7, 15);
  Clock(s, 586, 190, 34, 11, 0);
  // The desk, the lamp, a table clock and the letter.
  Polygon(s, {{70, 300}, {570, 300}, {620, 356}, {20, 356}}, RGB(120, 80, 52));
  VerticalGradient(s, {0, 356, kWidth, kHeight}, {{0, RGB(96, 62, 40)}, {1, RGB(60, 38, 26)}});
  // Painted after the wall and the desk so that it warms both, and before the lamp, whose parts
  // keep their own colours.
  Glow(s, 470, 300, 300, RGB(255, 196, 120), 0.45);
  Line(s, {500, 340}, {530, 250}, 5, RGB(60, 60, 64));
  Line(s, {530, 250}, {478, 214}, 5, RGB(60, 60, 64));
  Polygon(s, {{450, 200}, {500, 206}, {492, 250}, {436, 238}}, RGB(40, 96, 70));
  Ellipse(s, 500, 342, 26, 7, RGB(50, 50, 54));
  Ellipse(s, 464, 244, 24, 8, RGB(255, 236, 180));
  Clock(s, 190, 300, 24, 11, 0);
  FillRect(s, {176, 324, 204, 332}, RGB(120, 84, 40));
  Polygon(s, {{292, 318}, {372, 312}, {378, 346}, {296, 352}}, RGB(250, 248, 238));
  // The lines rise 5 pixels over 64, close to the sheet's own tilt of 6 over 80, so the writing
  // runs along with the paper.
  for (int i = 0; i < 4; ++i) Line(s, {302, 324 + i * 6.5}, {366, 319 + i * 6.5}, 1, RGB(120, 110, 100), 0.7);
  return s;
}

Surface DrawRooftop() {
  Surface s = NewPicture(0);
  VerticalGradient(s, {0, 0, kWidth, 320},
                   {{0, RGB(10, 14, 42)}, {0.7, RGB(40, 38, 92)}, {1, RGB(92, 70, 122)}});
  Stars(s, {0, 0, kWidth, 240}, 300, 31);
  // A crescent: the moon with a disc of night over its side.
  Glow(s, 520, 80, 110, RGB(200, 200, 255), 0.3);
  Crescent(s, 520, 80, 28, 12, -8);
  // The city far below: many lit windows and a few blurred lights.
  Skyline(s, 340, 20, 90, RGB(26, 24, 54), RGB(255, 214, 140), 0.3, 41);
  Random random(43);
  for (int i = 0; i < 30; ++i) {
    const TColor c = i % 3 ? RGB(255, 200, 120) : RGB(140, 200, 255);
    Glow(s, random.Below(kWidth), 300 + random.Below(50), 10 + random.Below(14), c, 0.5);
  }
  // The roof: concrete, the railing and the water tank.
  VerticalGradient(s, {0, 340, kWidth, kHeight}, {{0, RGB(72, 72, 86)}, {1, RGB(44, 44, 54)}});
  // The joints fan out from the middle: x 320 ends at 320 and stays vertical, while x 0 ends at
  // -96 and x 560 at 632.
  for (int x = 0; x < kWidth; x += 80) Line(s, {double(x), 340}, {x * 1.3 - 96, 480}, 1, RGB(56, 56, 68));
  FillRect(s, {0, 286, kWidth, 292}, RGB(34, 34, 44));
  for (int x = 8; x < kWidth; x += 26) FillRect(s, {x, 292, x + 3, 344}, RGB(34, 34, 44));
  FillRect(s, {0, 340, kWidth, 344}, RGB(34, 34, 44));
  FillRect(s, {30, 170, 150, 300}, RGB(52, 54, 66));
  Ellipse(s, 90, 170, 60, 14, RGB(64, 66, 80));
  FillRect(s, {40, 300, 50, 350}, RGB(40, 40, 50));
  FillRect(s, {130, 300, 140, 350}, RGB(40, 40, 50));
  return s;
}

Surface DrawMorning() {
  Surface s = NewPicture(0);
  VerticalGradient(s, {0, 0, kWidth, 390},
                   {{0, RGB(118, 168, 228)}, {0.55, RGB(236, 196, 200)}, {1, RGB(255, 228, 168)}});
  Glow(s, 440, 390, 260, RGB(255, 236, 180), 0.7);
  Disc(s, 440, 392, 40, RGB(255, 246, 210));
  SoftCloud(s, 470, 110, 260, RGB(255, 255, 255), 0.5);
  SoftCloud(s, 560, 200, 180, RGB(255, 240, 240), 0.45);
  for (int i = 0; i < 5; ++i) {  // birds
    const double x = 330 + i * 34 + (i % 2) * 10, y = 120 + (i % 3) * 16;
    Line(s, {x - 7, y - 4}, {x, y}, 1.6, RGB(60, 60, 80));
    Line(s, {x, y}, {x + 7, y - 4}, 1.6, RGB(60, 60, 80));
  }
  Skyline(s, 390, 30, 90, RGB(150, 140, 170), RGB(255, 250, 220), 0.0, 55);
  BuildingShape shape{.left = 70,
                      .top = 46,
                      .width = 200,
                      .floorHeight = 34,
                      .columns = 5,
                      .sideWidth = 40,
                      .sideOnLeft = false};
  // With litShare at 0 and tenthFloorLit set, the window in column 2 of the tenth floor is the one
  // window lit in the front.
  BuildingLook look{.wallTop = RGB(236, 214, 190),
                    .wallBottom = RGB(200, 176, 160),
                    .side = RGB(170, 150, 150),
                    .ledge = RGB(250, 240, 224),
                    .glassTop = RGB(190, 214, 240),
                    .glassBottom = RGB(130, 160, 210),
                    .lamp = RGB(255, 214, 130),
                    .litShare = 0.0,
                    .seed = 61,
                    .tenthFloorLit = true};
  DrawBuilding(s, shape, look);
  // The building's foot is at 46 + 10 * 34 = 386, so the ground starts there; it also hides the
  // lower half of the sun.
  VerticalGradient(s, {0, 386, kWidth, kHeight}, {{0, RGB(176, 170, 170)}, {1, RGB(130, 124, 128)}});
  for (int i = 0; i < 4; ++i) {  // street trees
    const double x = 360 + i * 76;
    FillRect(s, {int(x) - 3, 350, int(x) + 3, 392}, RGB(96, 70, 50));
    Disc(s, x, 340, 26, RGB(86, 150, 90));
    Disc(s, x - 10, 330, 16, RGB(110, 174, 104));
  }
  return s;
}

Surface DrawLetter() {
  // The full-screen text paints white cells, so the page itself is white.
  Surface s = NewPicture(RGB(255, 255, 255));
  const TColor ink = RGB(190, 160, 110);
  for (int d : {6, 7, 12}) Ring(s, Inset({0, 0, kWidth, kHeight}, d), ink, ink);
  // 9.5 is the middle of the band between the outer and inner frame lines, and 630.5 and 470.5
  // mirror it across 640 and 480.
  for (auto [x, y] : {std::pair{9.5, 9.5}, {630.5, 9.5}, {9.5, 470.5}, {630.5, 470.5}}) Disc(s, x, y, 3, ink);
  return s;
}

}  // namespace demoart
