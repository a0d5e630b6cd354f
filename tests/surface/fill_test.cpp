// FillRect with the brush: a colour, or an 8x8 pattern aligned to the surface
// origin; Rectangle adds the pen's outline.
#include <gtest/gtest.h>

#include "render/surface.h"
#include "surface_test_util.h"

namespace {

using namespace surfacetest;
using render::RGB;
using enum render::PixelFormat;

constexpr TColor kBack = RGB(9, 99, 199);

// An asymmetric pattern, so that a shifted or mirrored tile shows.
Surface TestPattern(PixelFormat format) {
  Surface pattern(8, 8, format);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      pattern.SetPixel(x, y,
                       (x * 3 + y * 5) % 7 < 3 || (x == 7 && y == 0) ? render::clWhite : render::clBlack);
  return pattern;
}

TEST(Fill, PatternRepeatsFromTheSurfaceOrigin) {
  for (PixelFormat patternFormat : {pf1bit, pfDevice})
    for (PixelFormat format : {pfDevice, pf24bit, pf16bit, pf8bit, pf1bit}) {
      SCOPED_TRACE(std::string(FormatName(patternFormat)) + " onto " + FormatName(format));
      const Surface pattern = TestPattern(patternFormat);
      Surface surface = Filled(21, 19, format, format == pf1bit ? render::clBlack : kBack);
      const TColor back = surface.Pixel(0, 0);
      // The pattern wins over the colour.
      surface.FillRect({3, 5, 20, 19}, render::Brush{RGB(1, 2, 3), render::BrushStyle::bsSolid, &pattern});
      for (int y = 0; y < 19; ++y)
        for (int x = 0; x < 21; ++x) {
          const bool inside = x >= 3 && x < 20 && y >= 5;
          EXPECT_EQ(Hex(surface.Pixel(x, y)), Hex(inside ? pattern.Pixel(x % 8, y % 8) : back))
              << "at " << x << "," << y;
        }
    }
}

TEST(Fill, SolidColourInEveryFormat) {
  for (PixelFormat format : {pfDevice, pf24bit, pf16bit, pf8bit, pf1bit}) {
    SCOPED_TRACE(FormatName(format));
    Surface surface = Filled(12, 11, format, render::clBlack);
    surface.FillRect({1, 2, 11, 11}, render::SolidBrush(render::clWhite));
    for (int y = 0; y < 11; ++y)
      for (int x = 0; x < 12; ++x)
        EXPECT_EQ(surface.Pixel(x, y), x >= 1 && x < 11 && y >= 2 ? render::clWhite : render::clBlack)
            << x << "," << y;
  }
}

TEST(Fill, ClearBrushFillsNothing) {
  const Surface pattern = TestPattern(pf1bit);
  Surface surface = Filled(4, 4, pf24bit, kBack);
  surface.FillRect({0, 0, 4, 4}, render::kClearBrush);
  surface.FillRect({0, 0, 4, 4}, render::Brush{render::clWhite, render::BrushStyle::bsClear, &pattern});
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(surface.Pixel(x, y), kBack);
}

TEST(Fill, RectangleOutlinesWithThePenAndFillsInside) {
  Surface surface = Filled(7, 6, pfDevice, kBack);
  surface.Rectangle({1, 1, 6, 5}, render::SolidBrush(RGB(255, 0, 0)));
  const char* expected[6] = {
      ".......",  //
      ".KKKKK.",  //
      ".KRRRK.",  //
      ".KRRRK.",  //
      ".KKKKK.",  //
      ".......",
  };
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 7; ++x) {
      const char e = expected[y][x];
      const TColor want = e == 'K' ? render::clBlack : e == 'R' ? RGB(255, 0, 0) : kBack;
      EXPECT_EQ(Hex(surface.Pixel(x, y)), Hex(want)) << x << "," << y;
    }
  Surface hollow = Filled(4, 4, pfDevice, kBack);
  hollow.Rectangle({0, 0, 4, 4}, render::kClearBrush);
  EXPECT_EQ(hollow.Pixel(1, 1), kBack);
  EXPECT_EQ(hollow.Pixel(3, 2), render::clBlack);
}

}  // namespace
