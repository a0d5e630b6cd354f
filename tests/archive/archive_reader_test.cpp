#include "formats/archive_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/archive_format.h"
#include "formats/archive_record.h"

namespace {

using formats::DirectoryEntry;

// A file made byte by byte: the directory with `entries`, then `body`
// (stored bytes) from offset 21000.
std::vector<uint8_t> File(const std::vector<DirectoryEntry>& entries, const std::vector<uint8_t>& body) {
  std::vector<uint8_t> file(formats::kDirectorySize, 0);
  for (size_t i = 0; i < entries.size(); ++i) {
    const formats::EntryBytes bytes = formats::EncodeEntry(entries[i]);
    std::copy(bytes.begin(), bytes.end(), file.begin() + static_cast<long>(i) * formats::kEntrySize);
  }
  file.insert(file.end(), body.begin(), body.end());
  return file;
}

formats::NameField Field(std::string_view name) {
  formats::NameField field{};
  std::copy(name.begin(), name.end(), field.begin());
  return field;
}

// The stored form of ":start" and "*end", each followed by a zero byte: 12 bytes, so a file with
// this body alone is 21012 bytes long.
const std::vector<uint8_t> kStartEnd = {0xC6, 0x8D, 0x8C, 0x9F, 0x8E, 0x8C,
                                        0x00, 0xD6, 0x9B, 0x92, 0x9C, 0x00};

TEST(ArchiveReader, ReadsScriptsUnscrambled) {
  const std::vector<uint8_t> file = File({{Field("main"), 21000, 0, 12}}, kStartEnd);
  const formats::ReadResult read = formats::ReadArchive(file);
  ASSERT_TRUE(read.problems.empty());
  ASSERT_EQ(read.contents.scripts.size(), 1u);
  const formats::ArchiveScript& script = read.contents.scripts[0];
  EXPECT_EQ(script.name, "main");
  EXPECT_EQ(formats::SplitRecord(script.text), (formats::RecordLines{{":start", "*end"}, true}));
  EXPECT_EQ(script.index, 0);
  EXPECT_EQ(script.offset, 21000u);
  EXPECT_TRUE(read.contents.rawEntries.empty());
  EXPECT_TRUE(read.contents.chunks.empty());
}

TEST(ArchiveReader, EverythingReadBuildsTheSameFile) {
  std::vector<uint8_t> body(400, 0);
  std::copy(kStartEnd.begin(), kStartEnd.end(), body.begin() + 300);  // "main" at 21300
  body[10] = 0x41;                                                    // stray bytes in a gap
  body[399] = 0x7F;                                                   // and at the end of the file
  body[200] = 0x9F;                                                   // "tail": "a" with no zero byte
  body[100] = 0x88;                                                   // "pad": "x" and its zero byte
  std::vector<DirectoryEntry> entries = {
      {Field("main"), 21300, 0x11, 12},
      {Field("alias"), 21300, 0, 12},
      {Field(std::string("pad\0xy", 6)), 21100, 0, 2},
      {},
      {{}, 5, 0, 0},  // a nameless entry with bytes
      {Field("empty"), 0, 0, 0},
      {Field("tail"), 21200, 0, 1},
  };
  const std::vector<uint8_t> file = File(entries, body);
  const formats::ReadResult read = formats::ReadArchive(file);
  ASSERT_TRUE(read.problems.empty()) << read.problems.front();
  EXPECT_EQ(read.contents.scripts.size(), 5u);
  EXPECT_EQ(read.contents.rawEntries.size(), 1u);
  const formats::BuildResult built = formats::BuildArchive(read.contents);
  ASSERT_TRUE(built.errors.empty()) << built.errors.front().message;
  EXPECT_EQ(built.file, file);
}

TEST(ArchiveReader, ZeroGapsAreNotKeptAsChunks) {
  std::vector<uint8_t> body(5000, 0);
  std::copy(kStartEnd.begin(), kStartEnd.end(), body.begin() + 1000);
  const std::vector<uint8_t> file = File({{Field("main"), 22000, 0, 12}}, body);
  const formats::ReadResult read = formats::ReadArchive(file);
  ASSERT_TRUE(read.problems.empty());
  EXPECT_TRUE(read.contents.chunks.empty());
  EXPECT_EQ(read.contents.fileSize, 26000u);
  EXPECT_EQ(formats::BuildArchive(read.contents).file, file);
}

struct ProblemCase {
  const char* name;
  std::vector<uint8_t> file;
  // A part of the expected message, not necessarily the whole of it.
  std::string says;
};

class ReaderProblem : public testing::TestWithParam<ProblemCase> {};

TEST_P(ReaderProblem, IsReported) {
  const formats::ReadResult read = formats::ReadArchive(GetParam().file);
  ASSERT_EQ(read.problems.size(), 1u);
  EXPECT_NE(read.problems[0].find(GetParam().says), std::string::npos) << read.problems[0];
}

INSTANTIATE_TEST_SUITE_P(
    ArchiveReader, ReaderProblem,
    testing::Values(ProblemCase{"EmptyFile", {}, "0 bytes long, shorter than the 21000-byte directory"},
                    ProblemCase{"ShortDirectory", std::vector<uint8_t>(20999, 0),
                                "shorter than the 21000-byte directory"},
                    ProblemCase{"RecordPastTheEnd", File({{Field("main"), 21000, 0, 13}}, kStartEnd),
                                "entry 0 (main): its record (offset 21000, 13 bytes) runs past the end of "
                                "the file (21012 bytes)"},
                    ProblemCase{"RecordFarPastTheEnd", File({{Field("main"), 0xFFFFFF, 0, 32768}}, kStartEnd),
                                "runs past the end"},
                    ProblemCase{"RecordTooLong",
                                File({{Field("big"), 21000, 0, 32769}}, std::vector<uint8_t>(32769, 0)),
                                "entry 0 (big): its record is 32769 bytes long"},
                    ProblemCase{"RecordInsideDirectory", File({{Field("dir"), 100, 0, 10}}, {}),
                                "lies inside the directory"},
                    ProblemCase{"NameNotText", File({{Field("a\x01"), 21000, 0, 0}}, {}),
                                "entry 0 (a\\x01): the name holds the byte \\x01"},
                    ProblemCase{"RecordsOverlap",
                                File({{Field("one"), 21000, 0, 10}, {Field("two"), 21005, 0, 7}}, kStartEnd),
                                "the records of entry 0 (one) and entry 1 (two) overlap"},
                    ProblemCase{"RecordInsideAnother",
                                File({{Field("one"), 21000, 0, 12}, {Field("two"), 21002, 0, 2}}, kStartEnd),
                                "overlap"}),
    [](const testing::TestParamInfo<ProblemCase>& paramInfo) { return paramInfo.param.name; });

TEST(ArchiveReader, FileLargerThanAnyArchiveIsRefused) {
  const formats::ReadResult read =
      formats::ReadArchive(std::vector<uint8_t>(formats::kMaxArchiveSize + 1, 0));
  ASSERT_EQ(read.problems.size(), 1u);
  EXPECT_NE(read.problems[0].find("no archive is larger than 16842751 bytes"), std::string::npos);
}

TEST(ArchiveReader, AFaultyEntryLeavesTheOthersRead) {
  const std::vector<uint8_t> file =
      File({{Field("bad"), 21000, 0, 500}, {Field("main"), 21000, 0, 12}}, kStartEnd);
  const formats::ReadResult read = formats::ReadArchive(file);
  ASSERT_EQ(read.problems.size(), 1u);
  ASSERT_EQ(read.contents.scripts.size(), 1u);
  EXPECT_EQ(read.contents.scripts[0].name, "main");
}

TEST(ArchiveRecord, SplitsAndJoinsLines) {
  struct Case {
    std::string text;
    formats::RecordLines lines;
  };
  const Case cases[] = {
      {"", {{}, true}},
      {std::string("\0", 1), {{""}, true}},
      {std::string("a\0\0b\0", 5), {{"a", "", "b"}, true}},
      {std::string("a\0bc", 4), {{"a", "bc"}, false}},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> text(c.text.begin(), c.text.end());
    EXPECT_EQ(formats::SplitRecord(text), c.lines);
    EXPECT_EQ(formats::JoinRecord(c.lines), text);
  }
}

}  // namespace
