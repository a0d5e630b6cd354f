// Decoding every kind of BMP the reader takes, from files built field by
// field, and writing surfaces back.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bmp_builder.h"
#include "render/bmp_codec.h"

namespace {

using namespace bmptest;
using render::PixelFormat;
using render::RGB;
using render::Surface;
using enum render::PixelFormat;

// Colours are compared as hex text so that a failed expectation prints the channel digits rather
// than a decimal number.
std::string Hex(TColor c) {
  char text[16];
  std::snprintf(text, sizeof text, "%06X", c);
  return text;
}

constexpr TColor kWhite = render::clWhite, kBlack = render::clBlack;

// The spec is a function, so the file is built inside the running test rather than while the table
// is initialised. `rows` holds the expected picture top row first, whatever order the file stores,
// and needs at least one row because the test reads `rows[0]` for the width.
struct DecodeCase {
  const char* name;
  std::function<BmpSpec()> spec;
  PixelFormat format;
  std::vector<std::vector<TColor>> rows;  // top row first
  size_t trailing = 0;                    // junk bytes appended after the file
};

// Must stay above kDecodeCases: both are initialised at run time in order of definition, and that
// table calls Colors, which reads this palette. An entry depends on its index alone, so these 16
// also match the start of any longer TestPalette.
const std::vector<TColor> kPal = TestPalette(16);

// Turns palette indices into the colours expected on screen. Indices are not checked and must be
// below 16; cases that need higher ones call TestPalette(256) directly.
std::vector<TColor> Colors(std::initializer_list<size_t> indices) {
  std::vector<TColor> out;
  for (size_t i : indices) out.push_back(kPal[i]);
  return out;
}

// `fileRows` is in stored order: bottom row first for a positive height, top row first for a
// negative one. Palette and `colorsUsed` are set together, so a case that changes one must keep
// the other in step, unless it switches to a core header, where BuildBmp writes no colour count.
BmpSpec Indexed(int bits, int width, int height, std::vector<std::vector<uint32_t>> fileRows) {
  BmpSpec s;
  s.bits = static_cast<uint16_t>(bits);
  s.width = width;
  s.height = height;
  s.palette = TestPalette(bits == 1 ? 2 : 16);
  s.colorsUsed = static_cast<uint32_t>(s.palette.size());
  s.pixels = PackRows(bits, fileRows);
  return s;
}

// Pixel values are whole little-endian numbers, so 0x123456 at 24 bits is stored as 56 34 12,
// which is blue, green, red.
BmpSpec TrueColor(uint32_t headerSize, int bits, uint32_t compression, std::vector<uint32_t> masks, int width,
                  int height, std::vector<std::vector<uint32_t>> fileRows) {
  BmpSpec s;
  s.headerSize = headerSize;
  s.bits = static_cast<uint16_t>(bits);
  s.compression = compression;
  s.masks = std::move(masks);
  s.width = width;
  s.height = height;
  s.pixels = PackRows(bits, fileRows);
  return s;
}

// `codes` goes into the file untouched, without PackRows, because run-length data has its own
// padding rules. Compression 1 is the 8-bit coding and 2 the 4-bit one.
BmpSpec Rle(int bits, int width, int height, std::vector<uint8_t> codes) {
  BmpSpec s;
  s.bits = static_cast<uint16_t>(bits);
  s.compression = bits == 8 ? 1 : 2;
  s.width = width;
  s.height = height;
  s.palette = TestPalette(16);
  s.colorsUsed = 16;
  s.pixels = std::move(codes);
  return s;
}

const DecodeCase kDecodeCases[] = {
    {"Info4BitBottomUp",
     [] {
       // The height is positive, so {1, 2, 3} is stored first but expected as the lower row.
       // Four-bit files come back as pf8bit.
       return Indexed(4, 3, 2, {{1, 2, 3}, {4, 5, 15}});
     },
     pf8bit,
     {Colors({4, 5, 15}), Colors({1, 2, 3})}},
    {"Info8BitTopDown",
     [] {
       // The negative height marks the first stored row as the top one, so the expected rows keep
       // the file's order.
       return Indexed(8, 3, -2, {{1, 2, 3}, {4, 5, 15}});
     },
     pf8bit,
     {Colors({1, 2, 3}), Colors({4, 5, 15})}},
    {"Info1BitTenWide",
     [] {
       // Ten pixels spill into a second byte: the bits pack to 0x9A and 0x40, then two zero bytes
       // fill the row to four.
       return Indexed(1, 10, 1, {{1, 0, 0, 1, 1, 0, 1, 0, 0, 1}});
     },
     pf1bit,
     {{TestPalette(2)[1], TestPalette(2)[0], TestPalette(2)[0], TestPalette(2)[1], TestPalette(2)[1],
       TestPalette(2)[0], TestPalette(2)[1], TestPalette(2)[0], TestPalette(2)[0], TestPalette(2)[1]}}},
    {"Core8BitTriples",
     [] {
       BmpSpec s = Indexed(8, 2, 1, {{255, 7}});
       s.headerSize = 12;
       // A core header has no field for the number of colours, so an 8-bit file carries the full
       // 256 entries, here of three bytes each.
       s.palette = TestPalette(256);
       return s;
     },
     pf8bit,
     {{TestPalette(256)[255], TestPalette(256)[7]}}},
    {"Core1Bit",
     [] {
       BmpSpec s = Indexed(1, 2, 1, {{0, 1}});
       s.headerSize = 12;
       return s;
     },
     pf1bit,
     {{TestPalette(2)[0], TestPalette(2)[1]}}},
    {"FewerPaletteEntriesThanBits",
     [] {
       BmpSpec s = Indexed(8, 3, 1, {{2, 0, 1}});
       s.palette.resize(3);
       s.colorsUsed = 3;
       return s;
     },
     pf8bit,
     {Colors({2, 0, 1})}},
    {"Rgb555",
     [] {
       return TrueColor(40, 16, 0, {}, 3, 1, {{0x7FFF, 0x7C00, 0x0001}});
     },
     pf16bit,
     {{kWhite, RGB(255, 0, 0), RGB(0, 0, 8)}}},
    {"Bitfields444AfterInfoHeader",
     [] {
       // 0x888 has 8 of 15 in each channel, or 136 of 255. In 5-6-5 that is kept as 17, 34 and 17,
       // which widen to 140, 138 and 140.
       return TrueColor(40, 16, 3, {0xF00, 0x0F0, 0x00F}, 3, 1, {{0xFFF, 0xF00, 0x888}});
     },
     pf16bit,
     {{kWhite, RGB(255, 0, 0), RGB(140, 138, 140)}}},
    {"V4Bitfields565",
     [] {
       // 0x0821 sets the lowest bit of each channel. One step is 8 in a five-bit channel and 4 in
       // the six-bit one.
       return TrueColor(108, 16, 3, {0xF800, 0x07E0, 0x001F}, 2, 1, {{0xF81F, 0x0821}});
     },
     pf16bit,
     {{RGB(255, 0, 255), RGB(8, 4, 8)}}},
    {"V5Rgb24TopDown",
     [] {
       return TrueColor(124, 24, 0, {}, 2, -2, {{0x123456, 0xFFFFFF}, {0x000000, 0xFF0000}});
     },
     pf24bit,
     {{RGB(0x12, 0x34, 0x56), kWhite}, {kBlack, RGB(255, 0, 0)}}},
    {"Rgb32IgnoresFourthByte",
     [] {
       return TrueColor(40, 32, 0, {}, 2, 1, {{0x77123456, 0xFF00FF00}});
     },
     pfDevice,
     {{RGB(0x12, 0x34, 0x56), RGB(0, 255, 0)}}},
    {"Bitfields32ColourInTopBytes",
     [] {
       // The low byte 0x44 lies outside all three masks and must not reach the result.
       return TrueColor(124, 32, 3, {0xFF000000, 0x00FF0000, 0x0000FF00}, 1, 1, {{0x11223344}});
     },
     pfDevice,
     {{RGB(0x11, 0x22, 0x33)}}},
    {"Bitfields32TenBitChannels",
     [] {
       // Red is 1023 of 1023 and green 512 of 1023, so ten bits scale down to 255 and 128.
       return TrueColor(40, 32, 3, {0x3FF00000, 0x000FFC00, 0x000003FF}, 1, 1, {{1023u << 20 | 512u << 10}});
     },
     pfDevice,
     {{RGB(255, 128, 0)}}},
    {"Rle8RunsAbsoluteDeltaEndOfLine",
     [] {
       // Row 0 is the bottom row, and a delta moves to later rows, which are higher in the
       // picture. The second delta has no sideways step, so its run starts at column 4, where the
       // 5s ended. Skipped pixels are expected to have index 0.
       return Rle(8, 6, 3,
                  {0x03, 0x01, 0x00, 0x03, 0x02, 0x03, 0x04, 0x00,  // row 0: run, absolute with its pad byte
                   0x00, 0x00,                                      // end of line
                   0x00, 0x02, 0x02, 0x00, 0x02, 0x05,              // row 1: delta right by 2, run
                   0x00, 0x02, 0x00, 0x01, 0x02, 0x07,              // delta down into row 2, run
                   0x00, 0x01});
     },
     pf8bit,
     {Colors({0, 0, 0, 0, 7, 7}), Colors({0, 0, 5, 5, 0, 0}), Colors({1, 1, 1, 2, 3, 4})}},
    {"Rle4NibbleRunsAndPaddedAbsolute",
     [] {
       // Absolute data is padded to an even number of bytes: three nibbles fill two bytes and need
       // none, five fill three and need one more.
       return Rle(4, 7, 2,
                  {0x04, 0x12, 0x00, 0x03, 0x34, 0x50,  // row 0: run of 1,2 and absolute 3,4,5
                   0x00, 0x00,                          // end of line
                   0x00, 0x05, 0x67, 0x89, 0xA0, 0x00,  // row 1: five nibbles, padded
                   0x00, 0x01});
     },
     pf8bit,
     {Colors({6, 7, 8, 9, 10, 0, 0}), Colors({1, 2, 1, 2, 3, 4, 5})}},
    {"RleRunsIntoRowPaddingAreCut",
     [] {
       // The run of eight covers five visible pixels and three of padding. The delta then moves to
       // column 7, so the 4 written there must not show up or wrap into another row.
       return Rle(8, 5, 2,
                  {0x08, 0x03, 0x00, 0x00,              // row 0 padded to 8 pixels
                   0x00, 0x02, 0x07, 0x00, 0x01, 0x04,  // delta into the padding, a run there
                   0x00, 0x01});
     },
     pf8bit,
     {Colors({0, 0, 0, 0, 0}), Colors({3, 3, 3, 3, 3})}},
    {"RleEndOfBitmapAtOnce",
     [] {
       return Rle(8, 2, 2, {0x00, 0x01});
     },
     pf8bit,
     {Colors({0, 0}), Colors({0, 0})}},
    {"LastRowPaddingMissing",
     [] {
       BmpSpec s = TrueColor(40, 24, 0, {}, 1, 2, {{0x0000FF}, {0xFF0000}});
       // A stored row is three colour bytes and one of padding. Dropping the final byte leaves
       // seven, with every colour still present.
       s.pixels.pop_back();
       return s;
     },
     pf24bit,
     {{RGB(255, 0, 0)}, {RGB(0, 0, 255)}}},
    {"GapBeforePixels",
     [] {
       BmpSpec s = Indexed(8, 2, 1, {{3, 4}});
       // The palette ends at 14 + 40 + 64 = 118, so the pixels start at 128 and BuildBmp fills the
       // ten bytes between with zeros.
       s.offBits = 14 + 40 + 16 * 4 + 10;
       return s;
     },
     pf8bit,
     {Colors({3, 4})}},
    {"TrailingBytesIgnored",
     [] {
       return Indexed(8, 2, 1, {{3, 4}});
     },
     pf8bit,
     {Colors({3, 4})},
     100},
    {"RleTrailingBytesIgnored",
     [] {
       return Rle(8, 2, 1, {0x02, 0x09, 0x00, 0x01});
     },
     pf8bit,
     {Colors({9, 9})},
     33},
};

class DecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTest, GivesThePixelsOfTheFile) {
  const DecodeCase& c = GetParam();
  std::vector<uint8_t> file = BuildBmp(c.spec());
  file.resize(file.size() + c.trailing, 0xEE);
  const Surface surface = render::ReadBmp(file);
  ASSERT_EQ(surface.GetPixelFormat(), c.format);
  ASSERT_EQ(surface.Height(), static_cast<int>(c.rows.size()));
  ASSERT_EQ(surface.Width(), static_cast<int>(c.rows[0].size()));
  for (int y = 0; y < surface.Height(); ++y)
    for (int x = 0; x < surface.Width(); ++x)
      EXPECT_EQ(Hex(surface.Pixel(x, y)), Hex(c.rows[static_cast<size_t>(y)][static_cast<size_t>(x)]))
          << "at " << x << "," << y;
  if (c.format == pfDevice) {
    EXPECT_EQ(surface.ScanLine(0)[3], 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, DecodeTest, ::testing::ValuesIn(kDecodeCases),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST(Decode, SidesUpTo16384Pixels) {
  const Surface wide = render::ReadBmp(BuildBmp(Rle(8, 16384, 1, {0x00, 0x01})));
  EXPECT_EQ(wide.Width(), 16384);
  const Surface tall = render::ReadBmp(BuildBmp(Rle(8, 1, 16384, {0x00, 0x01})));
  EXPECT_EQ(tall.Height(), 16384);
}

TEST(Decode, PaletteOfPalettedFilesIsKept) {
  const Surface surface = render::ReadBmp(BuildBmp(Indexed(4, 1, 1, {{3}})));
  ASSERT_EQ(surface.Palette().size(), 256u);
  for (size_t i = 0; i < 16; ++i) EXPECT_EQ(surface.Palette()[i], kPal[i]);
  EXPECT_EQ(surface.Palette()[16], kBlack);
  EXPECT_EQ(surface.ScanLine(0)[0], 3);
}

// A surface written and read back has the same format, palette and pixels.
TEST(Write, RoundTripInEveryFormat) {
  for (PixelFormat format : {pf1bit, pf8bit, pf16bit, pf24bit, pfDevice}) {
    SCOPED_TRACE(static_cast<int>(format));
    Surface surface(13, 5, format);
    if (format == pf8bit) surface.SetPalette(TestPalette(256));
    if (format == pf1bit) surface.SetPalette(std::vector<TColor>{RGB(9, 8, 7), RGB(200, 100, 50)});
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 13; ++x) {
        const uint32_t v = static_cast<uint32_t>(x * 7 + y * 31);
        const TColor any = RGB(v * 13, v * 29, v * 53);
        surface.SetPixel(x, y, format == pf8bit ? TestPalette(256)[v % 256] : (x + y) % 3 ? any : kWhite);
      }
    const std::vector<uint8_t> file = render::WriteBmp(surface);
    ASSERT_GE(file.size(), 54u);
    const auto u32 = [&](size_t at) {
      return static_cast<uint32_t>(file[at] | file[at + 1] << 8 | file[at + 2] << 16 | file[at + 3] << 24);
    };
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(u32(2), file.size());
    EXPECT_EQ(u32(14), 40u);
    EXPECT_EQ(u32(18), 13u);
    EXPECT_EQ(u32(22), 5u);  // positive: bottom-up
    EXPECT_EQ(file[28], BitsPerPixel(format));
    EXPECT_EQ(u32(30), format == pf16bit ? 3u : 0u);
    if (format == pf16bit) {
      EXPECT_EQ(u32(54), 0xF800u);
      EXPECT_EQ(u32(58), 0x07E0u);
      EXPECT_EQ(u32(62), 0x001Fu);
    }
    const Surface back = render::ReadBmp(file);
    ASSERT_EQ(back.GetPixelFormat(), format);
    ASSERT_EQ(back.Width(), 13);
    EXPECT_TRUE(std::ranges::equal(back.Palette(), surface.Palette()));
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 13; ++x)
        EXPECT_EQ(Hex(back.Pixel(x, y)), Hex(surface.Pixel(x, y))) << x << "," << y;
  }
}

TEST(Write, BottomRowComesFirstAndRowsArePadded) {
  Surface surface(3, 2, pf24bit);
  surface.SetPixel(0, 1, RGB(1, 2, 3));  // bottom-left
  surface.SetPixel(2, 0, RGB(4, 5, 6));  // top-right
  const std::vector<uint8_t> file = render::WriteBmp(surface);
  ASSERT_EQ(file.size(), 54u + 2 * 12);
  EXPECT_EQ(std::vector<uint8_t>(file.begin() + 54, file.begin() + 57), (std::vector<uint8_t>{3, 2, 1}));
  EXPECT_EQ(std::vector<uint8_t>(file.begin() + 66 + 6, file.begin() + 66 + 9),
            (std::vector<uint8_t>{6, 5, 4}));
  EXPECT_EQ(std::vector<uint8_t>(file.begin() + 63, file.begin() + 66), (std::vector<uint8_t>{0, 0, 0}));
}

TEST(Write, UnusedBitsAndBytesAreZero) {
  Surface bits(3, 1, pf1bit);
  bits.ScanLine(0)[0] = 0xFF;  // pixels 3 to 7 lie outside the picture
  const std::vector<uint8_t> bitFile = render::WriteBmp(bits);
  EXPECT_EQ(bitFile[54 + 8], 0xE0);
  Surface device(1, 1, pfDevice);
  device.ScanLine(0)[3] = 0x99;
  const std::vector<uint8_t> deviceFile = render::WriteBmp(device);
  EXPECT_EQ(deviceFile[54 + 3], 0);
}

TEST(Write, Bmp24FromAnyFormat) {
  Surface word(2, 1, pf16bit);
  word.SetPixel(0, 0, kWhite);
  word.SetPixel(1, 0, render::ColorFrom565(0x8410));
  const std::vector<uint8_t> file = render::WriteBmp24(word);
  EXPECT_EQ(file[28], 24);
  const Surface back = render::ReadBmp(file);
  EXPECT_EQ(back.GetPixelFormat(), pf24bit);
  EXPECT_EQ(Hex(back.Pixel(0, 0)), Hex(kWhite));
  EXPECT_EQ(Hex(back.Pixel(1, 0)), Hex(RGB(0x84, 0x82, 0x84)));
  EXPECT_EQ(word.GetPixelFormat(), pf16bit);
}

}  // namespace
