// Copy modes act on the destination's stored pixel values, with the source
// first converted to the destination's format.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/scene/transition_compose.h"
#include "render/surface.h"
#include "surface_test_util.h"

namespace {

using namespace surfacetest;
using render::CopyMode;
using render::RGB;
using enum render::PixelFormat;

// The order ties this list to kModeNames and to `expected` in ModeCase; a change here must be made
// in those too.
constexpr std::array kModes = {CopyMode::cmSrcCopy, CopyMode::cmSrcAnd, CopyMode::cmSrcPaint,
                               CopyMode::cmNotSrcCopy, CopyMode::cmDstInvert};
constexpr std::array kModeNames = {"cmSrcCopy", "cmSrcAnd", "cmSrcPaint", "cmNotSrcCopy", "cmDstInvert"};

constexpr TColor C565(unsigned r, unsigned g, unsigned b) {
  return render::ColorFrom565(static_cast<uint16_t>(r << 11 | g << 5 | b));
}
constexpr TColor Grey(unsigned v) { return RGB(v, v, v); }

struct Source {
  PixelFormat format;
  bool greyPalette = false;  // for pf8bit: the grey palette, else the greys reversed
};

// One destination colour and one source colour, combined by the five modes. The source is stored
// in several formats in turn, and the result must not depend on which.
struct ModeCase {
  const char* name;
  PixelFormat format;
  bool greyPalette;
  TColor destination, source;
  std::array<TColor, 5> expected;  // in the order of kModes
  std::vector<Source> sources;
};

// Index 0x89 holds grey 0x76 here, while in the grey palette that grey has index 0x76. Copying
// indexes without converting the colour would therefore give a wrong result.
std::vector<TColor> ReversedGreys() {
  std::vector<TColor> palette(256);
  for (unsigned i = 0; i < 256; ++i) palette[i] = Grey(255 - i);
  return palette;
}

const ModeCase kModeCases[] = {
    {"Device",
     pfDevice,
     false,
     RGB(0xF0, 0x0F, 0xAA),
     RGB(0x3C, 0xFF, 0x55),
     {RGB(0x3C, 0xFF, 0x55), RGB(0x30, 0x0F, 0x00), RGB(0xFC, 0xFF, 0xFF), RGB(0xC3, 0x00, 0xAA),
      RGB(0x0F, 0xF0, 0x55)},
     {{pfDevice}, {pf24bit}}},
    {"Rgb24",
     pf24bit,
     false,
     RGB(0xF0, 0x0F, 0xAA),
     RGB(0x3C, 0xFF, 0x55),
     {RGB(0x3C, 0xFF, 0x55), RGB(0x30, 0x0F, 0x00), RGB(0xFC, 0xFF, 0xFF), RGB(0xC3, 0x00, 0xAA),
      RGB(0x0F, 0xF0, 0x55)},
     {{pf24bit}, {pfDevice}}},
    {"Rgb565",
     pf16bit,
     false,
     C565(24, 15, 21),
     C565(10, 63, 6),
     {C565(10, 63, 6), C565(8, 15, 4), C565(26, 63, 23), C565(21, 0, 25), C565(7, 48, 10)},
     {{pf16bit}, {pf24bit}, {pfDevice}}},
    {"Paletted8",
     pf8bit,
     true,
     Grey(0xCD),
     Grey(0x76),
     {Grey(0x76), Grey(0x44), Grey(0xFF), Grey(0x89), Grey(0x32)},
     {{pf8bit, true}, {pf8bit, false}, {pf24bit}}},
    {"Bilevel1WhiteOnBlack",
     pf1bit,
     false,
     render::clWhite,
     render::clBlack,
     {render::clBlack, render::clBlack, render::clWhite, render::clWhite, render::clBlack},
     {{pf1bit}, {pf24bit}, {pf16bit}}},
    {"Bilevel1BlackOnWhite",
     pf1bit,
     false,
     render::clBlack,
     render::clWhite,
     {render::clWhite, render::clBlack, render::clWhite, render::clBlack, render::clWhite},
     {{pf1bit}, {pfDevice}}},
};

class CopyModeTest : public ::testing::TestWithParam<ModeCase> {};

TEST_P(CopyModeTest, CombinesStoredValues) {
  const ModeCase& c = GetParam();
  const std::vector<TColor> destinationPalette = c.greyPalette ? GreyPalette() : std::vector<TColor>{};
  for (const Source& from : c.sources) {
    const std::vector<TColor> sourcePalette =
        from.format == pf8bit ? (from.greyPalette ? GreyPalette() : ReversedGreys()) : std::vector<TColor>{};
    const Surface source = Filled(2, 1, from.format, c.source, sourcePalette);
    for (size_t m = 0; m < kModes.size(); ++m) {
      SCOPED_TRACE(std::string("source ") + FormatName(from.format) + ", " + kModeNames[m]);
      Surface destination = Filled(4, 2, c.format, c.destination, destinationPalette);
      destination.Draw(1, 0, source, kModes[m]);
      EXPECT_EQ(Hex(destination.Pixel(1, 0)), Hex(c.expected[m]));
      EXPECT_EQ(Hex(destination.Pixel(2, 0)), Hex(c.expected[m]));
      for (auto [x, y] : {std::pair{0, 0}, {3, 0}, {1, 1}, {2, 1}})
        EXPECT_EQ(Hex(destination.Pixel(x, y)), Hex(c.destination)) << "outside at " << x << "," << y;
      if (c.format == pfDevice) {
        EXPECT_EQ(destination.ScanLine(0)[4 * 1 + 3], 0) << "unused byte";
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, CopyModeTest, ::testing::ValuesIn(kModeCases),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

// The heart of the message window: its shape is cut black out of the text
// surface as a shadow, then painted white two pixels up and left.
TEST(CopyModeUse, HeartShadowAndPaint) {
  Surface heart(3, 3, pf8bit);  // white cross on black
  for (auto [x, y] : {std::pair{1, 0}, {0, 1}, {1, 1}, {2, 1}, {1, 2}}) heart.SetPixel(x, y, render::clWhite);
  const TColor back = RGB(0x40, 0x80, 0xC0);
  Surface text = Filled(6, 6, pf24bit, back);
  Surface glyph(4, 4, pfDevice);

  glyph.CopyRect({0, 0, 3, 3}, heart, {0, 0, 3, 3}, CopyMode::cmNotSrcCopy);
  text.CopyRect({2, 2, 5, 5}, glyph, {0, 0, 3, 3}, CopyMode::cmSrcAnd);
  glyph.CopyRect({0, 0, 3, 3}, heart, {0, 0, 3, 3}, CopyMode::cmSrcCopy);
  text.CopyRect({1, 1, 4, 4}, glyph, {0, 0, 3, 3}, CopyMode::cmSrcPaint);

  const char* expected[6] = {
      "......",  //
      "..W...",  //
      ".WWW..",  //
      "..WKK.",  //
      "...K..",  //
      "......",
  };
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) {
      const char e = expected[y][x];
      const TColor want = e == 'W' ? render::clWhite : e == 'K' ? render::clBlack : back;
      EXPECT_EQ(Hex(text.Pixel(x, y)), Hex(want)) << "at " << x << "," << y;
    }
}

// The dissolve as the engine plays it, through the 17 dither patterns in
// turn on one window picture: each level shows the new frame where its mask
// is black and keeps what was there where it is white. The first level shows
// only the old picture, the last only the new one, each pixel turns from old
// to new once and never back, and the levels between show both.
TEST(CopyModeUse, DitherMaskSequenceMixesTwoFrames) {
  using engine::scene::kScreenHeight;
  using engine::scene::kScreenWidth;
  Surface dither;
  dither.LoadFromResourceName("DIZA");
  Surface oldFrame(kScreenWidth, kScreenHeight, pfDevice), newFrame(kScreenWidth, kScreenHeight, pfDevice);
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      oldFrame.SetPixel(x, y, RGB(x % 256, y % 256, 0));
      newFrame.SetPixel(x, y, RGB(255 - x % 256, y % 256, 255));
    }
  Surface image = oldFrame, mask(kScreenWidth, kScreenHeight, pfDevice), tile(8, 8, pfDevice);
  std::vector<int> changes(kScreenWidth * kScreenHeight, 0);
  for (int level = 0; level < engine::scene::kDitherLevels; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    const Surface before = image;
    engine::scene::FillDitherMask(mask, tile, dither, level);
    const Surface levelMask = mask;
    engine::scene::DissolveThroughMask(image, mask, newFrame);
    int wrong = 0, oldPixels = 0, newPixels = 0;
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x) {
        const render::TColor shown = image.Pixel(x, y);
        const bool black = levelMask.Pixel(x, y) == render::clBlack;
        if (levelMask.Pixel(x, y) != render::clWhite && !black)
          ++wrong;  // a mask pixel neither black nor white
        if (shown != (black ? newFrame.Pixel(x, y) : before.Pixel(x, y))) ++wrong;
        if (shown != before.Pixel(x, y)) ++changes[y * kScreenWidth + x];
        oldPixels += shown == oldFrame.Pixel(x, y);
        newPixels += shown == newFrame.Pixel(x, y);
      }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(oldPixels + newPixels, kScreenWidth * kScreenHeight) << "a pixel of neither picture";
    if (level == 0)
      EXPECT_EQ(newPixels, 0);
    else if (level == engine::scene::kDitherLevels - 1)
      EXPECT_EQ(oldPixels, 0);
    else {
      EXPECT_GT(oldPixels, 0);
      EXPECT_GT(newPixels, 0);
    }
  }
  EXPECT_EQ(std::count(changes.begin(), changes.end(), 1), kScreenWidth * kScreenHeight)
      << "each pixel changes once";
}

// A copy in another mode is over with its call: the plain copies after it, of
// each kind, replace the pixels as on a surface that never had another mode.
TEST(CopyModeUse, AModeLeavesNothingForTheNextPlainCopy) {
  const Surface source = Marked(5, 4);
  const Surface back = Filled(5, 4, pfDevice, RGB(0x40, 0x80, 0xC0));
  for (size_t m = 1; m < kModes.size(); ++m) {
    SCOPED_TRACE(kModeNames[m]);
    Surface surface = back;
    surface.Draw(0, 0, source, kModes[m]);
    surface.Draw(0, 0, source);
    EXPECT_EQ(Hex(surface.Pixel(2, 1)), Hex(source.Pixel(2, 1)));
    surface.CopyRect({0, 0, 5, 4}, back, {0, 0, 5, 4}, kModes[m]);
    surface.CopyRect({0, 0, 5, 4}, source, {0, 0, 5, 4});
    surface.Draw(0, 0, back, kModes[m]);
    surface.StretchDraw({0, 0, 5, 4}, source);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 5; ++x)
        EXPECT_EQ(Hex(surface.Pixel(x, y)), Hex(source.Pixel(x, y))) << x << "," << y;
  }
}

// Copying a surface onto itself reads every pixel before it is overwritten.
TEST(CopyModeUse, OverlappingCopyWithinOneSurface) {
  Surface surface = Marked(6, 5);
  const Surface before = surface;
  // Moving down and right, a plain top-down copy would read (1, 1) after writing it. The move up
  // and left below fails in the opposite order, so one fixed direction cannot pass both.
  surface.CopyRect({1, 1, 6, 5}, surface, {0, 0, 5, 4});
  for (int y = 1; y < 5; ++y)
    for (int x = 1; x < 6; ++x) EXPECT_EQ(Hex(surface.Pixel(x, y)), Hex(before.Pixel(x - 1, y - 1)));
  surface = before;
  surface.CopyRect({0, 0, 5, 4}, surface, {1, 1, 6, 5});
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(Hex(surface.Pixel(x, y)), Hex(before.Pixel(x + 1, y + 1)));
}

}  // namespace
