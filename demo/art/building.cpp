#include "building.h"

namespace demoart {

namespace {

int Bottom(const BuildingShape& b) { return b.top + kFloors * b.floorHeight; }

void DrawSide(Surface& s, const BuildingShape& b, const BuildingLook& look) {
  if (b.sideWidth == 0) return;
  // x0 is the edge shared with the front and x1 the far one, so the same polygon serves both
  // sides.
  const double x0 = b.sideOnLeft ? b.left : b.left + b.width;
  const double x1 = b.sideOnLeft ? b.left - b.sideWidth : b.left + b.width + b.sideWidth;
  const double rise = b.sideWidth * 0.25;  // the far edge looks a little shorter
  Polygon(s,
          {{x0, double(b.top) - 6}, {x1, b.top - 6 + rise}, {x1, double(Bottom(b))}, {x0, double(Bottom(b))}},
          look.side);
  for (int floor = 1; floor <= kFloors; ++floor) {
    const double y = Bottom(b) - floor * b.floorHeight;
    Line(s, {x0, y}, {x1, y + rise * (1 - double(floor) / kFloors)}, 2, Scale(look.side, 0.8));
  }
}

void DrawRoof(Surface& s, const BuildingShape& b, const BuildingLook& look) {
  FillRect(s, {b.left - 4, b.top - 8, b.left + b.width + 4, b.top}, look.ledge);
  // Water tank and mast on the roof.
  const int tankX = b.left + b.width / 5;
  FillRect(s, {tankX, b.top - 30, tankX + 34, b.top - 8}, Scale(look.side, 0.9));
  FillRect(s, {tankX + 4, b.top - 8, tankX + 8, b.top}, Scale(look.side, 0.7));
  FillRect(s, {tankX + 26, b.top - 8, tankX + 30, b.top}, Scale(look.side, 0.7));
  const int mastX = b.left + b.width * 3 / 4;
  FillRect(s, {mastX, b.top - 46, mastX + 2, b.top - 8}, Scale(look.side, 0.8));
  Disc(s, mastX + 1, b.top - 47, 2.5, render::RGB(255, 70, 60));
  Glow(s, mastX + 1, b.top - 47, 10, render::RGB(255, 60, 50), 0.6);
}

void DrawWindow(Surface& s, Rect w, bool lit, const BuildingLook& look) {
  if (lit) {
    VerticalGradient(s, w, {{0, Mix(look.lamp, render::clWhite, 0.25)}, {1, look.lamp}});
    Glow(s, (w.left + w.right) / 2.0, (w.top + w.bottom) / 2.0, w.Width() * 1.2, look.lamp, 0.25);
  } else {
    VerticalGradient(s, w, {{0, look.glassTop}, {1, look.glassBottom}});
    Line(s, {double(w.left) + 2, double(w.bottom) - 2}, {double(w.right) - 3, double(w.top) + 2}, 1.2,
         Mix(look.glassTop, render::clWhite, 0.25), 0.5);
  }
  FillRect(s, {w.left, w.bottom, w.right, w.bottom + 2}, look.ledge);  // the sill
}

}  // namespace

// columns must not be 0, as it divides the width. On the title picture a cell is 42 wide with a
// margin of 8, so floor 10, column 2 gives x 492 to 518 and y 104 to 122.
Rect WindowRect(const BuildingShape& b, int floor, int column) {
  const int cell = b.width / b.columns;
  const int top = Bottom(b) - floor * b.floorHeight;
  const int margin = cell / 5;
  return {b.left + column * cell + margin, top + b.floorHeight / 4, b.left + (column + 1) * cell - margin,
          top + b.floorHeight * 3 / 4 + 2};
}

void DrawBuilding(Surface& s, const BuildingShape& b, const BuildingLook& look) {
  DrawSide(s, b, look);
  VerticalGradient(s, {b.left, b.top, b.left + b.width, Bottom(b)},
                   {{0, look.wallTop}, {1, look.wallBottom}});
  DrawRoof(s, b, look);
  Random random(look.seed);
  for (int floor = 1; floor <= kFloors; ++floor) {
    const int y = Bottom(b) - floor * b.floorHeight;
    FillRect(s, {b.left, y, b.left + b.width, y + 2}, look.ledge);
    for (int column = 0; column < b.columns; ++column) {
      // With an even number of columns the entrance takes the two middle ones, 1 and 2 of four;
      // with an odd number both tests name the same one, 2 of five.
      const bool entrance = floor == 1 && (column == b.columns / 2 || column == (b.columns - 1) / 2);
      Rect w = WindowRect(b, floor, column);
      if (entrance) continue;
      bool lit = random.Unit() < look.litShare;
      // On the top floor this overrides the random result, so litShare has no say there.
      if (floor == kFloors) lit = look.tenthFloorLit && column == b.columns / 2;
      DrawWindow(s, w, lit, look);
    }
  }
  // The entrance: glass doors under a canopy.
  const int cell = b.width / b.columns;
  const int doorLeft = b.left + ((b.columns - 1) / 2) * cell + cell / 6;
  const int doorRight = b.left + (b.columns / 2 + 1) * cell - cell / 6;
  const int ground = Bottom(b);
  FillRect(s, {doorLeft - 6, ground - b.floorHeight + 4, doorRight + 6, ground - b.floorHeight + 9},
           look.ledge);
  VerticalGradient(s, {doorLeft, ground - b.floorHeight + 9, doorRight, ground},
                   {{0, Mix(look.lamp, look.glassBottom, 0.45)}, {1, Mix(look.lamp, look.glassBottom, 0.2)}});
  FillRect(
      s, {(doorLeft + doorRight) / 2 - 1, ground - b.floorHeight + 9, (doorLeft + doorRight) / 2 + 1, ground},
      look.ledge);
  // Comes last so that no wall, ledge or window painted later cuts into the wide glow.
  if (look.tenthFloorLit) {
    const Rect w = WindowRect(b, kFloors, b.columns / 2);
    Glow(s, (w.left + w.right) / 2.0, (w.top + w.bottom) / 2.0, b.floorHeight * 2.6, look.lamp, 0.6);
  }
}

}  // namespace demoart
