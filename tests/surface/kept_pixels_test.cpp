// The large pixel buffers that freed surfaces leave: kept for the next
// surface of the same byte size, under a cap, and shown to that surface as
// fresh pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "render/surface.h"
#include "render/surface_pixels.h"
#include "surface_test_util.h"

namespace {

using namespace surfacetest;
using render::KeptPixelBytes;
using render::kKeptPixelsCapBytes;
using render::kKeptPixelsMinBytes;
using enum render::PixelFormat;

constexpr size_t kScreenBytes = size_t{640} * 480 * 4;

bool AllZero(const Surface& surface) {
  for (int y = 0; y < surface.Height(); ++y) {
    const auto row = surface.ScanLine(y);
    if (!std::all_of(row.begin(), row.end(), [](uint8_t b) { return b == 0; })) return false;
  }
  return true;
}

class KeptPixels : public testing::Test {
 protected:
  void SetUp() override { render::ReleaseKeptPixels(); }
  void TearDown() override { render::ReleaseKeptPixels(); }
};

TEST_F(KeptPixels, AFreedBufferServesTheNextSurfaceOfItsByteSizeZeroed) {
  std::optional<Surface> first = Filled(640, 480, pfDevice, render::clWhite);
  const uint8_t* buffer = first->ScanLine(0).data();
  first.reset();
  EXPECT_EQ(KeptPixelBytes(), kScreenBytes);
  // Another shape of the same bytes takes it, and sees none of the white.
  const Surface next(480, 640, pfDevice);
  EXPECT_EQ(next.ScanLine(0).data(), buffer);
  EXPECT_EQ(KeptPixelBytes(), 0u);
  EXPECT_TRUE(AllZero(next));
}

TEST_F(KeptPixels, ABufferOfAnotherSizeStaysKept) {
  std::optional<Surface> first = Filled(640, 480, pfDevice, render::clWhite);
  first.reset();
  const Surface other(640, 479, pfDevice);
  EXPECT_EQ(KeptPixelBytes(), kScreenBytes);
  EXPECT_TRUE(AllZero(other));
}

TEST_F(KeptPixels, ResizingAndCopyingTakeAKeptBufferAsFreshPixels) {
  std::optional<Surface> first = Filled(640, 480, pf24bit, render::clWhite);
  const Surface copy = *first;
  first.reset();
  Surface resized(8, 8, pf24bit);
  resized.SetSize(640, 480);
  EXPECT_EQ(KeptPixelBytes(), 0u);
  EXPECT_TRUE(AllZero(resized));
  // A copy of a copy takes the kept buffer and holds the copied pixels.
  const Surface white = Filled(640, 480, pfDevice, render::clWhite);
  std::optional<Surface> freed = Surface(640, 480, pfDevice);
  freed.reset();
  const Surface again = white;
  EXPECT_EQ(KeptPixelBytes(), 0u);
  EXPECT_EQ(again.Pixel(0, 0), render::clWhite);
  EXPECT_EQ(again.Pixel(639, 479), render::clWhite);
  EXPECT_EQ(copy.Pixel(639, 479), render::clWhite);
}

TEST_F(KeptPixels, ADecodedPictureInAKeptBufferShowsItsOwnPixels) {
  const Surface picture = Marked(320, 240, pf24bit);
  const std::vector<uint8_t> bmp = picture.SaveToStream();
  std::optional<Surface> stale = Filled(320, 240, pf24bit, render::clWhite);
  stale.reset();
  Surface loaded;
  loaded.LoadFromStream(bmp);
  EXPECT_EQ(KeptPixelBytes(), 0u);
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x) ASSERT_EQ(loaded.Pixel(x, y), picture.Pixel(x, y)) << x << "," << y;
}

TEST_F(KeptPixels, SmallBuffersAndBuffersOverTheCapAreNotKept) {
  { const Surface small(100, 100, pfDevice); }
  ASSERT_LT(size_t{100} * 100 * 4, kKeptPixelsMinBytes);
  EXPECT_EQ(KeptPixelBytes(), 0u);
  // Rows of 4 KB, one more than the cap holds.
  const int rows = static_cast<int>(kKeptPixelsCapBytes / 4096) + 1;
  { const Surface huge(1024, rows, pfDevice); }
  EXPECT_EQ(KeptPixelBytes(), 0u);
}

TEST_F(KeptPixels, TheCapHoldsAndTheOldestGoFirst) {
  // Rows of 1 KB: each surface of its own byte size, growing from 192 KB.
  constexpr int kFirstRows = 192;
  auto bytes = [](int rows) { return size_t{1024} * static_cast<size_t>(rows); };
  size_t freed = 0;
  int last = kFirstRows;
  for (int rows = kFirstRows; freed <= 2 * kKeptPixelsCapBytes; ++rows) {
    { const Surface s(256, rows, pfDevice); }
    freed += bytes(rows);
    last = rows;
    EXPECT_LE(KeptPixelBytes(), kKeptPixelsCapBytes);
  }
  EXPECT_GT(KeptPixelBytes(), kKeptPixelsCapBytes - bytes(last));
  const size_t kept = KeptPixelBytes();
  const Surface newest(256, last, pfDevice);
  EXPECT_EQ(KeptPixelBytes(), kept - bytes(last));
  const Surface first(256, kFirstRows, pfDevice);
  EXPECT_EQ(KeptPixelBytes(), kept - bytes(last));
}

TEST_F(KeptPixels, ReleasingLetsEveryBufferGo) {
  std::optional<Surface> s(std::in_place, 640, 480, pf24bit);
  s.reset();
  ASSERT_GT(KeptPixelBytes(), 0u);
  render::ReleaseKeptPixels();
  EXPECT_EQ(KeptPixelBytes(), 0u);
}

}  // namespace
