// The ten-storey building that the story takes place in, as the outside
// pictures show it: floors of windows, a side face, the roof with its tank.
#pragma once

#include <cstdint>

#include "canvas.h"

namespace demoart {

struct BuildingShape {
  int left = 0, top = 0;  // the front face's top-left corner (below the roof)
  int width = 0;
  int floorHeight = 0;
  int columns = 4;    // windows a floor
  int sideWidth = 0;  // the side face beside the front, in perspective
  bool sideOnLeft = true;
};

struct BuildingLook {
  TColor wallTop, wallBottom;
  TColor side;
  TColor ledge;
  TColor glassTop, glassBottom;  // an unlit window, reflecting the sky
  TColor lamp;                   // a lit window
  double litShare = 0.3;
  uint32_t seed = 1;
  bool tenthFloorLit = false;  // the middle window of the tenth floor, with its glow
};

constexpr int kFloors = 10;

void DrawBuilding(Surface& s, const BuildingShape& shape, const BuildingLook& look);

// The window rectangle of `floor` (1 at the bottom) and `column` (0 at the left).
Rect WindowRect(const BuildingShape& shape, int floor, int column);

}  // namespace demoart
