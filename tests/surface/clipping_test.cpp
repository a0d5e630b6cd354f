// Every operation clips: wild rectangles (negative, inverted, huge, at the
// ends of int) never touch pixels outside a surface, and the pixels inside
// take exactly the part of the source that the rectangles place there.
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "render/surface.h"
#include "surface_test_util.h"

namespace {

using namespace surfacetest;
using render::Rect;
using enum render::PixelFormat;

constexpr int kMin = INT_MIN, kMax = INT_MAX;
constexpr TColor kBack = render::RGB(1, 2, 3);
constexpr TColor kBrushColor = render::RGB(250, 128, 7);

enum class Op { kDraw, kCopyRect, kStretchDraw, kFillRect, kRectangle, kInvert };

// What the changed pixels hold: the source shifted by an offset, one source
// pixel everywhere, or the brush colour.
enum class Holds { kShifted, kOnePixel, kBrush, kInverted, kOutline };

// One operation on an 8x6 destination with a 5x4 source. Pixels inside `changed` must hold what
// `holds` says and the others must keep kBack, so an empty `changed` means that nothing may be
// drawn.
struct ClipCase {
  const char* name;
  Op op;
  Rect a;  // destination rectangle, or (x, y) of Draw in left and top
  Rect b;  // source rectangle of CopyRect
  Rect changed;
  Holds holds = Holds::kShifted;
  // For kShifted, destination (x, y) takes source (x - dx, y - dy): with -2, -1 the corner (0, 0)
  // shows source (2, 1).
  int dx = 0, dy = 0;  // destination minus source, or the one source pixel
};

// In CopyRectPartlyOutsideSource the source is cut to {0, 0, 2, 1}, then moved by (3, 2) to {3, 2,
// 5, 3}. With a huge destination, scaling puts the eight visible columns within one source pixel:
// from 0 to kMax, column 7 gives 7 * 5 / kMax = 0, while from kMin, column 0 lies 2^31 into 2^32 -
// 1 and gives 2^31 * 5 / (2^32 - 1) = 2. The invert case has an empty source rectangle and still
// changes rows 0 and 1, since cmDstInvert needs no source.
const ClipCase kClipCases[] = {
    {"DrawInside", Op::kDraw, {1, 1}, {}, {1, 1, 6, 5}, Holds::kShifted, 1, 1},
    {"DrawOverTopLeft", Op::kDraw, {-2, -1}, {}, {0, 0, 3, 3}, Holds::kShifted, -2, -1},
    {"DrawOverBottomRight", Op::kDraw, {6, 4}, {}, {6, 4, 8, 6}, Holds::kShifted, 6, 4},
    {"DrawAtIntMax", Op::kDraw, {kMax, kMax}, {}, {}},
    {"DrawAtIntMin", Op::kDraw, {kMin, kMin}, {}, {}},
    {"DrawAtIntMinRow", Op::kDraw, {kMin, 0}, {}, {}},
    {"DrawJustPastRight", Op::kDraw, {8, 0}, {}, {}},
    {"CopyRectPartlyOutsideSource",
     Op::kCopyRect,
     {2, 1, 5, 3},
     {-1, -1, 2, 1},
     {3, 2, 5, 3},
     Holds::kShifted,
     3,
     2},
    {"CopyRectWholeIntRange",
     Op::kCopyRect,
     {kMin, kMin, kMax, kMax},
     {kMin, kMin, kMax, kMax},
     {0, 0, 5, 4}},
    {"CopyRectInvertedDestination", Op::kCopyRect, {5, 5, 1, 1}, {0, 0, 4, 4}, {}},
    {"CopyRectInvertedSource", Op::kCopyRect, {0, 0, 4, 3}, {4, 3, 0, 0}, {}},
    {"CopyRectSourceBeyond", Op::kCopyRect, {0, 0, 3, 2}, {10, 10, 13, 12}, {}},
    {"CopyRectDestinationAtIntMax", Op::kCopyRect, {kMax - 1, 0, kMax, 1}, {0, 0, 1, 1}, {}},
    {"CopyRectEmpty", Op::kCopyRect, {2, 2, 2, 4}, {0, 0, 0, 2}, {}},
    {"CopyRectScaledFromHugeDestination",
     Op::kCopyRect,
     {0, 0, kMax, kMax},
     {0, 0, 5, 4},
     {0, 0, 8, 6},
     Holds::kOnePixel,
     0,
     0},
    {"CopyRectScaledFromHugeSource", Op::kCopyRect, {0, 0, 8, 6}, {kMin, kMin, kMax, kMax}, {}},
    {"StretchDrawWholeIntRange",
     Op::kStretchDraw,
     {kMin, kMin, kMax, kMax},
     {},
     {0, 0, 8, 6},
     Holds::kOnePixel,
     2,
     2},
    {"StretchDrawInverted", Op::kStretchDraw, {8, 6, 0, 0}, {}, {}},
    {"StretchDrawOutside", Op::kStretchDraw, {-20, -20, -10, -10}, {}, {}},
    {"FillRectWholeIntRange", Op::kFillRect, {kMin, kMin, kMax, kMax}, {}, {0, 0, 8, 6}, Holds::kBrush},
    {"FillRectInverted", Op::kFillRect, {3, 2, kMin, kMin}, {}, {}},
    {"FillRectOverBottom", Op::kFillRect, {-5, 4, 3, 100}, {}, {0, 4, 3, 6}, Holds::kBrush},
    {"RectangleWholeIntRange", Op::kRectangle, {kMin, kMin, kMax, kMax}, {}, {0, 0, 8, 6}, Holds::kBrush},
    {"RectangleOverTopLeft", Op::kRectangle, {-1, -1, 4, 3}, {}, {0, 0, 4, 3}, Holds::kOutline},
    {"RectangleAtIntMax", Op::kRectangle, {kMax - 1, kMax - 1, kMax, kMax}, {}, {}},
    {"InvertRowsOverWholeIntRange",
     Op::kInvert,
     {kMin, 0, kMax, 2},
     {kMin, kMin, kMin, kMin},
     {0, 0, 8, 2},
     Holds::kInverted},
};

bool Contains(const Rect& r, int x, int y) {
  // Right and bottom are exclusive, so an all-zero or inverted rectangle contains no pixel.
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

class ClippingTest : public ::testing::TestWithParam<ClipCase> {};

TEST_P(ClippingTest, TouchesOnlyThePlacedPixels) {
  const ClipCase& c = GetParam();
  const Surface source = Marked(5, 4);
  for (PixelFormat format : {pfDevice, pf24bit}) {
    SCOPED_TRACE(FormatName(format));
    Surface destination = Filled(8, 6, format, kBack);
    const render::Brush brush = render::SolidBrush(kBrushColor);
    switch (c.op) {
      case Op::kDraw:
        destination.Draw(c.a.left, c.a.top, source);
        break;
      case Op::kCopyRect:
        destination.CopyRect(c.a, source, c.b);
        break;
      case Op::kStretchDraw:
        destination.StretchDraw(c.a, source);
        break;
      case Op::kFillRect:
        destination.FillRect(c.a, brush);
        break;
      case Op::kRectangle:
        destination.Rectangle(c.a, brush);
        break;
      case Op::kInvert:
        destination.CopyRect(c.a, source, c.b, render::CopyMode::cmDstInvert);
        break;
    }
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 8; ++x) {
        TColor want = kBack;
        if (Contains(c.changed, x, y)) {
          switch (c.holds) {
            case Holds::kShifted:
              want = source.Pixel(x - c.dx, y - c.dy);
              break;
            case Holds::kOnePixel:
              want = source.Pixel(c.dx, c.dy);
              break;
            case Holds::kBrush:
              want = kBrushColor;
              break;
            case Holds::kInverted:
              want = ~kBack & 0xFFFFFF;
              break;
            case Holds::kOutline:  // the outline's right column and bottom row show, the rest is brush
              want =
                  x == c.changed.right - 1 || y == c.changed.bottom - 1 ? destination.penColor : kBrushColor;
              break;
          }
        }
        EXPECT_EQ(Hex(destination.Pixel(x, y)), Hex(want)) << "at " << x << "," << y;
      }
  }
}

INSTANTIATE_TEST_SUITE_P(Wild, ClippingTest, ::testing::ValuesIn(kClipCases),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST(ClippingPixels, OutsideReadsBlackAndWritesNothing) {
  Surface surface = Filled(3, 2, pf16bit, render::clWhite);
  for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {3, 0}, {0, 2}, {kMin, kMin}, {kMax, kMax}, {kMin, 1}}) {
    EXPECT_EQ(surface.Pixel(x, y), render::clBlack);
    surface.SetPixel(x, y, render::clBlack);
  }
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(surface.Pixel(x, y), render::clWhite);
  for (int row : {-1, 2, kMin, kMax}) EXPECT_TRUE(surface.ScanLine(row).empty()) << row;
  EXPECT_EQ(surface.ScanLine(1).size(), 6u);
}

TEST(ClippingPixels, EmptySurfacesTakeAndGiveNothing) {
  Surface empty;
  Surface target = Filled(2, 2, pfDevice, kBack);
  target.Draw(0, 0, empty);
  target.StretchDraw({0, 0, 2, 2}, empty);
  empty.Draw(0, 0, target);
  empty.FillRect({0, 0, 5, 5}, render::SolidBrush(render::clWhite));
  empty.Rectangle({kMin, kMin, kMax, kMax}, render::SolidBrush(render::clWhite));
  EXPECT_TRUE(empty.Empty());
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) EXPECT_EQ(target.Pixel(x, y), kBack);
}

// Scaling samples the nearest source pixel: twice the size repeats each
// pixel, half the size takes every other one.
TEST(ClippingPixels, StretchDrawSamplesNearestPixel) {
  const Surface source = Marked(4, 2);
  Surface doubled(8, 4, pf24bit);
  doubled.StretchDraw({0, 0, 8, 4}, source);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(Hex(doubled.Pixel(x, y)), Hex(Marker(x / 2, y / 2)));
  Surface halved = Filled(3, 2, pf24bit, kBack);
  // Four columns onto two: column 1 takes source 1 * 4 / 2 = 2, and column 2 and row 1 lie outside
  // the rectangle.
  halved.StretchDraw({0, 0, 2, 1}, source);
  EXPECT_EQ(Hex(halved.Pixel(0, 0)), Hex(Marker(0, 0)));
  EXPECT_EQ(Hex(halved.Pixel(1, 0)), Hex(Marker(2, 0)));
  EXPECT_EQ(Hex(halved.Pixel(2, 0)), Hex(kBack));
  EXPECT_EQ(Hex(halved.Pixel(0, 1)), Hex(kBack));
  // Narrowed to the card-turn widths, off to the right of the target.
  Surface narrow = Filled(4, 2, pf24bit, kBack);
  // The scale comes from the full width of 3, not the 2 visible columns: column 3 takes 1 * 4 / 3
  // = 1, where the clipped width would give 1 * 4 / 2 = 2.
  narrow.StretchDraw({2, 0, 5, 2}, source);
  EXPECT_EQ(Hex(narrow.Pixel(2, 1)), Hex(Marker(0, 1)));
  EXPECT_EQ(Hex(narrow.Pixel(3, 1)), Hex(Marker(1, 1)));
  EXPECT_EQ(Hex(narrow.Pixel(1, 1)), Hex(kBack));
}

}  // namespace
