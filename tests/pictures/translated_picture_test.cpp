// Pictures of a translation: PNG files read into surfaces, the file that
// stands for a game picture (PNG before BMP before PRS, in any letter case,
// never one outside the folder), and the size rule: a picture of the game
// picture's size is taken, another is refused with one line, once.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/error.h"
#include "engine/translation_pictures.h"
#include "formats/prs_encoder.h"
#include "picture_support.h"
#include "render/bmp_codec.h"
#include "render/png_file.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using picturetest::Solid;

// A picture whose every pixel differs from its neighbours.
render::Surface Varied(int width, int height) {
  render::Surface s(width, height, render::PixelFormat::pf24bit);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) s.SetPixel(x, y, render::RGB(x * 7 % 256, y * 13 % 256, (x + y) % 256));
  return s;
}

void ExpectSamePixels(const render::Surface& a, const render::Surface& b) {
  ASSERT_EQ(a.Width(), b.Width());
  ASSERT_EQ(a.Height(), b.Height());
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) ASSERT_EQ(a.Pixel(x, y), b.Pixel(x, y)) << x << "," << y;
}

TEST(TranslatedPictures, APngReadsBackAsItsPixels) {
  const render::Surface picture = Varied(37, 21);
  ExpectSamePixels(render::ReadPng(render::WritePng(picture)), picture);
}

TEST(TranslatedPictures, WhatIsNoPngIsAnInvalidBitmap) {
  std::vector<uint8_t> cut = render::WritePng(Varied(40, 30));
  cut.resize(cut.size() / 2);
  for (const std::vector<uint8_t>& file :
       {std::vector<uint8_t>{}, std::vector<uint8_t>{'B', 'M', 0, 0}, cut}) {
    try {
      render::ReadPng(file);
      ADD_FAILURE() << "read " << file.size() << " bytes";
    } catch (const base::PlatformError& error) {
      EXPECT_STREQ(error.what(), base::kInvalidBitmapText);
      EXPECT_FALSE(error.Detail().empty());
    }
  }
}

TEST(TranslatedPictures, TheFileForAGamePictureIsPngThenBmpThenPrsInAnyCase) {
  const std::string dir = testsupport::MakeTempDir("translation");
  const std::vector<uint8_t> bmp = render::WriteBmp24(Solid(picturetest::kRed, 8, 8));
  testsupport::WriteFileBytes(dir + "/gra/a/A001.PRS", formats::Encode(bmp));
  EXPECT_EQ(engine::ReplacementFile(dir, "GRA\\A\\A001.PRS"), dir + "/gra/a/A001.PRS");
  testsupport::WriteFileBytes(dir + "/gra/a/a001.bmp", bmp);
  EXPECT_EQ(engine::ReplacementFile(dir, "GRA\\A\\A001.PRS"), dir + "/gra/a/a001.bmp");
  testsupport::WriteFileBytes(dir + "/gra/a/A001.Png", render::WritePng(Solid(picturetest::kRed, 8, 8)));
  EXPECT_EQ(engine::ReplacementFile(dir, "GRA\\A\\A001.PRS"), dir + "/gra/a/A001.Png");
  EXPECT_EQ(engine::ReplacementFile(dir, "GRA\\A\\A002.PRS"), std::nullopt);
}

TEST(TranslatedPictures, NoFileOutsideTheFolderStandsForAPicture) {
  const std::string dir = testsupport::MakeTempDir("translation");
  const std::string outside = testsupport::MakeTempDir("outside");
  const std::vector<uint8_t> png = render::WritePng(Solid(picturetest::kRed, 8, 8));
  testsupport::WriteFileBytes(outside + "/GRA/B/B001.png", png);
  testsupport::WriteFileBytes(outside + "/B002.png", png);
  fs::create_directories(dir + "/GRA/B");
  fs::create_symlink(outside + "/B002.png", dir + "/GRA/B/B002.png");
  // A name that climbs out of the folder, and a link that leads out of it.
  EXPECT_EQ(engine::ReplacementFile(
                dir + "/GRA", "..\\..\\" + fs::path(outside).filename().string() + "\\GRA\\B\\B001.PRS"),
            std::nullopt);
  EXPECT_EQ(engine::ReplacementFile(dir, "GRA\\B\\B002.PRS"), std::nullopt);
}

TEST(TranslatedPictures, APictureOfTheGamePicturesSizeIsTakenAnotherRefusedOnce) {
  const std::string dir = testsupport::MakeTempDir("translation");
  const render::Surface mine = Varied(64, 48);
  testsupport::WriteFileBytes(dir + "/GRA/A/A001.png", render::WritePng(mine));
  testsupport::WriteFileBytes(dir + "/GRA/A/A002.bmp", render::WriteBmp24(Varied(32, 48)));
  testsupport::WriteFileBytes(dir + "/GRA/A/A003.prs", formats::Encode(render::WriteBmp(mine)));
  const std::vector<uint8_t> original = render::WriteBmp(Solid(picturetest::kBlue, 64, 48));
  engine::PictureReplacements pictures;
  EXPECT_EQ(pictures.For("GRA\\A\\A001.PRS", original), std::nullopt) << "no folder opened";
  pictures.Open(dir);

  const std::optional<std::vector<uint8_t>> png = pictures.For("GRA\\A\\A001.PRS", original);
  ASSERT_TRUE(png);
  ExpectSamePixels(render::ReadBmp(*png), mine);
  const std::optional<std::vector<uint8_t>> prs = pictures.For("GRA\\A\\A003.PRS", original);
  ASSERT_TRUE(prs);
  ExpectSamePixels(render::ReadBmp(*prs), mine);

  testing::internal::CaptureStderr();
  EXPECT_EQ(pictures.For("GRA\\A\\A002.PRS", original), std::nullopt);
  EXPECT_EQ(pictures.For("GRA\\A\\A002.PRS", original), std::nullopt);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(said,
            "quenlow: the translation's picture " + dir +
                "/GRA/A/A002.bmp is 32x48 where the game's picture is 64x48; the game's picture is shown\n");
  EXPECT_EQ(pictures.For("GRA\\A\\A004.PRS", original), std::nullopt);
}

}  // namespace
