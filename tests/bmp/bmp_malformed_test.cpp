// Malformed files: every corruption gives the invalid-bitmap error and
// nothing is read or written outside the buffers.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/error.h"
#include "bmp_builder.h"
#include "render/bmp_codec.h"

namespace {

using namespace bmptest;
using Bytes = std::vector<uint8_t>;

// Four 8-bit pixels fill a row of exactly 4 bytes, so there is no padding. The last pixel uses
// index 15, the highest that 16 palette entries allow.
BmpSpec Indexed8() {
  BmpSpec s;
  s.bits = 8;
  s.width = 4;
  s.height = 3;
  s.palette = TestPalette(16);
  s.colorsUsed = 16;
  s.pixels = PackRows(8, {{0, 1, 2, 3}, {4, 5, 6, 7}, {8, 9, 10, 15}});
  return s;
}

// Three pixels take 9 bytes, which a BMP row pads to 12. The fields not set here keep the defaults
// of BmpSpec.
BmpSpec Rgb24() {
  BmpSpec s;
  s.width = 3;
  s.height = 2;
  s.pixels = PackRows(24, {{1, 2, 3}, {4, 5, 6}});
  return s;
}

// Nine 1-bit pixels spill into a second byte, and the row is padded to 4. Core palettes have
// 3-byte entries, so the two colours fill bytes 26 to 31 and a cut at 30 falls inside the second.
BmpSpec Core1() {
  BmpSpec s;
  s.headerSize = 12;
  s.bits = 1;
  s.width = 9;
  s.height = 2;
  s.palette = TestPalette(2);
  s.pixels = PackRows(1, {{1, 0, 1, 0, 1, 0, 1, 0, 1}, {0, 1, 0, 1, 0, 1, 0, 1, 0}});
  return s;
}

// 4x2 pictures; the codes of a valid one end in end of line, end of bitmap.
BmpSpec Rle(int bits, Bytes codes) {
  BmpSpec s;
  s.bits = static_cast<uint16_t>(bits);
  // The two fields must agree: compression 1 belongs to 8 bits and 2 to 4 bits. The cases that
  // want a conflict change one of them afterwards.
  s.compression = bits == 8 ? 1 : 2;
  s.width = 4;
  s.height = 2;
  s.palette = TestPalette(16);
  s.colorsUsed = 16;
  // The codes are taken as given. No end of bitmap is added, so each case must bring its own or
  // leave it out on purpose.
  s.pixels = std::move(codes);
  return s;
}
// A full row, end of line, and three pixels in absolute mode.
const Bytes kRle8Body = {0x04, 0x01, 0x00, 0x00, 0x00, 0x03, 0x02, 0x03, 0x04, 0x00};
// The same shape in 4 bits: a run of four pixels alternating 1 and 2, an end of line, then the
// nibbles 1, 2, 3. They fill two bytes, so no pad byte follows, unlike the three bytes above.
// Neither body holds the end of bitmap; a valid file joins 0, 1 to it.
const Bytes kRle4Body = {0x04, 0x12, 0x00, 0x00, 0x00, 0x03, 0x12, 0x30};

Bytes Build(const BmpSpec& s) { return BuildBmp(s); }
template <class Fn>
Bytes With(BmpSpec s, Fn change) {
  // The spec was passed by value, so the change touches this copy alone and the picture is packed
  // into a file only afterwards.
  change(s);
  return BuildBmp(s);
}
// Changes the finished file and not the spec, which reaches fields such as the pixel offset at 10
// and the header size at 14 without moving anything else. The value is stored low byte first, and
// a position past the end throws.
Bytes Patch32(Bytes file, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) file.at(at + static_cast<size_t>(i)) = static_cast<uint8_t>(v >> (8 * i));
  return file;
}
// The size must not exceed the file's length, since resize would then append zeros instead of
// cutting.
Bytes Cut(Bytes file, size_t size) {
  file.resize(size);
  return file;
}
Bytes RleWith(int bits, Bytes codes) { return BuildBmp(Rle(bits, std::move(codes))); }
Bytes Join(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The bytes are made by a function that the test calls, so an exception while building one file
// fails that case alone and not the start of the whole program.
struct Corruption {
  const char* name;
  std::function<Bytes()> make;
};

const Corruption kCorruptions[] = {
    // Truncation.
    {"Empty", [] { return Bytes{}; }},
    {"OnlyMagic",
     [] {
       return Bytes{'B', 'M'};
     }},
    {"FileHeaderOnly", [] { return Cut(Build(Indexed8()), 14); }},
    {"InfoHeaderCut", [] { return Cut(Build(Indexed8()), 53); }},
    {"PaletteCut", [] { return Cut(Build(Indexed8()), 100); }},
    {"PixelsCutByOneByte", [] { return Cut(Build(Indexed8()), Build(Indexed8()).size() - 1); }},
    {"Rgb24LastPixelCut", [] { return Cut(Build(Rgb24()), Build(Rgb24()).size() - 4); }},
    {"CorePaletteCut", [] { return Cut(Build(Core1()), 14 + 12 + 4); }},
    // Header fields.
    {"WrongMagic",
     [] {
       Bytes file = Build(Rgb24());
       std::swap(file[0], file[1]);
       return file;
     }},
    {"HeaderSize0", [] { return Patch32(Build(Rgb24()), 14, 0); }},
    {"HeaderSize41", [] { return Patch32(Build(Rgb24()), 14, 41); }},
    {"HeaderSize64", [] { return Patch32(Build(Rgb24()), 14, 64); }},
    {"HeaderSizeHuge", [] { return Patch32(Build(Rgb24()), 14, 0xFFFFFFFF); }},
    {"V5HeaderCut", [] { return Cut(With(Rgb24(), [](BmpSpec& s) { s.headerSize = 124; }), 100); }},
    {"Width0", [] { return With(Rgb24(), [](BmpSpec& s) { s.width = 0; }); }},
    {"WidthNegative", [] { return With(Rgb24(), [](BmpSpec& s) { s.width = -3; }); }},
    {"Width16385",
     [] {
       // These codes are just an end of bitmap, so the file needs no pixel bytes in proportion to
       // its width. A refusal cannot come from data that is too short.
       return With(Rle(8, {0, 1}), [](BmpSpec& s) { s.width = 16385; });
     }},
    {"WidthIntMin", [] { return With(Rgb24(), [](BmpSpec& s) { s.width = INT_MIN; }); }},
    {"Height0", [] { return With(Rgb24(), [](BmpSpec& s) { s.height = 0; }); }},
    {"Height16385",
     [] {
       return With(Rle(8, {0, 1}), [](BmpSpec& s) { s.height = 16385; });
     }},
    {"HeightMinus16385", [] { return With(Rgb24(), [](BmpSpec& s) { s.height = -16385; }); }},
    {"HeightIntMin", [] { return With(Rgb24(), [](BmpSpec& s) { s.height = INT_MIN; }); }},
    {"CoreWidth0", [] { return With(Core1(), [](BmpSpec& s) { s.width = 0; }); }},
    {"Planes0", [] { return With(Rgb24(), [](BmpSpec& s) { s.planes = 0; }); }},
    {"Planes2", [] { return With(Rgb24(), [](BmpSpec& s) { s.planes = 2; }); }},
    {"Bits0", [] { return With(Rgb24(), [](BmpSpec& s) { s.bits = 0; }); }},
    {"Bits2", [] { return With(Indexed8(), [](BmpSpec& s) { s.bits = 2; }); }},
    {"Bits7", [] { return With(Indexed8(), [](BmpSpec& s) { s.bits = 7; }); }},
    {"Bits33", [] { return With(Rgb24(), [](BmpSpec& s) { s.bits = 33; }); }},
    {"Bits48", [] { return With(Rgb24(), [](BmpSpec& s) { s.bits = 48; }); }},
    {"Core16Bits", [] { return With(Core1(), [](BmpSpec& s) { s.bits = 16; }); }},
    {"Core32Bits", [] { return With(Core1(), [](BmpSpec& s) { s.bits = 32; }); }},
    // Compression.
    {"CompressionJpeg", [] { return With(Rgb24(), [](BmpSpec& s) { s.compression = 4; }); }},
    {"CompressionPng", [] { return With(Rgb24(), [](BmpSpec& s) { s.compression = 5; }); }},
    {"CompressionAlphaBitfields", [] { return With(Rgb24(), [](BmpSpec& s) { s.compression = 6; }); }},
    {"CompressionHuge", [] { return With(Rgb24(), [](BmpSpec& s) { s.compression = 0x80000001; }); }},
    {"Rle8With4Bits",
     [] {
       // The codes are valid 4-bit ones and only the compression field is changed, so the conflict
       // between depth and compression is the single fault.
       return With(Rle(4, Join(kRle4Body, {0, 1})), [](BmpSpec& s) { s.compression = 1; });
     }},
    {"Rle4With8Bits",
     [] {
       return With(Rle(8, Join(kRle8Body, {0, 1})), [](BmpSpec& s) { s.compression = 2; });
     }},
    {"BitfieldsWith24Bits",
     [] {
       return With(Rgb24(), [](BmpSpec& s) {
         s.compression = 3;
         // The masks are ordinary ones for 8-bit channels, which leaves the depth of 24 as the
         // only thing wrong.
         s.masks = {0xFF0000, 0xFF00, 0xFF};
       });
     }},
    {"BitfieldsWith8Bits", [] { return With(Indexed8(), [](BmpSpec& s) { s.compression = 3; }); }},
    {"Rle8TopDown",
     [] {
       // A negative height means rows stored from the top, which the format does not allow for
       // run-length data. The codes still describe two rows.
       return With(Rle(8, Join(kRle8Body, {0, 1})), [](BmpSpec& s) { s.height = -2; });
     }},
    {"Rle4TopDown",
     [] {
       return With(Rle(4, Join(kRle4Body, {0, 1})), [](BmpSpec& s) { s.height = -2; });
     }},
    {"BitfieldsMasksMissing",
     [] {
       BmpSpec s = Rgb24();
       s.bits = 16;
       s.compression = 3;
       s.pixels = PackRows(16, {{1, 2, 3}, {4, 5, 6}});
       return BuildBmp(s);  // the pixels start where the masks should be
     }},
    // Palette.
    {"ColorsUsed257For8Bit", [] { return With(Indexed8(), [](BmpSpec& s) { s.colorsUsed = 257; }); }},
    {"ColorsUsed17For4Bit",
     [] {
       return With(Indexed8(), [](BmpSpec& s) {
         s.bits = 4;
         // Four bits can name 16 colours, so 17 is one too many. The pixels stay packed for 8
         // bits, but a row of four is 4 bytes at either depth once padded, so the data is not too
         // short.
         s.colorsUsed = 17;
       });
     }},
    {"ColorsUsed3For1Bit",
     [] {
       return With(Core1(), [](BmpSpec& s) {
         // A core header has no field for the number of colours, so the header must be the longer
         // one for the 3 to get into the file at all.
         s.headerSize = 40;
         s.colorsUsed = 3;
       });
     }},
    {"IndexOutOfPalette8",
     [] {
       return With(Indexed8(), [](BmpSpec& s) {
         s.palette.resize(15);
         s.colorsUsed = 15;  // the last pixel uses index 15
       });
     }},
    {"IndexOutOfPalette4",
     [] {
       return With(Indexed8(), [](BmpSpec& s) {
         s.bits = 4;
         s.palette.resize(3);
         s.colorsUsed = 3;
         // With entries 0 to 2 in the palette, the single 3 in the last row given is the only bad
         // index.
         s.pixels = PackRows(4, {{0, 1, 2, 2}, {0, 1, 2, 2}, {0, 3, 0, 0}});
       });
     }},
    {"IndexOutOfPalette1",
     [] {
       return With(Core1(), [](BmpSpec& s) {
         s.headerSize = 40;
         // The pixels use both 0 and 1, and only entry 0 is left.
         s.palette.resize(1);
         s.colorsUsed = 1;
       });
     }},
    {"Rle8RunIndexOutOfPalette",
     [] {
       // A run of two pixels with index 16, one past the last of the 16 entries.
       return RleWith(8, {0x02, 0x10, 0x00, 0x01});
     }},
    {"Rle4AbsoluteNibbleOutOfPalette",
     [] {
       // Three literal pixels, 1, 2 and 3, where the palette ends at 2. The bad one is in the
       // upper half of the second byte, and the lower half is only filler.
       BmpSpec s = Rle(4, {0x00, 0x03, 0x12, 0x30, 0x00, 0x01});
       s.palette.resize(3);
       s.colorsUsed = 3;
       return BuildBmp(s);
     }},
    // Where the pixels are.
    {"OffBitsPastEnd",
     [] { return Patch32(Build(Rgb24()), 10, static_cast<uint32_t>(Build(Rgb24()).size() + 1)); }},
    {"OffBitsHuge", [] { return Patch32(Build(Rgb24()), 10, 0xFFFFFFF0); }},
    {"OffBitsZero", [] { return Patch32(Build(Rgb24()), 10, 0); }},
    {"OffBitsInsideHeader", [] { return Patch32(Build(Indexed8()), 10, 30); }},
    {"OffBitsAtEnd",
     [] { return Patch32(Build(Rgb24()), 10, static_cast<uint32_t>(Build(Rgb24()).size())); }},
    // Run-length codes.
    {"RleRunPastRow",
     [] {
       // Five pixels in a row of four.
       return RleWith(8, {0x05, 0x01, 0x00, 0x01});
     }},
    {"RleAbsolutePastRow",
     [] {
       // The fifth literal pixel is past the row. The 0 after it is the pad that makes the literal
       // bytes even, so the end of bitmap still lies where it belongs.
       return RleWith(8, {0x00, 0x05, 1, 2, 3, 4, 5, 0, 0x00, 0x01});
     }},
    {"RleRunsPastRowPadding",
     [] {
       // Four 4-bit pixels take 2 bytes, padded to 4, which would hold 8 pixels. The runs add up
       // to 5 + 4 = 9 and so pass even the padding.
       return RleWith(4, {0x05, 0x11, 0x04, 0x22, 0x00, 0x01});
     }},
    {"Rle8RunPastRowPadding",
     [] {
       // A row of 5 bytes is padded to 8. The first run fits, and the second ends at 2 + 7 = 9,
       // past the picture and past the padding.
       return With(Rle(8, {0x02, 0x01, 0x07, 0x01, 0x00, 0x01}), [](BmpSpec& s) { s.width = 5; });
     }},
    {"RleDeltaPastWidth",
     [] {
       // A delta gives the step right and then the step in rows. Here it moves 5 to the right in a
       // row of 4.
       return RleWith(8, {0x00, 0x02, 0x05, 0x00, 0x00, 0x01});
     }},
    {"RleDeltaPastHeight",
     [] {
       return RleWith(8, {0x00, 0x02, 0x00, 0x03, 0x00, 0x01});
     }},
    {"RleEndOfLinePastLastRow",
     [] {
       // The picture has rows 0 and 1, and the three ends of line lead to row 3.
       return RleWith(8, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01});
     }},
    {"RlePixelAfterLastRow",
     [] {
       // Two ends of line lead to row 2, which does not exist, and the run of one pixel then has
       // no place to go.
       return RleWith(8, {0x00, 0x00, 0x00, 0x00, 0x01, 0x01, 0x00, 0x01});
     }},
    {"RleDeltaThenPixelBelowPicture",
     [] {
       // Reaches the same missing row 2 by a delta, which moves the position by another code than
       // the end of line.
       return RleWith(8, {0x00, 0x02, 0x00, 0x02, 0x01, 0x01, 0x00, 0x01});
     }},
    {"RleNoEndOfBitmap", [] { return RleWith(8, kRle8Body); }},
    {"RleAbsoluteCut",
     [] {
       // Four literal pixels are announced and only two bytes follow.
       return RleWith(8, {0x00, 0x04, 0x01, 0x02});
     }},
    {"Rle4AbsoluteCut",
     [] {
       // Four nibbles need two bytes, and the file ends after one.
       return RleWith(4, {0x00, 0x04, 0x12});
     }},
    {"RleDeltaCut",
     [] {
       return RleWith(8, {0x00, 0x02, 0x01});
     }},
    {"RleAbsolutePadMissing",
     [] {
       // All three pixels are there, but the pad byte an odd count needs is not, nor is anything
       // after it.
       return RleWith(8, {0x00, 0x03, 0x01, 0x02, 0x03});
     }},
    {"RleOddByteAtEnd",
     [] {
       // A whole run, then the first byte of a code without its second.
       return RleWith(8, {0x02, 0x01, 0x00});
     }},
};

class MalformedTest : public ::testing::TestWithParam<Corruption> {};

TEST_P(MalformedTest, RefusedWithTheInvalidBitmapText) {
  const Bytes file = GetParam().make();
  try {
    render::ReadBmp(file);
    FAIL() << "accepted";
  } catch (const base::PlatformError& e) {
    EXPECT_STREQ(e.what(), base::kInvalidBitmapText);
  }
}

INSTANTIATE_TEST_SUITE_P(Corruptions, MalformedTest, ::testing::ValuesIn(kCorruptions),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

// The files the corruptions start from are valid.
TEST(MalformedBase, BaseFilesDecode) {
  for (const Bytes& file : {Build(Indexed8()), Build(Rgb24()), Build(Core1()),
                            RleWith(8, Join(kRle8Body, {0, 1})), RleWith(4, Join(kRle4Body, {0, 1}))})
    EXPECT_NO_THROW(render::ReadBmp(file));
}

// Every prefix and every single-byte change of the valid files either
// decodes or gives the invalid-bitmap error; nothing else happens.
TEST(MalformedSweep, PrefixesAndByteChanges) {
  const Bytes bases[] = {Build(Indexed8()),
                         Build(Rgb24()),
                         Build(Core1()),
                         RleWith(8, Join(kRle8Body, {0, 1})),
                         RleWith(4, Join(kRle4Body, {0, 1})),
                         With(Rgb24(), [](BmpSpec& s) {
                           s.headerSize = 124;
                           s.bits = 32;
                           s.compression = 3;
                           s.masks = {0xFF0000, 0xFF00, 0xFF};
                           s.pixels = PackRows(32, {{1, 2, 3}, {4, 5, 6}});
                         })};
  int refused = 0, decoded = 0;
  const auto attempt = [&](const Bytes& file) {
    try {
      const render::Surface surface = render::ReadBmp(file);
      EXPECT_FALSE(surface.Empty());
      ++decoded;
    } catch (const base::PlatformError& e) {
      ASSERT_STREQ(e.what(), base::kInvalidBitmapText);
      ++refused;
    }
  };
  for (const Bytes& base : bases) {
    for (size_t size = 0; size < base.size(); ++size) attempt(Cut(base, size));
    for (size_t at = 0; at < base.size(); ++at)
      for (uint8_t value :
           {uint8_t{0x00}, uint8_t{0xFF}, uint8_t{0x80}, static_cast<uint8_t>(base[at] ^ 1)}) {
        Bytes changed = base;
        changed[at] = value;
        attempt(changed);
      }
  }
  EXPECT_GT(refused, 0);
  EXPECT_GT(decoded, 0);
}

}  // namespace
