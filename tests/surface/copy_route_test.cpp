// The direct row loops of the copies give the same pixels as the generic
// way through a line of converted values, for every pair of formats, every
// copy mode and every shape of copy.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "render/raster_blit.h"
#include "render/raster_pixels.h"
#include "render/surface.h"
#include "surface_test_util.h"

namespace {

using namespace surfacetest;
using render::CopyMode;
using render::raster::Box;
using render::raster::Route;
using enum render::PixelFormat;

constexpr std::array kFormats = {pf1bit, pf8bit, pf16bit, pf24bit, pfDevice};
constexpr std::array kModes = {CopyMode::cmSrcCopy, CopyMode::cmSrcAnd, CopyMode::cmSrcPaint,
                               CopyMode::cmNotSrcCopy, CopyMode::cmDstInvert};
constexpr std::array kModeNames = {"cmSrcCopy", "cmSrcAnd", "cmSrcPaint", "cmNotSrcCopy", "cmDstInvert"};

// Every pixel of its own stored value, drawn from `seed`; a paletted surface
// gets a palette of its own unless it shares `palette`.
Surface Noise(int width, int height, PixelFormat format, uint32_t seed, const std::vector<TColor>& palette) {
  Surface surface(width, height, format);
  std::mt19937 random(seed);
  if (render::raster::IsPaletted(format)) {
    std::vector<TColor> colors = palette;
    if (colors.empty())
      for (int i = 0; i < 256; ++i) colors.push_back(random() & 0xFFFFFF);
    surface.SetPalette(colors);
  }
  const uint32_t mask = format == pf1bit ? 1 : format == pf8bit ? 0xFF : format == pf16bit ? 0xFFFF : 0xFFFFFF;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) render::raster::StoreStored(surface, x, y, random() & mask);
  return surface;
}

std::vector<TColor> SharedPalette() {
  std::vector<TColor> palette(256);
  std::mt19937 random(7);
  for (TColor& c : palette) c = random() & 0xFFFFFF;
  return palette;
}

struct Shape {
  const char* name;
  Box to, from;
};
// The source is 29x9 and the destination 37x11: odd widths leave pixels over
// after whole vectors and start 1-bit rows inside a byte.
constexpr Shape kShapes[] = {
    {"Draw", {3, 1, 32, 10}, {0, 0, 29, 9}},
    {"ClippedOnEverySide", {-5, -2, 24, 7}, {0, 0, 29, 9}},
    {"SourceRectInside", {11, 2, 28, 9}, {5, 1, 22, 8}},
    {"SourceRectOutside", {0, 0, 20, 6}, {20, 5, 40, 11}},
    {"StretchedWider", {0, 0, 37, 11}, {0, 0, 29, 9}},
    {"SqueezedNarrower", {2, 1, 15, 6}, {0, 0, 29, 9}},
};

struct Pair {
  PixelFormat from, to;
  bool sharedPalette;
};
std::vector<Pair> AllPairs() {
  std::vector<Pair> pairs;
  for (PixelFormat from : kFormats)
    for (PixelFormat to : kFormats) {
      pairs.push_back({from, to, false});
      if (from == to && render::raster::IsPaletted(from)) pairs.push_back({from, to, true});
    }
  return pairs;
}

std::string PairName(const Pair& p) {
  return std::string(FormatName(p.from)) + "To" + FormatName(p.to) + (p.sharedPalette ? "SharedPalette" : "");
}

std::vector<uint8_t> Bytes(const Surface& surface) {
  std::vector<uint8_t> bytes;
  for (int y = 0; y < surface.Height(); ++y) {
    const auto row = surface.ScanLine(y);
    bytes.insert(bytes.end(), row.begin(), row.end());
  }
  return bytes;
}

class CopyRouteTest : public ::testing::TestWithParam<Pair> {
 protected:
  std::vector<TColor> palette = GetParam().sharedPalette ? SharedPalette() : std::vector<TColor>{};
  Surface source = Noise(29, 9, GetParam().from, 1, palette);
  Surface destination = Noise(37, 11, GetParam().to, 2, palette);
};

TEST_P(CopyRouteTest, DirectRowsGiveTheGenericPixels) {
  for (const Shape& shape : kShapes) {
    for (size_t m = 0; m < kModes.size(); ++m) {
      SCOPED_TRACE(std::string(shape.name) + ", " + kModeNames[m]);
      Surface fast = destination, generic = destination;
      render::raster::Blit(fast, shape.to, source, shape.from, kModes[m], Route::kFastest);
      render::raster::Blit(generic, shape.to, source, shape.from, kModes[m], Route::kGeneric);
      EXPECT_EQ(Bytes(fast), Bytes(generic));
      EXPECT_NE(Bytes(generic), Bytes(destination)) << "the copy changed nothing";
    }
  }
}

TEST_P(CopyRouteTest, MaskedRunsGiveTheGenericPixels) {
  std::mt19937 random(3);
  std::vector<bool> transparent(static_cast<size_t>(source.Width() * source.Height()));
  for (size_t i = 0; i < transparent.size(); ++i) transparent[i] = random() % 3 == 0;
  for (auto [x, y] : {std::pair{3, 1}, {-4, -2}, {20, 5}}) {
    SCOPED_TRACE("at " + std::to_string(x) + "," + std::to_string(y));
    Surface fast = destination, generic = destination;
    render::raster::BlitMasked(fast, x, y, source, transparent, Route::kFastest);
    render::raster::BlitMasked(generic, x, y, source, transparent, Route::kGeneric);
    EXPECT_EQ(Bytes(fast), Bytes(generic));
    EXPECT_NE(Bytes(generic), Bytes(destination)) << "the copy changed nothing";
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, CopyRouteTest, ::testing::ValuesIn(AllPairs()),
                         [](const auto& paramInfo) { return PairName(paramInfo.param); });

// The widening the row loops compute is the colour every 5-6-5 word stands for.
TEST(Widen565, EveryWordWidensToItsColour) {
  for (uint32_t word = 0; word <= 0xFFFF; ++word)
    ASSERT_EQ(render::raster::SwapRedBlue(render::raster::Widen565(word)),
              render::ColorFrom565(static_cast<uint16_t>(word)))
        << "word " << word;
}

}  // namespace
