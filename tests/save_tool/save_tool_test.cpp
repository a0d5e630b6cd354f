// quenlow-save, run as a program on save files and seen records made here.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "engine/script/flags.h"
#include "formats/save_file.h"
#include "formats/seen_file.h"
#include "save_tool_run.h"
#include "test_support.h"

namespace {

using nlohmann::json;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;
using testsupport::WriteFileText;
using Bytes = std::vector<uint8_t>;
using savetooltest::SaveTool;
using testsupport::Outcome;
using testsupport::Quote;

// Drives the tool's two commands, dump (a file to JSON) and load (JSON to a file), and judges them
// by exit status, printed text and written bytes. Some inputs come from the encoders in `saves`;
// others are set byte by byte at fixed offsets, so that a mistake shared by encoder and tool would
// still show. The fixture's Dump and Load write the input into the test's folder, run the tool and
// hand back what it made. Two parameterised suites build on that fixture, one for round trips and
// one for JSON that load must refuse.
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// The encoders return arrays of fixed size, while files are read back as vectors; the copy lets
// the two be compared.
template <size_t N>
Bytes ToBytes(const std::array<uint8_t, N>& file) {
  return {file.begin(), file.end()};
}

// A save with an entry at each end of every bank and bytes in the flag area
// that hold no flag.
Bytes EdgesSave() {
  formats::Banks banks;
  for (const int32_t flag : {0, 7, 8, 999, 1023}) engine::script::SetFlag(banks, flag);
  banks.flagBits[128] = 0xFF;
  banks.flagBits[255] = 1;
  banks.vVars[0] = 1;
  banks.vVars[777] = 2;
  banks.vVars[999] = kMin;
  banks.sVars[0] = -1;
  banks.sVars[999] = kMax;
  return ToBytes(formats::EncodeSave(banks));
}

// A seen record with marks at both ends, marks of other values than 1, and E
// entries at both ends of their range.
Bytes EdgesSeen() {
  formats::Marks seenA{}, seenB{};
  formats::EBank eVars{};
  seenA[0] = seenA[255] = 1;
  seenA[3] = 2;
  seenB[12] = 1;
  seenB[255] = 0xFF;
  eVars[0] = -128;
  eVars[5] = 3;
  eVars[255] = 127;
  return ToBytes(formats::EncodeSeen(seenA, seenB, eVars));
}

// The generator's output is fixed by the C++ standard, so a seed gives the same file on every run
// and a failure can be repeated.
Bytes RandomFile(size_t size, uint32_t seed) {
  std::mt19937 random(seed);
  Bytes file(size);
  for (uint8_t& byte : file) byte = static_cast<uint8_t>(random());
  return file;
}

class SaveToolTest : public testing::Test {
 protected:
  void SetUp() override { dir_ = testsupport::MakeTempDir("work"); }
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }

  // The JSON that dump prints for `file`.
  json Dump(const Bytes& file) {
    WriteFileBytes(Path("in.qx"), file);
    const Outcome r = SaveTool("dump " + Quote(Path("in.qx")));
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(r.errors, "");
    return json::parse(r.output);
  }

  // The file that load writes for `text`; empty when it refuses.
  Bytes Load(const std::string& text, testsupport::Outcome* result = nullptr) {
    WriteFileText(Path("in.json"), text);
    const Outcome r = SaveTool("load " + Quote(Path("in.json")) + " " + Quote(Path("out.qx")));
    if (result) *result = r;
    if (r.status != 0) return {};
    return ReadFileBytes(Path("out.qx"));
  }

  std::string dir_;
};

// ---- round trips ----

struct RoundTripCase {
  const char* name;
  Bytes file;
};
// gtest finds this overload by its argument type and prints the name; otherwise it would show the
// raw bytes of the struct.
void PrintTo(const RoundTripCase& c, std::ostream* out) { *out << c.name; }

class RoundTrip : public SaveToolTest, public testing::WithParamInterface<RoundTripCase> {};

TEST_P(RoundTrip, DumpThenLoadGivesTheSameBytes) {
  const Bytes& file = GetParam().file;
  WriteFileBytes(Path("in.qx"), file);
  const Outcome dump = SaveTool("dump " + Quote(Path("in.qx")));
  ASSERT_EQ(dump.status, 0) << dump.errors;
  Outcome load;
  EXPECT_EQ(Load(dump.output, &load), file) << load.errors;
  // And the file written dumps as the same text.
  const Outcome again = SaveTool("dump " + Quote(Path("out.qx")));
  EXPECT_EQ(again.output, dump.output);
}

INSTANTIATE_TEST_SUITE_P(SaveTool, RoundTrip,
                         testing::Values(RoundTripCase{"EmptySave", Bytes(formats::kSaveFileSize)},
                                         RoundTripCase{"EdgesSave", EdgesSave()},
                                         RoundTripCase{"RandomSave", RandomFile(formats::kSaveFileSize, 1)},
                                         RoundTripCase{"FullSave", Bytes(formats::kSaveFileSize, 0xFF)},
                                         RoundTripCase{"EmptySeen", Bytes(formats::kSeenFileSize)},
                                         RoundTripCase{"EdgesSeen", EdgesSeen()},
                                         RoundTripCase{"RandomSeen", RandomFile(formats::kSeenFileSize, 2)},
                                         RoundTripCase{"FullSeen", Bytes(formats::kSeenFileSize, 0xFF)}),
                         [](const testing::TestParamInfo<RoundTripCase>& paramInfo) {
                           return paramInfo.param.name;
                         });

// ---- what dump shows ----

TEST_F(SaveToolTest, DumpOfASaveNamesItsFlagsVariablesAndLooseBytes) {
  const json dump = Dump(EdgesSave());
  EXPECT_EQ(dump["kind"], "save");
  EXPECT_EQ(dump["flags"], json({0, 7, 8, 999, 1023}));
  // Only entries other than 0 are listed, under their index as plain decimal text; the 997 zero
  // entries of V are left out.
  EXPECT_EQ(dump["V"], json({{"0", 1}, {"777", 2}, {"999", kMin}}));
  EXPECT_EQ(dump["S"], json({{"0", -1}, {"999", kMax}}));
  // The keys are offsets from the start of the file. The flag area comes first, so they equal the
  // indexes into flagBits.
  EXPECT_EQ(dump["bytes"], json({{"128", 255}, {"255", 1}}));
}

TEST_F(SaveToolTest, DumpReadsTheSaveLayoutByteForByte) {
  // Written byte by byte here, not by the layout's own writer.
  Bytes file(8256);
  file[124] = 0x80;                                         // flag 999
  file[256] = 0x01;                                         // V000 = 1
  // Offset 277 is the second lowest byte of V 5, so a 1 there means 256; read with the high byte
  // first it would be 65536.
  file[256 + 4 * 5 + 1] = 0x01;                             // V005 = 256
  for (size_t i = 4256; i < 4260; ++i) file[i] = 0xFF;      // S000 = -1
  // S 999 starts at 4256 + 4 * 999 = 8252. With the lowest byte first, 0x80 in the last byte sets
  // just the sign bit.
  file[8252] = 0x00, file[8253] = 0x00, file[8254] = 0x00;  // S999 = INT32_MIN
  file[8255] = 0x80;
  const json dump = Dump(file);
  EXPECT_EQ(dump["flags"], json({999}));
  EXPECT_EQ(dump["V"], json({{"0", 1}, {"5", 256}}));
  EXPECT_EQ(dump["S"], json({{"0", -1}, {"999", kMin}}));
  // With no loose byte set, the key is left out altogether instead of holding an empty object.
  EXPECT_FALSE(dump.contains("bytes"));
}

TEST_F(SaveToolTest, DumpOfASeenRecordNamesItsMarksAndEVariables) {
  const json dump = Dump(EdgesSeen());
  EXPECT_EQ(dump["kind"], "seen");
  EXPECT_EQ(dump["A"], json({0, 3, 255}));
  EXPECT_EQ(dump["B"], json({12, 255}));
  EXPECT_EQ(dump["E"], json({{"0", -128}, {"5", 3}, {"255", 127}}));
  // The marks that hold another value than 1, by file offset.
  EXPECT_EQ(dump["bytes"], json({{"3", 2}, {"511", 255}}));
}

TEST_F(SaveToolTest, DumpReadsTheSeenLayoutByteForByte) {
  // Three areas of 256 bytes: A from 0, B from 256 and E from 512.
  Bytes file(768);
  file[12] = 1;     // A 12
  file[256] = 1;    // B 0
  file[517] = 200;  // E 5, a signed byte
  const json dump = Dump(file);
  EXPECT_EQ(dump["A"], json({12}));
  EXPECT_EQ(dump["B"], json({0}));
  // Byte 200 read as signed is 200 - 256 = -56.
  EXPECT_EQ(dump["E"], json({{"5", -56}}));
}

// ---- what load writes ----

TEST_F(SaveToolTest, LoadWritesTheSaveLayout) {
  const Bytes file = Load(R"({"kind": "save", "flags": [0, 999], "V": {"0": 1}, "S": {"0": -1, "999": 7}})");
  ASSERT_EQ(file.size(), 8256u);
  // The expected file is laid out by hand, so that load is not measured against the encoder it may
  // itself use.
  Bytes expected(8256);
  expected[0] = 0x01;
  expected[124] = 0x80;
  expected[256] = 0x01;
  for (size_t i = 4256; i < 4260; ++i) expected[i] = 0xFF;
  // The lowest byte of S 999; the three bytes after it stay 0 for a small positive value.
  expected[8252] = 7;
  EXPECT_EQ(file, expected);
}

// B 4 is at offset 256 + 4 = 260. Listing it alone would write 1; the "bytes" entry for 260
// replaces that with 9, which is allowed because B lists the mark.
TEST_F(SaveToolTest, LoadWritesTheSeenLayout) {
  const Bytes file =
      Load(R"({"kind": "seen", "A": [12], "B": [0, 4], "E": {"5": -56}, "bytes": {"260": 9}})");
  ASSERT_EQ(file.size(), 768u);
  Bytes expected(768);
  expected[12] = 1;
  expected[256] = 1;
  expected[260] = 9;
  expected[517] = 200;
  EXPECT_EQ(file, expected);
}

TEST_F(SaveToolTest, LoadTakesKeysLeftOutAsEmptyAndReadsStandardInput) {
  WriteFileText(Path("in.json"), R"({"kind": "save", "V": {"3": 5}})");
  const Outcome r = SaveTool("load - " + Quote(Path("out.qx")) + " < " + Quote(Path("in.json")));
  ASSERT_EQ(r.status, 0) << r.errors;
  Bytes expected(8256);
  expected[256 + 12] = 5;
  EXPECT_EQ(ReadFileBytes(Path("out.qx")), expected);
}

// ---- refused JSON ----

struct RefusedCase {
  // The message is looked for anywhere in the error text, so the cases need not repeat the program
  // name and path that stand before it.
  const char* name;
  const char* json;
  const char* message;  // a part of the line on standard error
};
void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

// Many cases sit one step outside a limit, such as flag 1024, V 2147483648 or E 128. The "bytes"
// cases keep each byte to one owner: offset 5 holds flags 5 * 8 = 40 to 47, offset 300 is in V
// (300 - 256) / 4 = 11, and offset 600 is E 600 - 512 = 88. A mark's byte can be given only if its
// list names it, and then not as 0, which would contradict the list. Offset 200 holds no flag, so
// there 0 is fine and 256 is not.
const RefusedCase kRefused[] = {
    {"NotJson", R"({"kind": "save", )", "parse error"},
    {"NotAnObject", "[1, 2]", "not a JSON object"},
    {"NoKind", R"({"flags": [1]})", "no \"kind\""},
    {"OtherKind", R"({"kind": "game"})", "kind: \"game\" is neither \"save\" nor \"seen\""},
    {"KeyOfTheOtherKind", R"({"kind": "save", "E": {}})",
     "unknown key \"E\" (a save has kind, flags, V, S and bytes)"},
    {"KeyInOtherCase", R"({"kind": "seen", "a": []})",
     "unknown key \"a\" (a seen has kind, A, B, E and bytes)"},
    {"FlagTooHigh", R"({"kind": "save", "flags": [1024]})", "flags: 1024 is outside the range (0 to 1023)"},
    {"FlagNegative", R"({"kind": "save", "flags": [-1]})", "flags: -1 is outside the range (0 to 1023)"},
    {"FlagsNotAList", R"({"kind": "save", "flags": {"1": 1}})", "flags: not a list of numbers"},
    {"FlagNotANumber", R"({"kind": "save", "flags": ["7"]})", "flags: \"7\" is not a number"},
    {"VIndexTooHigh", R"({"kind": "save", "V": {"1000": 1}})", "V: \"1000\" is not an index (0 to 999)"},
    {"VIndexNegative", R"({"kind": "save", "V": {"-1": 1}})", "V: \"-1\" is not an index (0 to 999)"},
    {"VIndexWithZeros", R"({"kind": "save", "V": {"07": 1}})", "V: \"07\" is not an index (0 to 999)"},
    {"VIndexNotANumber", R"({"kind": "save", "V": {"V007": 1}})", "V: \"V007\" is not an index (0 to 999)"},
    {"VTooLarge", R"({"kind": "save", "V": {"5": 2147483648}})",
     "V 5: 2147483648 is outside the range (-2147483648 to 2147483647)"},
    {"VTooSmall", R"({"kind": "save", "V": {"5": -2147483649}})",
     "V 5: -2147483649 is outside the range (-2147483648 to 2147483647)"},
    {"SUnsigned", R"({"kind": "save", "S": {"0": 4294967295}})",
     "S 0: 4294967295 is outside the range (-2147483648 to 2147483647)"},
    {"SBeyond64Bits", R"({"kind": "save", "S": {"0": 1e30}})", "S 0: 1e+30 is outside the range"},
    {"VFraction", R"({"kind": "save", "V": {"5": 1.5}})", "V 5: 1.5 is not a whole number"},
    {"VText", R"({"kind": "save", "V": {"5": "3"}})", "V 5: \"3\" is not a number"},
    {"VNull", R"({"kind": "save", "V": {"5": null}})", "V 5: null is not a number"},
    {"VNotAnObject", R"({"kind": "save", "V": [1]})", "V: not an object of index to value"},
    {"ETooLarge", R"({"kind": "seen", "E": {"0": 128}})", "E 0: 128 is outside the range (-128 to 127)"},
    {"ETooSmall", R"({"kind": "seen", "E": {"255": -129}})",
     "E 255: -129 is outside the range (-128 to 127)"},
    {"EIndexTooHigh", R"({"kind": "seen", "E": {"256": 1}})", "E: \"256\" is not an index (0 to 255)"},
    {"MarkTooHigh", R"({"kind": "seen", "A": [256]})", "A: 256 is outside the range (0 to 255)"},
    {"ByteOfFlags", R"({"kind": "save", "bytes": {"5": 1}})",
     "bytes 5: the byte belongs to flags 40 to 47, which \"flags\" holds"},
    {"ByteOfV", R"({"kind": "save", "bytes": {"300": 1}})",
     "bytes 300: the byte belongs to V 11, which \"V\" holds"},
    {"ByteOfE", R"({"kind": "seen", "bytes": {"600": 1}})",
     "bytes 600: the byte belongs to E 88, which \"E\" holds"},
    {"ByteOfAMarkNotListed", R"({"kind": "seen", "A": [4], "bytes": {"3": 2}})",
     "bytes 3: the byte belongs to A 3, which \"A\" does not list"},
    {"ByteClearingAMark", R"({"kind": "seen", "B": [3], "bytes": {"259": 0}})",
     "bytes 259: 0 is outside the range (1 to 255)"},
    {"ByteBeyondTheFile", R"({"kind": "save", "bytes": {"8256": 1}})",
     "bytes: \"8256\" is not an offset in the file (0 to 8255)"},
    {"ByteTooLarge", R"({"kind": "save", "bytes": {"200": 256}})",
     "bytes 200: 256 is outside the range (0 to 255)"},
    {"BytesNotAnObject", R"({"kind": "save", "bytes": [200]})",
     "bytes: not an object of file offset to byte"},
};

class Refused : public SaveToolTest, public testing::WithParamInterface<RefusedCase> {};

TEST_P(Refused, WithAClearMessageAndNothingWritten) {
  const Bytes before(8256, 0x5A);
  WriteFileBytes(Path("out.qx"), before);
  Outcome r;
  Load(GetParam().json, &r);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.errors.find(GetParam().message), std::string::npos) << r.errors;
  EXPECT_NE(r.errors.find("out.qx is not written"), std::string::npos) << r.errors;
  EXPECT_EQ(ReadFileBytes(Path("out.qx")), before);
}

INSTANTIATE_TEST_SUITE_P(SaveTool, Refused, testing::ValuesIn(kRefused),
                         [](const testing::TestParamInfo<RefusedCase>& paramInfo) {
                           return paramInfo.param.name;
                         });

TEST_F(SaveToolTest, LoadReportsEveryFaultInTheOrderOfTheJson) {
  Outcome r;
  Load(R"({"kind": "save", "x": 1, "flags": [1024, 2, 2000], "V": {"5": 1.5}})", &r);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.errors,
            "quenlow-save: " + Path("in.json") +
                ": unknown key \"x\" (a save has kind, flags, V, S and bytes)\n" +
                "quenlow-save: " + Path("in.json") + ": flags: 1024 is outside the range (0 to 1023)\n" +
                "quenlow-save: " + Path("in.json") + ": flags: 2000 is outside the range (0 to 1023)\n" +
                "quenlow-save: " + Path("in.json") + ": V 5: 1.5 is not a whole number\n" +
                "quenlow-save: " + Path("out.qx") + " is not written\n");
}

// ---- file sizes ----

TEST_F(SaveToolTest, DumpRefusesFilesOfOtherSizes) {
  for (const size_t size : {0, 767, 769, 8255, 8257}) {
    WriteFileBytes(Path("in.qx"), Bytes(size));
    const Outcome r = SaveTool("dump " + Quote(Path("in.qx")));
    EXPECT_EQ(r.status, 1) << size;
    EXPECT_EQ(r.output, "") << size;
    EXPECT_NE(r.errors.find("in.qx has " + std::to_string(size) +
                            " bytes: neither a save file (8256 bytes) nor a seen record (768 bytes)"),
              std::string::npos)
        << r.errors;
  }
}

TEST_F(SaveToolTest, DumpAsReadsAShortFileAsFarAsItGoes) {
  // A save cut in the middle of V000: the entry takes its low bytes only.
  Bytes file(258);
  file[1] = 0x04;  // flag 10
  file[256] = 0x01;
  file[257] = 0x02;
  WriteFileBytes(Path("in.qx"), file);
  const Outcome r = SaveTool("dump --as save " + Quote(Path("in.qx")));
  ASSERT_EQ(r.status, 0) << r.errors;
  const json dump = json::parse(r.output);
  EXPECT_EQ(dump["flags"], json({10}));
  EXPECT_EQ(dump["V"], json({{"0", 0x0201}}));
  EXPECT_NE(r.errors.find("note: " + Path("in.qx") +
                          " has 258 bytes, not 8256: the engine reads the bytes there "
                          "are; the 7998 missing show here as 0"),
            std::string::npos)
      << r.errors;
}

TEST_F(SaveToolTest, DumpAsReadsALongFileToTheSizeOfItsKind) {
  Bytes file(800, 0);
  file[767] = 5;     // E 255
  file[799] = 0xFF;  // beyond the record
  WriteFileBytes(Path("in.qx"), file);
  const Outcome r = SaveTool("dump --as seen " + Quote(Path("in.qx")));
  ASSERT_EQ(r.status, 0) << r.errors;
  const json dump = json::parse(r.output);
  EXPECT_EQ(dump["E"], json({{"255", 5}}));
  EXPECT_FALSE(dump.contains("bytes"));
  EXPECT_NE(r.errors.find("has 800 bytes: the engine reads the first 768; the 32 after them are not shown"),
            std::string::npos)
      << r.errors;
}

// ---- files and usage ----

TEST_F(SaveToolTest, FilesThatCannotBeReadOrWritten) {
  const Outcome missing = SaveTool("dump " + Quote(Path("none.qx")));
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.errors.find("cannot read " + Path("none.qx")), std::string::npos) << missing.errors;

  WriteFileText(Path("in.json"), R"({"kind": "seen"})");
  const Outcome unwritable =
      SaveTool("load " + Quote(Path("in.json")) + " " + Quote(Path("no/such/seen.qx")));
  EXPECT_EQ(unwritable.status, 1);
  EXPECT_NE(unwritable.errors.find("cannot write " + Path("no/such/seen.qx")), std::string::npos)
      << unwritable.errors;
}

TEST_F(SaveToolTest, BadUsageIsOneLineWithStatus2) {
  const struct {
    const char* arguments;
    const char* message;
  } cases[] = {
      {"", "quenlow-save: no command given (see quenlow-save --help)\n"},
      {"show x", "quenlow-save: unknown command 'show' (see quenlow-save --help)\n"},
      {"dump", "quenlow-save dump: expected FILE, got 0 arguments (see quenlow-save dump --help)\n"},
      {"load a.json",
       "quenlow-save load: expected JSON and FILE, got 1 arguments (see quenlow-save load --help)\n"},
      {"dump --as game x.qx",
       "quenlow-save dump: --as takes save or seen, not 'game' (see quenlow-save dump --help)\n"},
      {"load --as save a b", "quenlow-save load: unknown option '--as' (see quenlow-save load --help)\n"},
  };
  for (const auto& c : cases) {
    const Outcome r = SaveTool(c.arguments);
    EXPECT_EQ(r.status, 2) << c.arguments;
    EXPECT_EQ(r.errors, c.message) << c.arguments;
  }
  const Outcome help = SaveTool("load --help");
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.output.rfind("Usage: quenlow-save load JSON FILE\n", 0), 0u) << help.output;
}

}  // namespace
