#include <gtest/gtest.h>

#include <random>
#include <string>

#include "formats/prs_codec.h"
#include "reference_decoder.h"
#include "stream_builder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }
Bytes Cat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct DecodeCase {
  const char* name;
  Bytes file;
  Bytes data;
  bool complete;
  // Bytes used by whole groups after the header, counting those read as zeros past the end of the
  // file.
  std::size_t streamBytes;
};

const Bytes kHeader8 = {0, 0, 8, 0, 0, 0, 0, 0};

// In the first case flag byte 0x20 marks the third item as a reference. Its bytes 20 00 give
// distance 2 and length code 0, which means 3 bytes, so A B is followed by A B A, the last one
// copied from the reference's own output. Code 1 gives 4 bytes, code 2 gives 5 and code 15 gives
// 128.
const DecodeCase kCases[] = {
    {.name = "WorkedExample",
     .file = {0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x20, 0x41, 0x42, 0x20, 0x00, 0x43, 0x44, 0x45,
              0x00, 0x00},
     .data = Text("ABABACDE"),
     .complete = true,
     .streamBytes = 10},
    {.name = "DistanceOneRepeatsThePreviousByte",
     .file = {0, 0, 5, 0, 0, 0, 0, 0, 0x40, 'X', 0x11, 0x00, 0, 0, 0, 0, 0, 0},
     .data = Text("XXXXX"),
     .complete = true,
     .streamBytes = 10},
    {.name = "DistanceZeroFirstGivesZeros",
     .file = {0, 0, 4, 0, 0, 0, 0, 0, 0x80, 0x00, 0x00, 'A', 'B', 'C', 'D', 'E', 'F', 'G'},
     .data = {0, 0, 0, 'A'},
     .complete = true,
     .streamBytes = 10},
    {.name = "DistanceBeyondStartReadsZerosThenData",
     .file = {0, 0, 7, 0, 0, 0, 0, 0, 0x20, 'A', 'B', 0x32, 0x00, 0, 0, 0, 0, 0},
     .data = {'A', 'B', 0, 'A', 'B', 0, 'A'},
     .complete = true,
     .streamBytes = 10},
    {.name = "SizeReachedInsideGroupConsumesWholeGroup",
     .file =
         Cat({0, 0, 2, 0, 0, 0, 0, 0, 0x3F, 'A', 'B', 0x1F, 0, 0x2E, 0, 0x3D, 0, 0x4C, 0, 0x5B, 0, 0x6A, 0},
             {0x00, 1, 2, 3, 4, 5, 6, 7, 8}),
     .data = Text("AB"),
     .complete = true,
     .streamBytes = 15},
    {.name = "SizeZeroStillDecodesOneGroup",
     .file = {0, 0, 0, 0, 0, 0, 0, 0, 0x00, 1, 2, 3, 4, 5, 6, 7, 8, 0x00, 1, 2, 3, 4, 5, 6, 7, 8},
     .data = {},
     .complete = true,
     .streamBytes = 9},
    {.name = "HeaderBytesZeroToOneAndFiveToSevenIgnored",
     .file = {'P', 'R', 3, 0, 0, 0xFF, 0xFF, 0xFF, 0x00, 'a', 'b', 'c', 0, 0, 0, 0, 0},
     .data = Text("abc"),
     .complete = true,
     .streamBytes = 9},
    // Mended: a file that ends early reads as zero bytes past its end.
    {.name = "FileEndsInsideLastGroup",
     .file = {0, 0, 4, 0, 0, 0, 0, 0, 0x00, 'A', 'B'},
     .data = {'A', 'B', 0, 0},
     .complete = true,
     .streamBytes = 9},
    {.name = "FileEndsInsideReference",
     .file = {0, 0, 6, 0, 0, 0, 0, 0, 0x40, 'A', 0x11},
     .data = {'A', 'A', 'A', 'A', 'A', 0},
     .complete = true,
     .streamBytes = 10},
    {.name = "HeaderCutShort", .file = {0, 0, 3}, .data = {0, 0, 0}, .complete = true, .streamBytes = 9},
    {.name = "EmptyFile", .file = {}, .data = {}, .complete = true, .streamBytes = 9},
    // Mended: a size above what the data gives ends after the group in which
    // the input ran out.
    {.name = "SizeAboveDataEndsAtLastWholeGroup",
     .file = Cat({0, 0, 100, 0, 0, 0, 0, 0}, {0x00, 1, 2, 3, 4, 5, 6, 7, 8}),
     .data = {1, 2, 3, 4, 5, 6, 7, 8},
     .complete = false,
     .streamBytes = 9},
    {.name = "SizeAboveDataEndsAfterCutGroup",
     .file = Cat({0, 0, 100, 0, 0, 0, 0, 0}, {0x00, 1, 2, 3, 4, 5, 6, 7, 8, 0x00, 9}),
     .data = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0, 0, 0, 0, 0},
     .complete = false,
     .streamBytes = 18},
    {.name = "LargestHeaderSizeTinyFile",
     .file = {0, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0x01, 'Q', 'R', 'S', 'T', 'U', 'V', 'W', 0x1F, 0x00},
     .data = Cat(Text("QRSTUVW"), Bytes(128, 'W')),
     .complete = false,
     .streamBytes = 10},
};

class DecodeCases : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeCases, GivesTheDataOfTheFormat) {
  const DecodeCase& c = GetParam();
  Bytes out;
  const formats::DecodeResult result = formats::Decode(c.file, out);
  EXPECT_EQ(out, c.data);
  EXPECT_EQ(result.complete, c.complete);
  EXPECT_EQ(result.streamBytes, c.streamBytes);

  const prstest::ReferenceResult reference = prstest::ReferenceDecode(c.file);
  EXPECT_EQ(reference.data, c.data) << "reference decoder";
  EXPECT_EQ(reference.streamBytes, c.streamBytes) << "reference decoder";
}

INSTANTIATE_TEST_SUITE_P(Prs, DecodeCases, ::testing::ValuesIn(kCases),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

// The data written before the wrap, as a distinct byte per position.
std::uint8_t Pattern(std::size_t i) { return static_cast<std::uint8_t>(i * 7 + i / 251); }

TEST(PrsDecoder, ReferenceReachesBackAcrossTheWindowWrap) {
  constexpr std::size_t kBefore = 16384 + 2;
  prstest::StreamBuilder builder;
  for (std::size_t i = 0; i < kBefore; ++i) builder.Literal(Pattern(i));
  builder.Reference(5, 5);  // length 8 from ring positions 16381-16383, 0, 1 on
  const Bytes file = builder.File(kBefore + 8);

  Bytes out;
  EXPECT_TRUE(formats::Decode(file, out).complete);
  ASSERT_EQ(out.size(), kBefore + 8);
  for (std::size_t i = kBefore; i < out.size(); ++i) EXPECT_EQ(out[i], out[i - 5]) << i;
  EXPECT_EQ(prstest::ReferenceDecode(file).counts.wrappingReferences, 1u);
}

TEST(PrsDecoder, DistanceZeroReadsTheByteAWholeWindowBack) {
  constexpr std::size_t kBefore = 16384 + 1000;
  prstest::StreamBuilder builder;
  for (std::size_t i = 0; i < kBefore; ++i) builder.Literal(Pattern(i));
  builder.Reference(15, 0);  // 128 bytes from 16384 back
  const Bytes file = builder.File(kBefore + 128);

  Bytes out;
  formats::Decode(file, out);
  ASSERT_EQ(out.size(), kBefore + 128);
  for (std::size_t i = kBefore; i < out.size(); ++i) EXPECT_EQ(out[i], Pattern(i - 16384)) << i;
}

TEST(PrsDecoder, ReusedBufferKeepsItsStorage) {
  prstest::StreamBuilder small, large;
  small.Literals(100, 'a');
  large.Literal('b').Reference(15, 1);
  for (int i = 0; i < 7100; ++i) large.Reference(15, 1 + i % 4000);
  const Bytes smallFile = small.File(100), largeFile = large.File(900000);

  Bytes out;
  out.reserve(1 << 20);
  const std::uint8_t* storage = out.data();
  for (const Bytes* file : {&largeFile, &smallFile, &largeFile}) {
    formats::Decode(*file, out);
    EXPECT_EQ(out.data(), storage);
    EXPECT_EQ(out.capacity(), std::size_t{1} << 20);
  }
  EXPECT_EQ(out.size(), 900000u);
}

TEST(PrsDecoder, LargeHeaderSizeDoesNotSizeTheBufferPastTheData) {
  const Bytes file = {0, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0xFF, 0x0F, 0x00, 0x0F, 0x00};
  Bytes out;
  const formats::DecodeResult result = formats::Decode(file, out);
  EXPECT_EQ(result.headerSize, 0xFFFFFFu);
  EXPECT_FALSE(result.complete);
  EXPECT_EQ(result.streamBytes, 17u);
  EXPECT_EQ(out.size(), 2u * 128 + 6 * 3);  // the cut group's last six references read 00 00
  EXPECT_LT(out.capacity(), 4096u);
}

// Random streams, many of them cut short or with sizes the data cannot
// give, decode as the plain ring decoder does.
TEST(PrsDecoder, MatchesThePlainDecoderOnRandomStreams) {
  std::mt19937 rng(1234);
  for (int round = 0; round < 3000; ++round) {
    const std::size_t length = rng() % (round % 10 == 0 ? 40000 : 600);
    Bytes file(length);
    const unsigned flagBias = rng() % 4;  // how many bits of each flag byte are references
    for (auto& b : file) b = static_cast<std::uint8_t>(rng());
    for (std::size_t i = 8; i < file.size(); i += 9 + flagBias)
      file[i] = static_cast<std::uint8_t>(flagBias == 0 ? 0 : rng() & rng() >> (4 - flagBias));
    if (file.size() >= 5 && rng() % 2) {
      const std::uint32_t size = rng() % (length * 20 + 1);
      file[2] = static_cast<std::uint8_t>(size), file[3] = static_cast<std::uint8_t>(size >> 8);
      file[4] = static_cast<std::uint8_t>(size >> 16);
    }
    Bytes out;
    const formats::DecodeResult result = formats::Decode(file, out);
    const prstest::ReferenceResult reference = prstest::ReferenceDecode(file);
    ASSERT_EQ(out, reference.data) << "round " << round;
    ASSERT_EQ(result.complete, reference.complete) << "round " << round;
    ASSERT_EQ(result.streamBytes, reference.streamBytes) << "round " << round;
  }
}

}  // namespace
