// The program's own art: every resource bitmap loads with its size and depth,
// the dither patterns and the heart are exact, and the window pieces fit the
// places where the engine draws into them.
#include "host/resources.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "render/surface.h"

namespace {

using render::Rect;
using render::Surface;
using render::TColor;

Surface Load(std::string_view name) {
  Surface surface;
  surface.LoadFromResourceName(name);
  return surface;
}

uint32_t ReadLe32(std::span<const uint8_t> bytes, size_t at) {
  // The top byte is widened to unsigned first, since shifting a value of 128 or more by 24 would
  // not fit in an int. Nothing is checked, so four bytes must exist from `at` on.
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

struct ResourceCase {
  const char* name;
  int width, height, bits;
};

// DIZA is 136 wide because it holds 17 patterns of 8 columns side by side.
constexpr ResourceCase kResources[] = {
    {"DIZA", 136, 8, 1},   {"TEXT_BG", 576, 96, 8}, {"SELECTBG", 276, 36, 8}, {"HEART", 16, 16, 8},
    {"FUKURO", 20, 20, 8}, {"FWIN3", 88, 48, 8},    {"PLATE", 100, 60, 8},
};

class ResourceBitmapTest : public testing::TestWithParam<ResourceCase> {};

TEST_P(ResourceBitmapTest, LoadsWithItsSizeAndDepth) {
  Surface surface = Load(GetParam().name);
  EXPECT_EQ(surface.Width(), GetParam().width);
  EXPECT_EQ(surface.Height(), GetParam().height);
  EXPECT_EQ(render::BitsPerPixel(surface.GetPixelFormat()), GetParam().bits);
}

TEST_P(ResourceBitmapTest, FileIsAnUncompressedBitmapWithAFullPalette) {
  std::span<const uint8_t> file = host::FindResourceBitmap(GetParam().name);
  ASSERT_GE(file.size(), 54u);
  EXPECT_EQ(file[0], 'B');
  EXPECT_EQ(file[1], 'M');
  EXPECT_EQ(ReadLe32(file, 2), file.size());
  uint32_t headerSize = ReadLe32(file, 14);
  EXPECT_EQ(file[28] | file[29] << 8, GetParam().bits);
  EXPECT_EQ(ReadLe32(file, 30), 0u);  // BI_RGB
  uint32_t paletteBytes = ReadLe32(file, 10) - 14 - headerSize;
  EXPECT_EQ(paletteBytes, 4u << GetParam().bits);
}

INSTANTIATE_TEST_SUITE_P(Art, ResourceBitmapTest, testing::ValuesIn(kResources),
                         [](const testing::TestParamInfo<ResourceCase>& paramInfo) {
                           std::string name = paramInfo.param.name;
                           std::erase(name, '_');
                           return name;
                         });

TEST(ResourceLookup, UnknownNamesFindNothing) {
  EXPECT_TRUE(host::FindResourceBitmap("NOSUCH").empty());
  EXPECT_TRUE(host::FindResourceBitmap("").empty());
  EXPECT_TRUE(host::FindResourceBitmap("DIZA2").empty());
}

// The dissolve's threshold table: pattern p is white at (x, y) when p < T[y][x].
constexpr int kThreshold[8][8] = {
    {1, 9, 3, 15, 1, 9, 3, 15},   {13, 5, 12, 8, 13, 5, 12, 8}, {4, 14, 2, 10, 4, 14, 2, 10},
    {16, 7, 11, 6, 16, 6, 11, 6}, {1, 9, 3, 15, 1, 9, 3, 15},   {13, 5, 12, 8, 13, 5, 12, 8},
    {4, 14, 2, 10, 4, 14, 2, 10}, {16, 7, 11, 6, 16, 7, 11, 6},
};

bool IsWhite(const Surface& dither, int pattern, int x, int y) {
  return dither.Pixel(8 * pattern + x, y) == render::clWhite;
}

TEST(DitherPatterns, EveryPixelFollowsTheThresholdTable) {
  Surface dither = Load("DIZA");
  for (int p = 0; p < 17; ++p) {
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        TColor expected = p < kThreshold[y][x] ? render::clWhite : render::clBlack;
        EXPECT_EQ(dither.Pixel(8 * p + x, y), expected) << "pattern " << p << " at " << x << "," << y;
      }
    }
  }
}

TEST(DitherPatterns, WhiteCountsFallFromAllWhiteToAllBlack) {
  // Each step turns as many pixels black as the table has entries of that number, which is four
  // except for 6 and 7. The table has five 6s and three 7s, so the counts go 44, 39, 36 and not
  // 44, 40, 36.
  constexpr std::array<int, 17> kWhiteCounts = {64, 60, 56, 52, 48, 44, 39, 36, 32,
                                                28, 24, 20, 16, 12, 8,  4,  0};
  Surface dither = Load("DIZA");
  for (int p = 0; p < 17; ++p) {
    int white = 0;
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) white += IsWhite(dither, p, x, y);
    }
    EXPECT_EQ(white, kWhiteCounts[p]) << "pattern " << p;
  }
}

TEST(DitherPatterns, BlackStaysBlackInEveryLaterPattern) {
  Surface dither = Load("DIZA");
  // Stops at 15, because each pattern is compared with the one after it.
  for (int p = 0; p < 16; ++p) {
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        if (!IsWhite(dither, p, x, y)) {
          EXPECT_FALSE(IsWhite(dither, p + 1, x, y)) << "pattern " << p + 1 << " at " << x << "," << y;
        }
      }
    }
  }
}

TEST(HeartGlyph, RowsArePureWhiteHeartOnPureBlack) {
  constexpr std::array<std::string_view, 16> kRows = {
      "................", "................", "....##....##....", "...####..####...",
      "..############..", ".##############.", ".##############.", ".##############.",
      ".##############.", "..############..", "...##########...", "....########....",
      ".....######.....", "......####......", ".......##.......", "................",
  };
  Surface heart = Load("HEART");
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      TColor expected = kRows[y][x] == '#' ? render::clWhite : render::clBlack;
      EXPECT_EQ(heart.Pixel(x, y), expected) << x << "," << y;
    }
  }
}

// The engine overwrites the message window's inner 564x84 area from (6, 6)
// with the shaded picture: the frame must end exactly there on every side.
TEST(MessageWindowArt, FrameIsSixPixelsAroundTheInnerArea) {
  Surface window = Load("TEXT_BG");
  const Rect inner = {6, 6, 570, 90};
  for (int y = inner.top; y < inner.bottom; ++y) {
    // The fill is taken anew for each row, so the colour may change from row to row but not within
    // one.
    TColor fill = window.Pixel(inner.left, y);
    // Fatal, so that wrong art stops at its first bad pixel instead of reporting up to 47,376 of
    // them.
    for (int x = inner.left; x < inner.right; ++x) ASSERT_EQ(window.Pixel(x, y), fill) << x << "," << y;
    EXPECT_NE(window.Pixel(inner.left - 1, y), fill) << "left edge, row " << y;
    EXPECT_NE(window.Pixel(inner.right, y), fill) << "right edge, row " << y;
  }
  for (int x = inner.left; x < inner.right; ++x) {
    // The fill can differ by row, so each frame pixel is compared with the inner pixel next to it
    // in the same column.
    EXPECT_NE(window.Pixel(x, inner.top - 1), window.Pixel(x, inner.top)) << "top edge, column " << x;
    EXPECT_NE(window.Pixel(x, inner.bottom), window.Pixel(x, inner.bottom - 1))
        << "bottom edge, column " << x;
  }
}

int Luma(TColor c) {
  return (299 * static_cast<int>(render::RedOf(c)) + 587 * static_cast<int>(render::GreenOf(c)) +
          114 * static_cast<int>(render::BlueOf(c))) /
         1000;
}

// Text is drawn onto these areas: white and silver letters, and on the plate
// also a black shadow, must stand out from every pixel behind them.
struct TextAreaCase {
  const char* name;
  const char* resource;
  Rect area;
  int minLuma, maxLuma;
};

// The plate alone has a lower limit above 0, because its black shadow would vanish on a background
// that is too dark. The upper limits keep the light letters readable.
constexpr TextAreaCase kTextAreas[] = {
    {"FloatingMessageWindow", "TEXT_BG", {6, 6, 570, 90}, 0, 96},
    {"ChoiceBar", "SELECTBG", {10, 10, 266, 26}, 0, 96},
    {"MapButton", "PLATE", {8, 16, 92, 42}, 24, 128},
};

class TextAreaTest : public testing::TestWithParam<TextAreaCase> {};

TEST_P(TextAreaTest, LettersStandOutFromTheBackground) {
  Surface art = Load(GetParam().resource);
  const Rect& area = GetParam().area;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      int luma = Luma(art.Pixel(x, y));
      EXPECT_GE(luma, GetParam().minLuma) << x << "," << y;
      EXPECT_LE(luma, GetParam().maxLuma) << x << "," << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Art, TextAreaTest, testing::ValuesIn(kTextAreas),
                         [](const testing::TestParamInfo<TextAreaCase>& paramInfo) {
                           return paramInfo.param.name;
                         });

// The move menu copies bag icons opaquely onto the bag panel at (4 + 20i, 4)
// and (4 + 20i, 24): the icon's edges and the panel's inner area must be one
// colour, or every bag shows a box around it.
TEST(BagPanelArt, BagsBlendIntoThePanel) {
  Surface bag = Load("FUKURO");
  Surface panel = Load("FWIN3");
  // The icon's corner sets the colour that both bitmaps are held to, so the art can change its
  // colour as long as both change together.
  const TColor ground = bag.Pixel(0, 0);
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(bag.Pixel(i, 0), ground) << "top " << i;
    EXPECT_EQ(bag.Pixel(i, 19), ground) << "bottom " << i;
    EXPECT_EQ(bag.Pixel(0, i), ground) << "left " << i;
    EXPECT_EQ(bag.Pixel(19, i), ground) << "right " << i;
  }
  // The inner area of 80 by 40 pixels holds two rows of four icons, 20 pixels each.
  for (int y = 4; y < 44; ++y) {
    for (int x = 4; x < 84; ++x) ASSERT_EQ(panel.Pixel(x, y), ground) << x << "," << y;
  }
  // These two pixels touch the area diagonally at its top left and bottom right corners, so the
  // plain ground must have ended there.
  EXPECT_NE(panel.Pixel(3, 3), ground);
  EXPECT_NE(panel.Pixel(84, 44), ground);
}

}  // namespace
