#include "formats/archive_writer.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "formats/archive_format.h"

namespace {

using formats::ArchiveContents;
using formats::ArchiveScript;

// A string_view made from a plain literal ends at the first zero byte, so text with zeros inside
// comes in as a std::string with its length spelled out.
std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// A record of `lines` lines of `width` bytes each, with their zero bytes.
std::vector<uint8_t> Record(size_t lines, size_t width) {
  std::vector<uint8_t> text;
  for (size_t i = 0; i < lines; ++i) {
    text.insert(text.end(), width, 'a');
    text.push_back(0);
  }
  return text;
}

formats::DirectoryView DirectoryOf(const std::vector<uint8_t>& file) {
  return std::span(file).first<formats::kDirectorySize>();
}

TEST(ArchiveWriter, BuildsDirectoryAndScrambledRecords) {
  const ArchiveContents contents{.scripts = {{"main", Bytes(std::string(":start\0*end\0", 12))},
                                             {"SCENE012", Bytes(std::string("x\0", 2))}}};
  const formats::BuildResult built = formats::BuildArchive(contents);
  ASSERT_TRUE(built.errors.empty());
  ASSERT_EQ(built.file.size(), 21000u + 12 + 2);
  EXPECT_EQ(formats::EntryAt(DirectoryOf(built.file), 0),
            (formats::DirectoryEntry{{'m', 'a', 'i', 'n'}, 21000, 0, 12}));
  EXPECT_EQ(formats::EntryAt(DirectoryOf(built.file), 1),
            (formats::DirectoryEntry{{'S', 'C', 'E', 'N', 'E', '0', '1', '2'}, 21012, 0, 2}));
  for (int i = 2; i < formats::kEntryCount; ++i)
    EXPECT_EQ(formats::EntryAt(DirectoryOf(built.file), i), formats::DirectoryEntry{}) << i;
  EXPECT_EQ(std::vector<uint8_t>(built.file.begin() + 21000, built.file.end()),
            (std::vector<uint8_t>{0xC6, 0x8D, 0x8C, 0x9F, 0x8E, 0x8C, 0x00, 0xD6, 0x9B, 0x92, 0x9C, 0x00,
                                  0x88, 0x00}));
  const auto found = formats::FindScript(DirectoryOf(built.file), "scene012");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->offset, 21012u);
}

TEST(ArchiveWriter, KeepsTheGivenPlacesAndBytes) {
  ArchiveScript placed{
      "late", Bytes(std::string("a\0", 2)), 7, 30000, 0x5A, formats::NameField{'l', 'a', 't', 'e', 0, 9}};
  const ArchiveContents contents{.scripts = {placed},
                                 .rawEntries = {{3, {0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6}}},
                                 .chunks = {{25000, {1, 2, 3}}},
                                 .fileSize = 30010};
  const formats::BuildResult built = formats::BuildArchive(contents);
  ASSERT_TRUE(built.errors.empty());
  ASSERT_EQ(built.file.size(), 30010u);
  EXPECT_EQ(formats::EntryAt(DirectoryOf(built.file), 7),
            (formats::DirectoryEntry{{'l', 'a', 't', 'e', 0, 9}, 30000, 0x5A, 2}));
  EXPECT_EQ(formats::EntryAt(DirectoryOf(built.file), 3), (formats::DirectoryEntry{{}, 0x030201, 4, 0x0605}));
  EXPECT_EQ(built.file[25000], 1);
  EXPECT_EQ(built.file[25002], 3);
  EXPECT_EQ(built.file[30000], 0x9F);
  EXPECT_EQ(built.file[30009], 0);
}

TEST(ArchiveWriter, ExactLimitsAreAccepted) {
  ArchiveContents contents;
  contents.scripts.push_back({"full", Record(128, 255)});  // 32768 bytes of 255-byte lines
  for (int i = 1; i < formats::kEntryCount; ++i) contents.scripts.push_back({"S" + std::to_string(i), {}});
  const formats::BuildResult built = formats::BuildArchive(contents);
  EXPECT_TRUE(built.errors.empty()) << built.errors.front().message;
  EXPECT_EQ(built.file.size(), 21000u + 32768);
}

struct ErrorCase {
  const char* name;
  ArchiveContents contents;
  // Index into contents.scripts, or -1 when the error belongs to the archive as a whole.
  int script;
  // Counted from 1; 0 when no single line is at fault.
  int line;
  std::string says;
};

class WriterError : public testing::TestWithParam<ErrorCase> {};

TEST_P(WriterError, IsReportedAndNothingBuilt) {
  const ErrorCase& c = GetParam();
  const formats::BuildResult built = formats::BuildArchive(c.contents);
  EXPECT_TRUE(built.file.empty());
  ASSERT_EQ(built.errors.size(), 1u);
  EXPECT_EQ(built.errors[0].script, c.script);
  EXPECT_EQ(built.errors[0].line, c.line);
  EXPECT_NE(built.errors[0].message.find(c.says), std::string::npos) << built.errors[0].message;
}

ArchiveContents Scripts(std::vector<ArchiveScript> scripts) { return {.scripts = std::move(scripts)}; }

ArchiveContents ManyScripts(int count) {
  ArchiveContents contents;
  for (int i = 0; i < count; ++i) contents.scripts.push_back({"S" + std::to_string(i), {}});
  return contents;
}

ArchiveContents PastTwentyFourBits() {
  ArchiveContents contents;  // 513 full records: the last one would start past 0xFFFFFF
  // Script 511 starts at 21000 + 511 * 32768 = 16765448, which still fits in 24 bits, so script
  // 512 is the only one refused.
  for (int i = 0; i < 513; ++i) contents.scripts.push_back({"S" + std::to_string(i), Record(128, 255)});
  return contents;
}

std::vector<uint8_t> WithLine(std::string_view line) {
  // A good first line makes the tested line number 2, which shows that lines are really counted.
  std::vector<uint8_t> text = Bytes(std::string("first\0", 6));
  text.insert(text.end(), line.begin(), line.end());
  text.push_back(0);
  return text;
}

INSTANTIATE_TEST_SUITE_P(
    ArchiveWriter, WriterError,
    testing::Values(ErrorCase{"EmptyName", Scripts({{"", {}}}), 0, 0, "name is empty"},
                    ErrorCase{"NineByteName", Scripts({{"SCENE0123", {}}}), 0, 0, "9 bytes long"},
                    ErrorCase{"TwoByteCharacterInName", Scripts({{"a\x82\xA0", {}}}), 0, 0, "byte \\x82"},
                    ErrorCase{"ControlByteInName", Scripts({{"a\tb", {}}}), 0, 0, "byte \\x09"},
                    ErrorCase{"RecordTooLong", Scripts({{"big", Record(129, 254)}}), 0, 0, "32895 bytes"},
                    ErrorCase{"LineTooLong", Scripts({{"long", WithLine(std::string(256, 'x'))}}), 0, 2,
                              "256 bytes long"},
                    ErrorCase{"CarriageReturn", Scripts({{"cr", WithLine("a\rb")}}), 0, 2, "carriage-return"},
                    ErrorCase{"LineFeed", Scripts({{"lf", WithLine("a\nb")}}), 0, 2, "line-feed"},
                    ErrorCase{"TooManyEntries", ManyScripts(1501), -1, 0, "1501 entries"},
                    ErrorCase{"ExplicitOffsetTooLarge", Scripts({{"a", Bytes("x"), {}, 0x1000000}}), 0, 0,
                              "beyond the 24 bits"},
                    ErrorCase{"OffsetInsideDirectory", Scripts({{"a", Bytes("x"), {}, 20999}}), 0, 0,
                              "inside the directory"},
                    ErrorCase{"IndexOutsideDirectory", Scripts({{"a", {}, 1500}}), 0, 0, "outside 0-1499"},
                    ErrorCase{"IndexTaken", Scripts({{"a", {}, 4}, {"b", {}, 4}}), 1, 0, "taken by script a"},
                    ErrorCase{"RecordsOverlapWithOtherBytes",
                              Scripts({{"a", Bytes(std::string("abc\0", 4)), {}, 21000},
                                       {"b", Bytes(std::string("xbc\0", 4)), {}, 21000}}),
                              1, 0, "overlaps the record of script a at offset 21000"},
                    ErrorCase{"ChunkInsideDirectory", {.chunks = {{100, {1}}}}, -1, 0, "outside bytes 21000"},
                    ErrorCase{"FileSizeTooSmall",
                              {.scripts = {{"a", Bytes(std::string("abc\0", 4))}}, .fileSize = 21003},
                              -1,
                              0,
                              "smaller than the 21004 bytes"},
                    ErrorCase{"RawEntryWithName", {.rawEntries = {{0, {'x'}}}}, -1, 0, "has a name"}),
    [](const testing::TestParamInfo<ErrorCase>& paramInfo) { return paramInfo.param.name; });

TEST(ArchiveWriter, RecordsPastTwentyFourBitsAreRefused) {
  const formats::BuildResult built = formats::BuildArchive(PastTwentyFourBits());
  EXPECT_TRUE(built.file.empty());
  ASSERT_EQ(built.errors.size(), 1u);
  EXPECT_EQ(built.errors[0].script, 512);
  EXPECT_NE(built.errors[0].message.find("would start at offset 16798216, beyond the 24 bits"),
            std::string::npos);
}

TEST(ArchiveWriter, EveryFaultIsReported) {
  const ArchiveContents contents = Scripts({{"TOOLONGNAME", {}},
                                            {"ok", Bytes(std::string("fine\0", 5))},
                                            {"bad", WithLine(std::string(300, 'y'))}});
  const formats::BuildResult built = formats::BuildArchive(contents);
  ASSERT_EQ(built.errors.size(), 2u);
  EXPECT_EQ(formats::DescribeError(built.errors[0], contents),
            "script TOOLONGNAME: the name is 11 bytes long; a name has at most 8 characters");
  EXPECT_EQ(formats::DescribeError(built.errors[1], contents),
            "script bad, line 2: the line is 300 bytes long; a script line holds at most 255 bytes");
}

TEST(ArchiveWriter, SharedRecordsWithTheSameBytesAreAllowed) {
  const ArchiveContents contents = Scripts(
      {{"a", Bytes(std::string("abc\0", 4)), {}, 21000}, {"b", Bytes(std::string("abc\0", 4)), {}, 21000}});
  const formats::BuildResult built = formats::BuildArchive(contents);
  ASSERT_TRUE(built.errors.empty());
  EXPECT_EQ(built.file.size(), 21004u);
}

}  // namespace
