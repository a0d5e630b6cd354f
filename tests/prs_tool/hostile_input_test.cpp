// quenlow-prs on what a new user may hand it by mistake: folders, devices,
// files larger than any picture, pictures too large for a PRS file, and an
// output that is the input. Each ends with one line and status 1, is refused
// before the file is read or the picture made, and writes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "formats/prs_codec.h"
#include "formats/prs_encoder.h"
#include "png_fixture.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using prstooltest::Bytes;

// Appends the low `bytes` bytes of `value`, least significant first, as BMP fields are stored.
// `bytes` must be at most 4, as a shift by 32 is undefined here.
void Le(Bytes& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// An 8-bit run-length coded BMP of width x height that holds only its end
// code: a few bytes that claim a large picture.
Bytes RleBmp(std::uint32_t width, std::uint32_t height) {
  Bytes file = {'B', 'M'};
  // The file header, the info header and 256 palette entries of 4 bytes: 1078, where the pixel
  // data starts.
  const std::uint32_t offBits = 14 + 40 + 256 * 4;
  // The file size field counts the two bytes of the end code too, 1080 in all.
  Le(file, offBits + 2, 4);
  Le(file, 0, 4);
  Le(file, offBits, 4);
  Le(file, 40, 4);
  Le(file, width, 4);
  Le(file, height, 4);
  Le(file, 1, 2);
  Le(file, 8, 2);
  Le(file, 1, 4);  // BI_RLE8
  for (int i = 0; i < 5; ++i) Le(file, 0, 4);
  // The two headers fill 54 bytes so far; the other 1024 become an all-zero palette.
  file.resize(offBits, 0);
  file.insert(file.end(), {0, 1});
  return file;
}

// The signature and a header chunk of a PNG of width x height, and nothing
// after them.
Bytes PngHeader(std::uint32_t width, std::uint32_t height) {
  Bytes file = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  // PNG stores its numbers most significant byte first, so `Le` does not fit here.
  for (std::uint32_t value : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8) file.push_back(static_cast<std::uint8_t>(value >> shift));
  // Bit depth 8, colour type 2 for RGB, three zero method bytes, then four zeros in place of a
  // computed checksum. The expected refusal names the dimensions, so it has to come from the
  // header fields alone.
  file.insert(file.end(), {8, 2, 0, 0, 0, 0, 0, 0, 0});
  return file;
}

// A file of `size` bytes that takes no room on the disk.
void Sparse(const std::string& path, std::uintmax_t size) {
  // resize_file needs an existing file, so an empty one is written first.
  testsupport::WriteFileBytes(path, {});
  fs::resize_file(path, size);
}

// One case: `setUp` prepares the temporary folder, `arguments` go to the shell as they stand, and
// `message` is the whole expected line without the program name and the newline.
struct Hostile {
  const char* name;
  std::function<void(const std::string& dir)> setUp;
  const char* arguments;
  const char* message;
};

// GoogleTest finds this by argument lookup and shows the case name in failures instead of the raw
// bytes of the struct.
void PrintTo(const Hostile& c, std::ostream* os) { *os << c.name; }

const Hostile kHostile[] = {
    {"InfoOfAFolder", [](const std::string& dir) { fs::create_directory(dir + "/IN"); }, "info IN",
     "IN: cannot read the file: Is a directory"},
    {"DecodeOfAFolder", [](const std::string& dir) { fs::create_directory(dir + "/IN"); },
     "decode IN OUT.bmp", "IN: cannot read the file: Is a directory"},
    {"EncodeOfAFolder", [](const std::string& dir) { fs::create_directory(dir + "/IN"); },
     "encode IN OUT.PRS", "IN: cannot read the file: Is a directory"},
    {"InfoOfADevice", [](const std::string&) {}, "info /dev/zero",
     "/dev/zero: cannot read the file: not a regular file"},
    {"EncodeOfADevice", [](const std::string&) {}, "encode /dev/zero OUT.PRS",
     "/dev/zero: cannot read the file: not a regular file"},
    {"InfoOfAFileLargerThanAnyPrs",
     [](const std::string& dir) { Sparse(dir + "/IN", formats::kMaxFileSize + 1); }, "info IN",
     "IN: the file is larger than the 35651592 bytes of any PRS file"},
    {"EncodeOfAFileLargerThanAnyPicture",
     [](const std::string& dir) {
       Sparse(dir + "/IN", 8 * std::uintmax_t{formats::kMaxDecodedSize} + (1 << 20) + 1);
     },
     "encode IN OUT.PRS",
     "IN: the file is larger than the 135266296 bytes of any picture a PRS file can hold"},
    {"EncodeOfABmpLargerThanAPrsHolds",
     [](const std::string& dir) {
       testsupport::WriteFileBytes(dir + "/IN", RleBmp(4, 4));
       fs::resize_file(dir + "/IN", formats::kMaxDecodedSize + 1);
     },
     "encode IN OUT.PRS", "IN: the BMP takes 16777216 bytes, more than the 16777215 a PRS file can hold"},
    {"EncodeOfALargeBmpAt24Bits",
     [](const std::string& dir) { testsupport::WriteFileBytes(dir + "/IN", RleBmp(10000, 10000)); },
     "encode --bmp-depth 24 IN OUT.PRS",
     "IN: the picture of 10000x10000 as a BMP of 24 bits per pixel takes 300000054 bytes, more than the "
     "16777215 a PRS file can "
     "hold"},
    {"EncodeOfALargePng",
     [](const std::string& dir) { testsupport::WriteFileBytes(dir + "/IN", PngHeader(10000, 10000)); },
     "encode IN OUT.PRS",
     "IN: the picture of 10000x10000 as a BMP of 24 bits per pixel takes 300000054 bytes, more than the "
     "16777215 a PRS file can "
     "hold"},
    {"EncodeOfALargePngAt8Bits",
     [](const std::string& dir) { testsupport::WriteFileBytes(dir + "/IN", PngHeader(10000, 10000)); },
     "encode --bmp-depth 8 IN OUT.PRS",
     "IN: the picture of 10000x10000 as a BMP of 8 bits per pixel takes 100001078 bytes, more than the "
     "16777215 a PRS file can "
     "hold"},
};

class HostileInput : public testing::TestWithParam<Hostile> {};

TEST_P(HostileInput, IsRefusedInOneLine) {
  const std::string dir = testsupport::MakeTempDir("hostile");
  GetParam().setUp(dir);
  std::string output;
  const int status = testsupport::RunCommand("cd " + testsupport::Quote(dir) + " && " +
                                                 testsupport::Quote(testsupport::PrsTool()) + " " +
                                                 GetParam().arguments + " 2>&1",
                                             &output);
  EXPECT_EQ(status, 1) << output;
  EXPECT_EQ(output, std::string("quenlow-prs: ") + GetParam().message + "\n");
  EXPECT_FALSE(fs::exists(dir + "/OUT.PRS"));
  EXPECT_FALSE(fs::exists(dir + "/OUT.bmp"));
}

INSTANTIATE_TEST_SUITE_P(PrsTool, HostileInput, testing::ValuesIn(kHostile),
                         [](const testing::TestParamInfo<Hostile>& paramInfo) {
                           return paramInfo.param.name;
                         });

// encode x.bmp x.bmp and decode x.prs x.prs would lose the input.
TEST(PrsTool, AnOutputThatIsTheInputIsRefused) {
  const std::string dir = testsupport::MakeTempDir("same");
  const Bytes bmp = RleBmp(4, 4);
  testsupport::WriteFileBytes(dir + "/x.bmp", bmp);
  const Bytes prs = formats::Encode(bmp);
  testsupport::WriteFileBytes(dir + "/x.prs", prs);
  fs::create_symlink("x.prs", dir + "/link.prs");
  const struct {
    const char* arguments;
    const char* file;
  } cases[] = {
      {"encode x.bmp x.bmp", "x.bmp"}, {"decode x.prs ./x.prs", "x.prs"}, {"decode x.prs link.prs", "x.prs"}};
  for (const auto& c : cases) {
    std::string output;
    const int status =
        testsupport::RunCommand("cd " + testsupport::Quote(dir) + " && " +
                                    testsupport::Quote(testsupport::PrsTool()) + " " + c.arguments + " 2>&1",
                                &output);
    EXPECT_EQ(status, 1) << c.arguments << ": " << output;
    EXPECT_NE(output.find("the output would replace the input"), std::string::npos) << output;
  }
  EXPECT_EQ(testsupport::ReadFileBytes(dir + "/x.bmp"), bmp);
  EXPECT_EQ(testsupport::ReadFileBytes(dir + "/x.prs"), prs);
}

}  // namespace
