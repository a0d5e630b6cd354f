#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>

#include "formats/prs_codec.h"
#include "formats/prs_encoder.h"
#include "png_fixture.h"
#include "render/bmp_codec.h"
#include "test_support.h"

namespace {

using prstooltest::Bytes;
using prstooltest::RgbImage;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

using testsupport::Outcome;
using testsupport::Quote;

// Runs the tool, in `folder` when one is given; its standard error goes with
// its output.
Outcome Tool(const std::string& arguments, const std::string& folder = "") {
  const std::string enter = folder.empty() ? "" : "cd " + Quote(folder) + " && ";
  return testsupport::Run(enter + Quote(testsupport::PrsTool()) + " " + arguments + " 2>&1");
}

// Five flat colours in bands: few enough for an exact 8-bit palette.
RgbImage Bands(int width, int height) {
  static constexpr std::uint8_t kColors[5][3] = {
      {250, 10, 10}, {10, 200, 30}, {0, 0, 255}, {255, 255, 255}, {3, 4, 5}};
  RgbImage image{width, height, {}};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Tiles of 7 by 5 pixels step through the colours along both axes: pixel (20, 12) gives 20 /
      // 7 + 12 / 5 = 2 + 2, so entry 4, {3, 4, 5}.
      const auto& c = kColors[(x / 7 + y / 5) % 5];
      image.rgb.insert(image.rgb.end(), {c[0], c[1], c[2]});
    }
  return image;
}

// A gradient with noise: thousands of colours.
RgbImage NoisyGradient(int width, int height) {
  // The fixed seed gives the same picture in each run, so size and error limits don't depend on
  // chance.
  std::mt19937 rng(7);
  RgbImage image{width, height, {}};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // The remainder 0 to 6 becomes an offset from -3 to 3, shared by the pixel's three channels.
      const int noise = static_cast<int>(rng() % 7) - 3;
      // The clamp matters at the ends of the ramp: at x = 0 an offset of -3 would otherwise wrap
      // to 253 in the cast to a byte.
      image.rgb.push_back(static_cast<std::uint8_t>(std::clamp(x * 255 / width + noise, 0, 255)));
      image.rgb.push_back(static_cast<std::uint8_t>(std::clamp(y * 255 / height + noise, 0, 255)));
      image.rgb.push_back(static_cast<std::uint8_t>(std::clamp(128 + noise * 5, 0, 255)));
    }
  return image;
}

render::TColor ColorAt(const RgbImage& image, int x, int y) {
  const std::size_t at = 3 * (static_cast<std::size_t>(y) * image.width + x);
  return render::RGB(image.rgb[at], image.rgb[at + 1], image.rgb[at + 2]);
}

render::Surface SurfaceOf(const RgbImage& image) {
  render::Surface surface(image.width, image.height, render::PixelFormat::pf24bit);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) surface.SetPixel(x, y, ColorAt(image, x, y));
  return surface;
}

Bytes Bmp24(const RgbImage& image) { return render::WriteBmp24(SurfaceOf(image)); }

// An 8-bit BMP whose palette lists the picture's colours in reverse order of
// appearance, which no quantizer would choose.
Bytes Bmp8(const RgbImage& image) {
  std::vector<render::TColor> palette;
  render::Surface surface(image.width, image.height, render::PixelFormat::pf8bit);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const render::TColor color = ColorAt(image, x, y);
      auto it = std::find(palette.begin(), palette.end(), color);
      if (it == palette.end()) it = palette.insert(palette.end(), color);
      surface.ScanLine(y)[static_cast<std::size_t>(x)] =
          static_cast<std::uint8_t>(255 - (it - palette.begin()));
    }
  std::vector<render::TColor> reversed(256, render::clBlack);
  for (std::size_t i = 0; i < palette.size(); ++i) reversed[255 - i] = palette[i];
  surface.SetPalette(reversed);
  return render::WriteBmp(surface);
}

// The bit count is a little-endian 16-bit field at offset 28 of a BMP. A result too short to have
// it makes at() throw, rather than being read past its end.
unsigned BitsOf(const Bytes& bmp) { return static_cast<unsigned>(bmp.at(28) | bmp.at(29) << 8); }

Bytes DecodeWithEngine(const Bytes& prsFile) {
  Bytes out;
  EXPECT_TRUE(formats::Decode(prsFile, out).complete);
  return out;
}

// The largest difference of any channel of any pixel.
unsigned LargestError(const render::Surface& picture, const RgbImage& image) {
  unsigned largest = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const render::TColor a = picture.Pixel(x, y), b = ColorAt(image, x, y);
      for (unsigned shift : {0u, 8u, 16u})
        largest = std::max(largest, static_cast<unsigned>(std::abs(static_cast<int>(a >> shift & 255) -
                                                                   static_cast<int>(b >> shift & 255))));
    }
  return largest;
}

TEST(PrsTool, HelpNamesTheCommandsAndTheHeader) {
  const Outcome help = Tool("--help");
  EXPECT_EQ(help.status, 0);
  for (const char* word : {"encode", "decode", "info", "\"PR\""})
    EXPECT_NE(help.output.find(word), std::string::npos);
  EXPECT_EQ(Tool("encode --help").status, 0);
  EXPECT_NE(Tool("encode --help").output.find("--bmp-depth"), std::string::npos);
}

// One wrong command line and a part of the message it must cause. The arguments are run in the
// test's folder, where IN exists and OUT does not.
struct UsageCase {
  const char* name;
  const char* arguments;
  const char* message;
};

const UsageCase kUsageCases[] = {
    {"NoCommand", "", "no command"},
    {"UnknownCommand", "pack a b", "unknown command 'pack'"},
    {"EncodeOneOperand", "encode IN", "expected 2 arguments, got 1"},
    {"InfoTwoOperands", "info IN OUT", "expected 1 arguments, got 2"},
    {"DepthNotAllowed", "encode --bmp-depth 16 IN OUT", "--bmp-depth takes 8 or 24"},
    {"DepthMissing", "encode IN OUT --bmp-depth", "--bmp-depth takes 8 or 24"},
    {"GreedyOnDecode", "decode --greedy IN OUT", "unknown option '--greedy'"},
    {"UnknownOption", "info --fast IN", "unknown option '--fast'"},
    {"UnknownToolOption", "-x", "quenlow-prs: unknown option '-x'"},
    {"FlagWithAValue", "encode --greedy=1 IN OUT", "quenlow-prs encode: --greedy takes no value"},
};

class BadUsage : public ::testing::TestWithParam<UsageCase> {};

TEST_P(BadUsage, ExitsWithTwoAndWritesNothing) {
  const std::string dir = testsupport::MakeTempDir("usage");
  // IN is a valid BMP, so the status can only come from the command line and not from the data.
  WriteFileBytes(dir + "/IN", Bmp24(Bands(8, 8)));
  const Outcome outcome = Tool(GetParam().arguments, dir);
  EXPECT_EQ(outcome.status, 2);
  EXPECT_NE(outcome.output.find(GetParam().message), std::string::npos) << outcome.output;
  EXPECT_FALSE(std::filesystem::exists(dir + "/OUT"));
}

INSTANTIATE_TEST_SUITE_P(PrsTool, BadUsage, ::testing::ValuesIn(kUsageCases),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST(PrsTool, StoresABmpByteForByte) {
  const std::string dir = testsupport::MakeTempDir("bmp");
  // Both widths need padded BMP rows (90 * 3 = 270 bytes are stored as 272, and 91 as 92), so the
  // padding has to survive too.
  for (const Bytes& bmp : {Bmp24(NoisyGradient(90, 70)), Bmp8(Bands(91, 33))}) {
    WriteFileBytes(dir + "/in.bmp", bmp);
    const Outcome encoded = Tool("encode " + Quote(dir + "/in.bmp") + " " + Quote(dir + "/out.prs"));
    ASSERT_EQ(encoded.status, 0) << encoded.output;
    const Bytes prsFile = ReadFileBytes(dir + "/out.prs");
    // The engine's decoder comes first, so that an encoder and a decoder in the tool that merely
    // agree with each other are not enough to pass.
    EXPECT_EQ(DecodeWithEngine(prsFile), bmp);

    ASSERT_EQ(Tool("decode " + Quote(dir + "/out.prs") + " " + Quote(dir + "/back.bmp")).status, 0);
    EXPECT_EQ(ReadFileBytes(dir + "/back.bmp"), bmp);

    const Outcome info = Tool("info " + Quote(dir + "/out.prs"));
    EXPECT_EQ(info.status, 0);
    EXPECT_NE(info.output.find("header size: " + std::to_string(bmp.size()) + " bytes"), std::string::npos);
    EXPECT_NE(info.output.find("compressed size: " + std::to_string(prsFile.size()) + " bytes"),
              std::string::npos);
    // The loop has no index, so the depth tells which of the two pictures this is.
    const std::string picture = BitsOf(bmp) == 24 ? "picture: 90x70, 24 bits" : "picture: 91x33, 8 bits";
    EXPECT_NE(info.output.find(picture), std::string::npos) << info.output;
  }
}

TEST(PrsTool, GreedyParseIsNoSmallerAndDecodesTheSame) {
  const std::string dir = testsupport::MakeTempDir("greedy");
  const Bytes bmp = Bmp24(NoisyGradient(120, 80));
  WriteFileBytes(dir + "/in.bmp", bmp);
  ASSERT_EQ(Tool("encode " + Quote(dir + "/in.bmp") + " " + Quote(dir + "/optimal.prs")).status, 0);
  ASSERT_EQ(Tool("encode --greedy " + Quote(dir + "/in.bmp") + " " + Quote(dir + "/greedy.prs")).status, 0);
  const Bytes optimal = ReadFileBytes(dir + "/optimal.prs"), greedy = ReadFileBytes(dir + "/greedy.prs");
  // The round trip of the default parse is covered by StoresABmpByteForByte; here the greedy file
  // needs its own check.
  EXPECT_EQ(DecodeWithEngine(greedy), bmp);
  // Stricter than the test's name: equal sizes fail as well.
  EXPECT_LT(optimal.size(), greedy.size());
}

enum class Input { kBmp24, kBmp8, kPngRgb, kPngPaletted, kPngRgba };

// One input kind with the depth asked for and the depth expected. Cases with an 8-bit or paletted
// input keep manyColors false, as those formats hold at most 256 colours; exact is false where a
// noisy picture is squeezed into 8 bits.
struct DepthCase {
  const char* name;
  Input input;
  bool manyColors;
  const char* option;
  unsigned bits;
  bool exact;
};

const DepthCase kDepthCases[] = {
    {"Bmp24To8FewColors", Input::kBmp24, false, "--bmp-depth 8", 8, true},
    {"Bmp24To8ManyColors", Input::kBmp24, true, "--bmp-depth 8", 8, false},
    {"Bmp8To24", Input::kBmp8, false, "--bmp-depth=24", 24, true},
    {"Bmp8To8KeepsIt", Input::kBmp8, false, "--bmp-depth 8", 8, true},
    {"PngRgbDefault", Input::kPngRgb, true, "", 24, true},
    {"PngRgbTo8", Input::kPngRgb, false, "--bmp-depth 8", 8, true},
    {"PngPalettedDefault", Input::kPngPaletted, false, "", 24, true},
    {"PngRgbaDropsTransparency", Input::kPngRgba, true, "", 24, true},
    {"PngRgbaTo8ManyColors", Input::kPngRgba, true, "--bmp-depth 8", 8, false},
};

class BmpDepth : public ::testing::TestWithParam<DepthCase> {};

TEST_P(BmpDepth, HoldsThePictureAtThatDepth) {
  const DepthCase& c = GetParam();
  const std::string dir = testsupport::MakeTempDir("depth");
  const RgbImage image = c.manyColors ? NoisyGradient(64, 48) : Bands(64, 48);
  const Bytes input = c.input == Input::kBmp24         ? Bmp24(image)
                      : c.input == Input::kBmp8        ? Bmp8(image)
                      : c.input == Input::kPngRgb      ? prstooltest::WritePngRgb(image)
                      : c.input == Input::kPngPaletted ? prstooltest::WritePngPaletted(image)
                                                       : prstooltest::WritePngRgba(image, 40);
  WriteFileBytes(dir + "/in", input);
  const Outcome outcome =
      Tool("encode " + std::string(c.option) + " " + Quote(dir + "/in") + " " + Quote(dir + "/out.prs"));
  ASSERT_EQ(outcome.status, 0) << outcome.output;

  const Bytes bmp = DecodeWithEngine(ReadFileBytes(dir + "/out.prs"));
  EXPECT_EQ(BitsOf(bmp), c.bits);
  const render::Surface picture = render::ReadBmp(bmp);
  ASSERT_EQ(picture.Width(), image.width);
  ASSERT_EQ(picture.Height(), image.height);
  if (c.exact) {
    EXPECT_EQ(LargestError(picture, image), 0u);
  } else {
    EXPECT_LE(LargestError(picture, image), 24u);
    EXPECT_NE(outcome.output.find("median cut"), std::string::npos);
  }
  if (c.input == Input::kBmp8 && c.bits == 8) {
    EXPECT_EQ(picture.Palette()[255], ColorAt(image, 0, 0)) << "the file's own palette";
  }
}

INSTANTIATE_TEST_SUITE_P(PrsTool, BmpDepth, ::testing::ValuesIn(kDepthCases),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST(PrsTool, DecodesToPngWithThePictureColours) {
  const std::string dir = testsupport::MakeTempDir("png");
  for (const Bytes& bmp : {Bmp24(NoisyGradient(70, 50)), Bmp8(Bands(70, 50))}) {
    WriteFileBytes(dir + "/in.bmp", bmp);
    ASSERT_EQ(Tool("encode " + Quote(dir + "/in.bmp") + " " + Quote(dir + "/out.prs")).status, 0);
    const Outcome decoded = Tool("decode " + Quote(dir + "/out.prs") + " " + Quote(dir + "/out.PNG"));
    ASSERT_EQ(decoded.status, 0) << decoded.output;
    const RgbImage png = prstooltest::ReadPngRgb(ReadFileBytes(dir + "/out.PNG"));
    EXPECT_EQ(LargestError(render::ReadBmp(bmp), png), 0u);
  }
}

// A PRS file of literals only, without the zero literals that fill the
// last group.
Bytes LiteralPrs(const Bytes& data) {
  // The header's size field is little-endian, and three bytes of it are filled, so data must stay
  // below 16 MiB. For 374 bytes (0x176) they are 0x76, 0x01 and 0.
  Bytes file = {'P',
                'R',
                static_cast<std::uint8_t>(data.size()),
                static_cast<std::uint8_t>(data.size() >> 8),
                static_cast<std::uint8_t>(data.size() >> 16),
                0,
                0,
                0};
  for (std::size_t i = 0; i < data.size(); ++i) {
    // Each group of up to eight literals is led by a control byte, and 0 marks them all as
    // literals. 374 bytes thus need 47 groups and 8 + 47 + 374 = 429 bytes in all.
    if (i % 8 == 0) file.push_back(0);
    file.push_back(data[i]);
  }
  return file;
}

TEST(PrsTool, InfoNotesACutLastGroupAndBytesAfterTheData) {
  const std::string dir = testsupport::MakeTempDir("info");
  const Bytes bmp = Bmp24(Bands(21, 5));  // 54 + 5 * 64 bytes: the last group has 6 of its 8 literals
  Bytes file = LiteralPrs(bmp);
  WriteFileBytes(dir + "/cut.prs", file);
  const Outcome cut = Tool("info " + Quote(dir + "/cut.prs"));
  EXPECT_EQ(cut.status, 0) << cut.output;
  // 374 is 46 * 8 + 6, so the last group lacks two literals; this is reported as a note and the
  // status stays 0.
  EXPECT_NE(cut.output.find("last group: 2 bytes past the end"), std::string::npos) << cut.output;

  file.insert(file.end(), {0, 0, 9, 9, 9, 9, 9});  // the last group whole, then 5 bytes
  WriteFileBytes(dir + "/long.prs", file);
  const Outcome longer = Tool("info " + Quote(dir + "/long.prs"));
  EXPECT_EQ(longer.status, 0) << longer.output;
  EXPECT_NE(longer.output.find("after the data: 5 bytes"), std::string::npos) << longer.output;
}

Bytes CutPrs() {
  // The BMP has 54 + 30 * 92 = 2814 bytes. Cutting at 200 leaves 192 after the header: 21 groups
  // of 9 bytes, then a control byte with two literals. The expected message counts that started
  // group in full, 22 * 8 = 176.
  Bytes file = LiteralPrs(Bmp24(Bands(30, 30)));
  file.resize(200);
  return file;
}

// A chunk that claims more bytes than the file holds, after the header.
Bytes PngWithChunkPastTheEnd() {
  Bytes png = prstooltest::WritePngRgb(Bands(4, 4));
  // The big-endian length 0x2006 claims 8198 bytes, far more than this tiny picture's file has
  // left.
  const Bytes chunk = {0, 0, 0x20, 0x06, 'b', 'K', 'G', 'D', 0, 0, 0, 0};
  // The signature takes 8 bytes and IHDR 25: length 4, type 4, data 13 and checksum 4.
  png.insert(png.begin() + 33, chunk.begin(), chunk.end());  // after the signature and IHDR
  return png;
}

struct DataCase {
  const char* name;
  Bytes (*input)();  // nullptr: no input file
  const char* arguments;
  const char* message;
};

const DataCase kDataCases[] = {
    {"DecodeCutFile", CutPrs, "decode IN OUT.bmp", "IN: the data ends after 176 of its 2814 bytes"},
    {"InfoCutFile", CutPrs, "info IN", "IN: the data ends after 176 of its 2814 bytes"},
    {"DecodeNoBitmap", [] { return formats::Encode(Bytes(300, 'x')); }, "decode IN OUT.png",
     "IN: the decoded data is no valid BMP file"},
    {"EncodeText",
     [] {
       return Bytes{'h', 'e', 'l', 'l', 'o'};
     },
     "encode IN OUT.prs", "IN: neither a BMP nor a PNG file"},
    {"EncodeBrokenBmp", [] { return Bytes{'B', 'M', 1, 2, 3, 4, 5, 6, 7, 8}; }, "encode IN OUT.prs",
     "IN is no valid BMP file"},
    {"EncodeBrokenPng",
     [] { return Bytes{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H'}; },
     "encode IN OUT.prs", "IN: not a readable PNG picture"},
    {"EncodePngWithAChunkPastTheEnd", PngWithChunkPastTheEnd, "encode IN OUT.prs",
     "IN: not a readable PNG picture (it ends inside a chunk"},
    {"MissingInput", nullptr, "info IN", "IN: cannot read the file: No such file or directory"},
};

class BadData : public ::testing::TestWithParam<DataCase> {};

TEST_P(BadData, ExitsWithOneAndOneLineAndWritesNothing) {
  const DataCase& c = GetParam();
  const std::string dir = testsupport::MakeTempDir("data");
  if (c.input) WriteFileBytes(dir + "/IN", c.input());
  const Outcome outcome = Tool(c.arguments, dir);
  EXPECT_EQ(outcome.status, 1);
  EXPECT_NE(outcome.output.find(std::string("quenlow-prs: ") + c.message), std::string::npos)
      << outcome.output;
  // The first and last match coincide only if the prefix appears once; the check above has already
  // made sure that it appears.
  EXPECT_EQ(outcome.output.find("quenlow-prs:"), outcome.output.rfind("quenlow-prs:")) << "one message line";
  std::size_t files = 0;
  // Counting entries, instead of looking for OUT, also catches temporary or partly written files
  // under other names.
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir)) ++files;
  EXPECT_EQ(files, c.input ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(PrsTool, BadData, ::testing::ValuesIn(kDataCases),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

}  // namespace
