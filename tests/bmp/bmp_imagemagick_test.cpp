// Real files: ImageMagick writes a small picture in every BMP version and
// depth it can, and our decoding must match its own decoding of the same file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "render/bmp_codec.h"
#include "test_support.h"

namespace {

using render::TColor;

// The path is fixed and is not searched for in PATH. The test asks access for execute permission
// before it runs any command, so a machine without the program reports a skip and not a failure.
constexpr const char* kConvert = "/usr/bin/convert";

// One row holds both the recipe for a file and what its header must then say. The name becomes
// part of the test's name, so it must be unique and made of letters, digits and underscores.
struct MagickCase {
  const char* name;
  const char* picture;  // "gradient" or "flat"
  // Goes into the shell command unquoted, so one string can carry several options and the empty
  // string adds none.
  const char* options;
  const char* format;  // BMP2 writes core headers, BMP3 info headers, BMP V4 and V5
  uint32_t headerSize;
  uint32_t bits;
  // The header's compression field: 0 is uncompressed, 1 is 8-bit run-length coding, 3 is bit
  // masks. A 12-byte core header has no such field, and the test counts it as 0.
  uint32_t compression;
  bool word565 = false;  // compare as 5-6-5 values, the precision we keep
};

// The three numbers are expectations and are not passed to the program. The format BMP, for
// instance, must come out with a 124-byte header in most rows but with 108 bytes in the last two.
const MagickCase kMagickCases[] = {
    {"Core24", "gradient", "", "BMP2", 12, 24, 0},
    {"Core8", "gradient", "-type Palette", "BMP2", 12, 8, 0},
    {"Core4", "flat", "-type Palette", "BMP2", 12, 4, 0},
    {"Core1", "gradient", "-type Bilevel", "BMP2", 12, 1, 0},
    {"Info24", "gradient", "", "BMP3", 40, 24, 0},
    {"Info32", "gradient", "-alpha set -define bmp3:alpha=true", "BMP3", 40, 32, 0},
    {"Info8", "gradient", "-type Palette -compress None", "BMP3", 40, 8, 0},
    {"Info8Rle", "gradient", "-type Palette -compress RLE", "BMP3", 40, 8, 1},
    {"Info16ColoursAsRle8", "gradient", "-colors 16 -compress RLE", "BMP3", 40, 8, 1},
    {"Info4", "flat", "-type Palette -compress None", "BMP3", 40, 4, 0},
    {"Info1", "gradient", "-type Bilevel", "BMP3", 40, 1, 0},
    {"V5Rgb24", "gradient", "", "BMP", 124, 24, 0},
    {"V5Bitfields32", "gradient", "-alpha set", "BMP", 124, 32, 3},
    {"V5Rgb565", "gradient", "-define bmp:subtype=RGB565", "BMP", 124, 16, 3, true},
    {"V5Rgb555", "gradient", "-define bmp:subtype=RGB555", "BMP", 124, 16, 3, true},
    {"V5Palette8", "gradient", "-type Palette -compress None", "BMP", 124, 8, 0},
    {"V5Palette8Rle", "gradient", "-type Palette -compress RLE", "BMP", 124, 8, 1},
    {"V5Palette4", "flat", "-type Palette", "BMP", 124, 4, 0},
    {"V4Bilevel", "gradient", "-type Bilevel", "BMP", 108, 1, 0},
    {"V4Grey24", "gradient", "-colorspace Gray", "BMP", 108, 24, 0},
};

// Reads a little-endian number from its highest byte down, so 28 00 00 00 in hex gives 40. A file
// too short for the field makes at() throw, which fails the test instead of reading past the end.
uint32_t Le(const std::vector<uint8_t>& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b.at(at + static_cast<size_t>(i));
  return v;
}

// 37 wide, so that every depth pads its rows: a gradient with a few flat
// colours, and a picture of four colours for the 4-bit files.
std::string DrawCommand(const std::string& picture, const std::string& path) {
  // The colours stand in single quotes because the shell would take a # at the start of a word as
  // a comment and drop the rest of the command.
  if (picture == "flat")
    return std::string(kConvert) +
           " -size 37x23 xc:white -fill red -draw 'rectangle 0,0 12,22' -fill '#0000ff'"
           " -draw 'rectangle 13,0 24,10' -fill '#00c000' -draw 'circle 30,15 33,18' '" +
           path + "'";
  // The two points sit at the end of the first row and at the start of the last one, so rows in
  // the wrong order or a lost last column show up as mismatches.
  return std::string(kConvert) +
         " -size 37x23 gradient:'#ff2000-#0040ff' -fill '#00ff00' -draw 'rectangle 3,3 10,8'"
         " -fill white -draw 'point 36,0' -fill black -draw 'point 0,22' '" +
         path + "'";
}

class ImageMagickTest : public ::testing::TestWithParam<MagickCase> {};

TEST_P(ImageMagickTest, DecodesLikeImageMagick) {
  if (access(kConvert, X_OK) != 0) GTEST_SKIP() << kConvert << " is not installed";
  const MagickCase& c = GetParam();
  const std::string dir = testsupport::MakeTempDir("imagemagick");
  const std::string picture = dir + "/picture.png", file = dir + "/picture.bmp";
  ASSERT_EQ(testsupport::RunCommand(DrawCommand(c.picture, picture)), 0) << "could not draw the test picture";
  ASSERT_EQ(testsupport::RunCommand(std::string(kConvert) + " " + testsupport::Quote(picture) + " " +
                                    c.options + " " + c.format + ":" + testsupport::Quote(file)),
            0);
  const std::vector<uint8_t> bytes = testsupport::ReadFileBytes(file);

  // The file must be of the kind the case is named after.
  const uint32_t headerSize = Le(bytes, 14, 4);
  ASSERT_EQ(headerSize, c.headerSize);
  EXPECT_EQ(Le(bytes, headerSize == 12 ? 24 : 28, 2), c.bits);
  EXPECT_EQ(headerSize == 12 ? 0 : Le(bytes, 30, 4), c.compression);

  const render::Surface surface = render::ReadBmp(bytes);
  ASSERT_EQ(surface.Width(), 37);
  ASSERT_EQ(surface.Height(), 23);

  std::string rgb;
  ASSERT_EQ(testsupport::RunCommand(
                std::string(kConvert) + " " + testsupport::Quote(file) + " -depth 8 rgb:-", &rgb),
            0);
  ASSERT_EQ(rgb.size(), 37u * 23u * 3u);
  int mismatches = 0;
  for (int y = 0; y < 23; ++y)
    for (int x = 0; x < 37; ++x) {
      const size_t at = (static_cast<size_t>(y) * 37 + static_cast<size_t>(x)) * 3;
      const auto channel = [&](size_t i) { return static_cast<unsigned>(static_cast<uint8_t>(rgb[at + i])); };
      TColor want = render::RGB(channel(0), channel(1), channel(2));
      if (c.word565) want = render::ColorFrom565(render::ColorTo565(want));
      const TColor got = surface.Pixel(x, y);
      if (got != want && ++mismatches <= 5)
        ADD_FAILURE() << "pixel " << x << "," << y << ": ours " << std::hex << got << ", ImageMagick's "
                      << want;
    }
  EXPECT_EQ(mismatches, 0);
}

INSTANTIATE_TEST_SUITE_P(Files, ImageMagickTest, ::testing::ValuesIn(kMagickCases),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

}  // namespace
