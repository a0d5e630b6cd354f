// Glyph placement, advances, the brush box and colour blending of text drawn
// onto surfaces.
#include "render/text_render.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "text_surfaces.h"

namespace {

using render::Brush;
using render::BrushStyle;
using render::Font;
using render::PixelFormat;
using render::Rect;
using render::Surface;
using render::TColor;
using texttest::FilledSurface;
using texttest::InkBox;
using texttest::kClearBrush;
using texttest::MakeFont;

// The origin lies well away from the surface edges, so ink that strays left of or above the cell
// still lands on the surface and is noticed instead of being clipped.
constexpr int kX = 20;
constexpr int kY = 12;

// The expected cell is as high as the absolute height and equally wide, or half as wide when
// halfWidth is set.
struct PlacementCase {
  const char* name;
  const char* fontName;
  int height;
  bool bold;
  const char* sjis;
  bool halfWidth;
  bool tall = false;  // ink from near the cell's top to near its bottom
};

void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

// Characters such as the underscore leave tall at false, as their ink fills only a small part of
// the cell's height.
const PlacementCase kPlacements[] = {
    {"GothicA16", "ＭＳ ゴシック", 16, false, "\x82\xa0", false, true},
    {"GothicA30", "ＭＳ ゴシック", 30, false, "\x82\xa0", false, true},
    {"GothicBoldA16", "ＭＳ ゴシック", 16, true, "\x82\xa0", false, true},
    {"GothicBoldA30", "ＭＳ ゴシック", 30, true, "\x82\xa0", false, true},
    {"GothicKanji16", "ＭＳ ゴシック", 16, false, "\x8a\xbf", false, true},
    {"GothicVoicedGi16", "ＭＳ ゴシック", 16, true, "\x82\xac", false},
    {"GothicFullWidthW30", "ＭＳ ゴシック", 30, true, "\x82\x76", false},
    {"GothicLatinG16", "ＭＳ ゴシック", 16, false, "g", true},
    {"GothicBar16", "ＭＳ ゴシック", 16, true, "|", true},
    {"GothicUnderscore30", "ＭＳ ゴシック", 30, false, "_", true},
    {"GothicHalfWidthKatakana16", "ＭＳ ゴシック", 16, true, "\xb1", true},
    {"NegativeHeightIsTheSameCell", "ＭＳ ゴシック", -16, false, "\x82\xa0", false, true},
    {"PGothicA16", "ＭＳＰゴシック", 16, true, "\x82\xa0", false, true},
    {"PGothicKanji30", "ＭＳＰゴシック", 30, true, "\x8a\xbf", false, true},
    {"MinchoA30", "ＭＳ 明朝", 30, false, "\x82\xa0", false, true},
    {"MinchoBoldA30", "ＭＳ 明朝", 30, true, "\x82\xa0", false, true},
    {"MinchoKanji30", "ＭＳ 明朝", 30, true, "\x8a\xbf", false, true},
    {"MinchoLatinG30", "ＭＳ 明朝", 30, true, "g", true},
    {"MinchoCircledOne16", "ＭＳ 明朝", 16, false, "\x87\x40", false},
};

class PlacementTest : public testing::TestWithParam<PlacementCase> {};

// The ink stays inside the character's cell with its top-left corner at
// (x, y), and fills most of the cell's height for the tall characters.
TEST_P(PlacementTest, InkLiesInsideTheCell) {
  const PlacementCase& c = GetParam();
  const int cell = std::abs(c.height);
  Surface surface = FilledSurface(96, 64, PixelFormat::pf24bit, render::clBlack);
  render::RenderText(surface, kX, kY, c.sjis, MakeFont(c.fontName, c.height, render::clWhite, c.bold),
                     kClearBrush);
  const Rect ink = InkBox(surface, render::clBlack);
  const Rect cellBox{kX, kY, kX + (c.halfWidth ? cell / 2 : cell), kY + cell};
  ASSERT_GT(ink.Width(), 0) << "no ink";
  EXPECT_TRUE(texttest::Inside(ink, cellBox))
      << "ink (" << ink.left << ", " << ink.top << ", " << ink.right << ", " << ink.bottom << ")";
  if (c.tall) {
    EXPECT_GE(ink.Height() * 4, cell * 3) << "glyph too small for its cell";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, PlacementTest, testing::ValuesIn(kPlacements),
                         [](const testing::TestParamInfo<PlacementCase>& paramInfo) {
                           return paramInfo.param.name;
                         });

TEST(PositionTest, InkMovesWithThePosition) {
  const Font font = MakeFont("ＭＳ 明朝", 30);
  Surface first = FilledSurface(96, 96, PixelFormat::pf24bit, render::clBlack);
  Surface moved = first;
  render::RenderText(first, 10, 10, "\x8a\xbf", font, kClearBrush);
  render::RenderText(moved, 13, 17, "\x8a\xbf", font, kClearBrush);
  const Rect a = InkBox(first, render::clBlack);
  const Rect b = InkBox(moved, render::clBlack);
  EXPECT_EQ(b, (Rect{a.left + 3, a.top + 7, a.right + 3, a.bottom + 7}));
}

int InkSum(const Surface& surface) {
  int sum = 0;
  for (int y = 0; y < surface.Height(); ++y)
    for (int x = 0; x < surface.Width(); ++x) sum += static_cast<int>(render::GreenOf(surface.Pixel(x, y)));
  return sum;
}

// Faces without a bold of their own are thickened.
TEST(BoldTest, BoldDrawsHeavierStrokes) {
  for (const char* name : {"ＭＳ ゴシック", "ＭＳＰゴシック", "ＭＳ 明朝"})
    for (int height : {16, 30}) {
      Surface regular = FilledSurface(40, 40, PixelFormat::pf24bit, render::clBlack);
      Surface bold = regular;
      render::RenderText(regular, 4, 4, "\x8a\xbf", MakeFont(name, height), kClearBrush);
      render::RenderText(bold, 4, 4, "\x8a\xbf", MakeFont(name, height, render::clWhite, true), kClearBrush);
      EXPECT_GT(InkSum(bold) * 10, InkSum(regular) * 11) << name << " " << height;
    }
}

// The advance is the width in pixels of the whole string, not of one character.
struct AdvanceCase {
  const char* name;
  const char* fontName;
  int height;
  bool bold;
  const char* sjis;
  int advance;
};

void PrintTo(const AdvanceCase& c, std::ostream* os) { *os << c.name; }

// A half-width cell is half the height rounded down for each character, so four at height 15 take
// 4 * 7 = 28 pixels and not 30. Bold adds nothing to the width. Bytes that cannot be drawn still
// take room: an unmapped pair a full cell, an undefined byte or a lone lead byte half a cell,
// which makes "A" plus a lone lead 8 + 8 = 16.
const AdvanceCase kAdvances[] = {
    {"GothicHalfWidth16", "ＭＳ ゴシック", 16, false, "A", 8},
    {"GothicFullWidth16", "ＭＳ ゴシック", 16, false, "\x82\xa0", 16},
    {"GothicBoldMixed16", "ＭＳ ゴシック", 16, true, "A\x82\xa0\xb1i", 16 + 3 * 8},
    {"GothicMixed30", "ＭＳ ゴシック", 30, false, "Wi\x8a\xbf", 15 + 15 + 30},
    {"GothicFullWidthBlank30", "ＭＳ ゴシック", 30, false, "\x81\x40", 30},
    {"GothicOddHeightHalfWidth15", "ＭＳ ゴシック", 15, false, "AAAA", 4 * 7},
    {"MinchoOddHeightBoldMixed15", "ＭＳ 明朝", 15, true,
     "A\x82\xa0"
     "A",
     7 + 15 + 7},
    {"FixedSys16", "FixedSys", 16, false, "ab", 16},
    {"MinchoMixed30", "ＭＳ 明朝", 30, true, "1\x82\xa0", 15 + 30},
    {"MinchoNegativeHeight", "ＭＳ 明朝", -30, true, "1\x82\xa0", 15 + 30},
    {"UnmappedPairTakesAFullCell", "ＭＳ ゴシック", 16, false, "\x85\x40", 16},
    {"UndefinedByteTakesAHalfCell", "ＭＳ ゴシック", 16, false, "\x80", 8},
    {"LoneLeadTakesAHalfCell", "ＭＳ ゴシック", 16, false, "A\x82", 16},
    {"Empty", "ＭＳ ゴシック", 16, false, "", 0},
};

class AdvanceTest : public testing::TestWithParam<AdvanceCase> {};

TEST_P(AdvanceTest, FixedPitchCells) {
  const AdvanceCase& c = GetParam();
  EXPECT_EQ(render::MeasureText(MakeFont(c.fontName, c.height, render::clWhite, c.bold), c.sjis), c.advance);
}

INSTANTIATE_TEST_SUITE_P(Cases, AdvanceTest, testing::ValuesIn(kAdvances),
                         [](const testing::TestParamInfo<AdvanceCase>& paramInfo) {
                           return paramInfo.param.name;
                         });

TEST(ProportionalAdvanceTest, FaceUsesItsOwnWidths) {
  const Font font = MakeFont("ＭＳＰゴシック", 16);
  EXPECT_LT(render::MeasureText(font, "iiii"), render::MeasureText(font, "WWWW"));
  EXPECT_LT(render::MeasureText(font, "iiii"), 4 * 8);
}

// first and second are code page 932 strings, joined for one call and drawn separately for the
// other.
struct SequenceCase {
  const char* name;
  const char* fontName;
  const char* first;
  const char* second;
};

void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.name; }

// Drawing two characters in one call places the second where the advance of
// the first ends, exactly as drawing it there on its own.
class SequenceTest : public testing::TestWithParam<SequenceCase> {};

TEST_P(SequenceTest, SecondCharacterFollowsTheAdvance) {
  const SequenceCase& c = GetParam();
  const Font font = MakeFont(c.fontName, 16, render::clWhite, true);
  Surface together = FilledSurface(80, 32, PixelFormat::pf24bit, render::clBlack);
  Surface apart = together;
  render::RenderText(together, 4, 4, std::string(c.first) + c.second, font, kClearBrush);
  render::RenderText(apart, 4, 4, c.first, font, kClearBrush);
  render::RenderText(apart, 4 + render::MeasureText(font, c.first), 4, c.second, font, kClearBrush);
  EXPECT_TRUE(texttest::SamePixels(together, apart));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SequenceTest,
    testing::Values(SequenceCase{"GothicFullWidth", "ＭＳ ゴシック", "\x82\xa0", "\x82\xa2"},
                    SequenceCase{"GothicHalfWidth", "ＭＳ ゴシック", "A", "|"},
                    SequenceCase{"PGothic", "ＭＳＰゴシック", "W", "\x82\xa2"},
                    SequenceCase{"UnmappedPairBefore", "ＭＳ ゴシック", "\x85\x40", "A"}),
    [](const testing::TestParamInfo<SequenceCase>& paramInfo) { return paramInfo.param.name; });

TEST(BrushTest, SolidBrushFillsTheTextBoxOnly) {
  constexpr TColor kSentinel = render::RGB(10, 200, 30);
  constexpr TColor kBrushColor = render::RGB(255, 0, 0);
  Surface surface = FilledSurface(64, 40, PixelFormat::pf24bit, kSentinel);
  const Font font = MakeFont("ＭＳ ゴシック", 16, render::clWhite, true);
  const std::string text = "A\x82\xa0";
  render::RenderText(surface, 5, 7, text, font, Brush{kBrushColor, BrushStyle::bsSolid, nullptr});
  const Rect box{5, 7, 5 + render::MeasureText(font, text), 7 + 16};
  ASSERT_EQ(box.Width(), 24);
  int inked = 0;
  for (int y = 0; y < surface.Height(); ++y)
    for (int x = 0; x < surface.Width(); ++x) {
      const TColor pixel = surface.Pixel(x, y);
      if (!texttest::Inside({x, y, x + 1, y + 1}, box)) {
        ASSERT_EQ(pixel, kSentinel) << "outside at " << x << ", " << y;
        continue;
      }
      // White ink over the red box: red stays full, green and blue rise together.
      ASSERT_EQ(render::RedOf(pixel), 255u) << x << ", " << y;
      ASSERT_EQ(render::GreenOf(pixel), render::BlueOf(pixel)) << x << ", " << y;
      inked += pixel != kBrushColor;
    }
  EXPECT_GT(inked, 20);
}

TEST(BrushTest, SolidBrushFillsTheCellsOfUndrawableBytes) {
  Surface surface = FilledSurface(40, 24, PixelFormat::pf24bit, render::clBlack);
  render::RenderText(surface, 0, 0, "\x85\x40", MakeFont("ＭＳ ゴシック", 16),
                     Brush{render::clGray, BrushStyle::bsSolid, nullptr});
  EXPECT_EQ(InkBox(surface, render::clBlack), (Rect{0, 0, 16, 16}));
  EXPECT_EQ(surface.Pixel(8, 8), render::clGray);
}

TEST(BrushTest, ClearBrushLeavesUndrawableBytesInvisible) {
  const Surface before = FilledSurface(40, 24, PixelFormat::pf24bit, render::clBlack);
  Surface surface = before;
  render::RenderText(surface, 2, 2, std::string("\x85\x40\x80\xff\x82\x01\x1f\x82", 8),
                     MakeFont("ＭＳ ゴシック", 16), kClearBrush);
  EXPECT_TRUE(texttest::SamePixels(surface, before));
}

struct FormatCase {
  const char* name;
  PixelFormat format;
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

class BlendTest : public testing::TestWithParam<FormatCase> {};

TEST_P(BlendTest, WhiteInkOnBlackReachesWhite) {
  Surface surface = FilledSurface(40, 40, GetParam().format, render::clBlack);
  render::RenderText(surface, 4, 4, "\x8a\xbf", MakeFont("ＭＳ 明朝", 30), kClearBrush);
  bool full = false, partial = false;
  for (int y = 0; y < surface.Height(); ++y)
    for (int x = 0; x < surface.Width(); ++x) {
      const TColor pixel = surface.Pixel(x, y);
      full |= pixel == render::clWhite;
      partial |= pixel != render::clWhite && pixel != render::clBlack;
    }
  EXPECT_TRUE(full);
  EXPECT_TRUE(partial) << "edges are not anti-aliased";
}

// Each channel is blended on its own: red ink over blue keeps red plus blue
// at full strength and green at zero.
TEST_P(BlendTest, ChannelsBlendByCoverage) {
  constexpr TColor kBlue = render::RGB(0, 0, 255);
  Surface surface = FilledSurface(40, 40, GetParam().format, kBlue);
  render::RenderText(surface, 4, 4, "\x82\xa0", MakeFont("ＭＳ ゴシック", 30, render::RGB(255, 0, 0)),
                     kClearBrush);
  const unsigned tolerance = GetParam().format == PixelFormat::pf16bit ? 9 : 1;
  int partial = 0;
  for (int y = 0; y < surface.Height(); ++y)
    for (int x = 0; x < surface.Width(); ++x) {
      const TColor pixel = surface.Pixel(x, y);
      ASSERT_EQ(render::GreenOf(pixel), 0u);
      ASSERT_NEAR(render::RedOf(pixel) + render::BlueOf(pixel), 255u, tolerance) << x << ", " << y;
      partial += render::RedOf(pixel) > 40 && render::RedOf(pixel) < 215;
    }
  EXPECT_GT(partial, 0);
  EXPECT_EQ(surface.Pixel(0, 0), kBlue);
}

INSTANTIATE_TEST_SUITE_P(Formats, BlendTest,
                         testing::Values(FormatCase{"Rgb24", PixelFormat::pf24bit},
                                         FormatCase{"Device", PixelFormat::pfDevice},
                                         FormatCase{"Rgb565", PixelFormat::pf16bit}),
                         [](const testing::TestParamInfo<FormatCase>& paramInfo) {
                           return paramInfo.param.name;
                         });

// x and y are the top-left corner of the text, and visible tells whether any part of it reaches
// the surface.
struct ClipCase {
  const char* name;
  int x, y;
  bool visible;
};

void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.name; }

class ClipTest : public testing::TestWithParam<ClipCase> {};

TEST_P(ClipTest, DrawsOnlyWhatFalls) {
  const ClipCase& c = GetParam();
  const Surface before = FilledSurface(12, 10, PixelFormat::pf24bit, render::clBlack);
  Surface surface = before;
  const std::string text = "\x8a\xbf\x8e\x9a\x82\xa0";
  render::RenderText(surface, c.x, c.y, text, MakeFont("ＭＳ ゴシック", 30, render::clWhite, true),
                     Brush{render::clGray, BrushStyle::bsSolid, nullptr});
  EXPECT_EQ(!texttest::SamePixels(surface, before), c.visible);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClipTest,
    testing::Values(ClipCase{"AboveLeft", -20, -20, true}, ClipCase{"Inside", 2, 2, true},
                    ClipCase{"BelowRight", 8, 6, true}, ClipCase{"FarRight", 1000, 0, false},
                    ClipCase{"FarBelow", 0, 1000, false}, ClipCase{"FarLeft", -1000, 0, false},
                    ClipCase{"LargestPosition", INT_MAX, INT_MAX, false},
                    ClipCase{"SmallestPosition", INT_MIN, INT_MIN, false}),
    [](const testing::TestParamInfo<ClipCase>& paramInfo) { return paramInfo.param.name; });

TEST(HeightTest, WildHeightsDrawWithoutFailing) {
  Surface surface = FilledSurface(16, 16, PixelFormat::pf24bit, render::clBlack);
  render::RenderText(surface, 0, 0, "\x82\xa0", MakeFont("ＭＳ ゴシック", INT_MIN), kClearBrush);
  render::RenderText(surface, 0, 0, "\x82\xa0", MakeFont("ＭＳ ゴシック", 0), kClearBrush);
  EXPECT_GT(render::MeasureText(MakeFont("ＭＳ ゴシック", INT_MAX), "\x82\xa0"), 0);
}

}  // namespace
