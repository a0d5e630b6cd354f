// The archive tool, run as a program on archives and folders made here.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "formats/archive_format.h"
#include "formats/archive_reader.h"
#include "formats/archive_writer.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;
using testsupport::WriteFileText;

using testsupport::Outcome;
using testsupport::Quote;

Outcome Stf(const std::string& arguments) {
  return testsupport::Run(Quote(testsupport::StfTool()) + " " + arguments);
}

// Adds no zero byte, so it can make a record whose last line is open, which Record cannot.
std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }
// The record of `lines`: each line and its zero byte.
std::vector<uint8_t> Record(std::initializer_list<std::string_view> lines) {
  std::vector<uint8_t> text;
  for (const std::string_view line : lines) {
    text.insert(text.end(), line.begin(), line.end());
    // The last line gets a zero byte as well, and an empty line is a zero byte alone: the lines
    // "x", "" and "y" give the five bytes x 0 0 y 0.
    text.push_back(0);
  }
  return text;
}
// Zero bytes are kept, because the string is made from the whole range and not from a C string.
std::string Text(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// "日本語" and "テキスト▼" in code page 932, and the same in UTF-8.
constexpr std::string_view kNihongoSjis = "\x93\xFA\x96\x7B\x8C\xEA";
// Ten bytes for five characters; with its zero byte this is the 11-byte record of KAI that the
// list test expects.
constexpr std::string_view kTextMarkSjis = "\x83\x65\x83\x4C\x83\x58\x83\x67\x81\xA5";
constexpr std::string_view kNihongoUtf8 = "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E";
constexpr std::string_view kTextMarkUtf8 = "\xE3\x83\x86\xE3\x82\xAD\xE3\x82\xB9\xE3\x83\x88\xE2\x96\xBC";

std::vector<uint8_t> Build(const formats::ArchiveContents& contents) {
  formats::BuildResult built = formats::BuildArchive(contents);
  EXPECT_TRUE(built.errors.empty()) << (built.errors.empty() ? "" : built.errors.front().message);
  return built.file;
}

// Two scripts placed by the writer. The record of main takes 7 + 7 + 5 = 19 bytes from offset
// 21000, so KAI starts at 21019 and the file ends after its 11 bytes at 21030. Several tests rely
// on these numbers.
std::vector<uint8_t> SimpleArchive() {
  return Build(
      {.scripts = {{"main", Record({":start", kNihongoSjis, "*end"})}, {"KAI", Record({kTextMarkSjis})}}});
}

// Everything a well-formed archive may hold besides plain scripts in order:
// entries and records out of order, a record shared by two entries, gaps with
// bytes, a nameless entry with bytes, a used reserved byte, bytes after a
// name's zero, a record without a final zero byte, a name that makes no file
// name, names that differ in case, and zeros after the last record.
std::vector<uint8_t> UnusualArchive() {
  formats::ArchiveContents contents;
  const std::vector<uint8_t> japanese = Record({kNihongoSjis, kTextMarkSjis});
  contents.scripts = {
      {.name = "main", .text = japanese, .index = 10, .offset = 23000, .reserved = 7},
      {.name = "alias", .text = japanese, .index = 11, .offset = 23000},
      {.name = "a/b c", .text = Record({"odd"})},
      {.name = "MAIN", .text = Record({"hidden"})},
      {.name = "early", .text = Record({"x", "", "y"}), .index = 0, .offset = 22000},
      {.name = "pad",
       .text = Record({"p"}),
       .nameField = formats::NameField{'p', 'a', 'd', 0, 'j', 'u', 'n', 'k'}},
      {.name = "open", .text = Bytes(std::string("a\0tail", 6))},
      {.name = "empty", .text = {}},
      {.name = "manifest", .text = Record({"m"})},
  };
  contents.rawEntries = {{1400, {0, 0, 0, 0, 0, 0, 0, 0, 0x10, 0x20, 0, 0, 3, 0}}};
  contents.chunks = {{21500, {1, 2, 3, 4}}, {22990, {0xAA}}};
  contents.fileSize = 30000;
  return Build(contents);
}

// Gives each test a work folder of its own, so files such as a.stf and out can have the same names
// in all of them.
class StfTest : public testing::Test {
 protected:
  void SetUp() override { dir_ = testsupport::MakeTempDir("work"); }
  // Only joins the names; it neither creates nor checks the file.
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }
  std::string dir_;
};

// ---- list ----

TEST_F(StfTest, ListShowsEveryEntry) {
  WriteFileBytes(Path("a.stf"), SimpleArchive());
  const Outcome r = Stf("list " + Quote(Path("a.stf")));
  EXPECT_EQ(r.status, 0) << r.errors;
  EXPECT_NE(r.output.find("    0  main         21000      19"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("    1  KAI          21019      11"), std::string::npos) << r.output;
  EXPECT_TRUE(r.errors.empty());
}

TEST_F(StfTest, ListReportsFaultyRecords) {
  std::vector<uint8_t> file = SimpleArchive();
  file.resize(21010);  // cuts the record of main short
  WriteFileBytes(Path("a.stf"), file);
  const Outcome r = Stf("list " + Quote(Path("a.stf")));
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.output.find("main"), std::string::npos);
  EXPECT_NE(
      r.errors.find("entry 0 (main): its record (offset 21000, 19 bytes) runs past the end of the file"),
      std::string::npos)
      << r.errors;
}

// ---- unpack and pack ----

TEST_F(StfTest, UnpackWritesUtf8TextAndManifest) {
  WriteFileBytes(Path("a.stf"), SimpleArchive());
  const Outcome r = Stf("unpack " + Quote(Path("a.stf")) + " " + Quote(Path("out")));
  ASSERT_EQ(r.status, 0) << r.errors;
  EXPECT_EQ(Text(ReadFileBytes(Path("out/main.txt"))), ":start\n" + std::string(kNihongoUtf8) + "\n*end\n");
  EXPECT_EQ(Text(ReadFileBytes(Path("out/KAI.txt"))), std::string(kTextMarkUtf8) + "\n");
  const std::string manifest = Text(ReadFileBytes(Path("out/manifest.txt")));
  EXPECT_NE(manifest.find("encoding utf-8\nscript main main.txt\nscript KAI KAI.txt\n"), std::string::npos)
      << manifest;
}

TEST_F(StfTest, UnpackSjisWritesRawBytes) {
  WriteFileBytes(Path("a.stf"), SimpleArchive());
  ASSERT_EQ(Stf("unpack --sjis " + Quote(Path("a.stf")) + " " + Quote(Path("out"))).status, 0);
  // With --sjis the characters keep their bytes; only the zero bytes at line ends are turned into
  // newlines.
  EXPECT_EQ(Text(ReadFileBytes(Path("out/main.txt"))), ":start\n" + std::string(kNihongoSjis) + "\n*end\n");
}

TEST_F(StfTest, UnpackThenPackGivesTheSameBytes) {
  for (const bool sjis : {false, true}) {
    for (const auto& archive : {SimpleArchive(), UnusualArchive()}) {
      SCOPED_TRACE(sjis ? "sjis" : "utf-8");
      fs::remove_all(Path("out"));
      WriteFileBytes(Path("a.stf"), archive);
      const std::string option = sjis ? "--sjis " : "";
      const Outcome unpacked = Stf("unpack " + option + Quote(Path("a.stf")) + " " + Quote(Path("out")));
      ASSERT_EQ(unpacked.status, 0) << unpacked.errors;
      const Outcome packed = Stf("pack " + option + Quote(Path("out")) + " " + Quote(Path("b.stf")));
      ASSERT_EQ(packed.status, 0) << packed.errors;
      EXPECT_EQ(ReadFileBytes(Path("b.stf")), archive);
    }
  }
}

TEST_F(StfTest, UnusualNamesGetNumberedFiles) {
  WriteFileBytes(Path("a.stf"), UnusualArchive());
  ASSERT_EQ(Stf("unpack " + Quote(Path("a.stf")) + " " + Quote(Path("out"))).status, 0);
  const std::string manifest = Text(ReadFileBytes(Path("out/manifest.txt")));
  // The slash cannot stand in a file name, so the file is named after entry 12. The blank is
  // written as %20 because blanks separate the fields of a manifest line.
  EXPECT_NE(manifest.find("script a/b%20c entry0012.txt"), std::string::npos) << manifest;
  // MAIN.txt and main.txt would be one file where the file system ignores case.
  EXPECT_NE(manifest.find("script MAIN entry0013.txt"), std::string::npos) << manifest;
  // A script named manifest would otherwise be written over manifest.txt itself.
  EXPECT_NE(manifest.find("script manifest entry0004.txt"), std::string::npos) << manifest;
  EXPECT_EQ(Text(ReadFileBytes(Path("out/entry0012.txt"))), "odd\n");
}

TEST_F(StfTest, EditedTextIsPackedAgain) {
  WriteFileBytes(Path("a.stf"), SimpleArchive());
  ASSERT_EQ(Stf("unpack " + Quote(Path("a.stf")) + " " + Quote(Path("out"))).status, 0);
  WriteFileText(Path("out/KAI.txt"), "\xEF\xBB\xBF" + std::string(kNihongoUtf8) + "\r\nnew line\r\n");
  ASSERT_EQ(Stf("pack " + Quote(Path("out")) + " " + Quote(Path("b.stf"))).status, 0);
  const formats::ReadResult read = formats::ReadArchive(ReadFileBytes(Path("b.stf")));
  ASSERT_TRUE(read.problems.empty());
  ASSERT_EQ(read.contents.scripts.size(), 2u);
  EXPECT_EQ(Text(read.contents.scripts[1].text), std::string(kNihongoSjis) + '\0' + "new line" + '\0');
}

TEST_F(StfTest, PackWithoutManifestTakesNamesInOrder) {
  WriteFileText(Path("src/b.txt"), "*go B\n");
  WriteFileText(Path("src/A.txt"), "*go A\n");
  WriteFileText(Path("src/c.TXT"), "");
  WriteFileText(Path("src/notes.md"), "not a script");
  ASSERT_EQ(Stf("pack " + Quote(Path("src")) + " " + Quote(Path("b.stf"))).status, 0);
  const formats::ReadResult read = formats::ReadArchive(ReadFileBytes(Path("b.stf")));
  ASSERT_EQ(read.contents.scripts.size(), 3u);
  EXPECT_EQ(read.contents.scripts[0].name, "A");
  EXPECT_EQ(read.contents.scripts[1].name, "b");
  EXPECT_EQ(read.contents.scripts[2].name, "c");
  EXPECT_EQ(read.contents.scripts[0].offset, 21000u);
  EXPECT_EQ(read.contents.scripts[1].offset, 21006u);
  EXPECT_TRUE(read.contents.scripts[2].text.empty());
}

TEST_F(StfTest, ManifestOrderIsKept) {
  WriteFileText(Path("src/one.txt"), "1\n");
  WriteFileText(Path("src/two.txt"), "2\n");
  WriteFileText(Path("src/manifest.txt"), "encoding utf-8\nscript two two.txt\nscript one one.txt\n");
  ASSERT_EQ(Stf("pack " + Quote(Path("src")) + " " + Quote(Path("b.stf"))).status, 0);
  const formats::ReadResult read = formats::ReadArchive(ReadFileBytes(Path("b.stf")));
  ASSERT_EQ(read.contents.scripts.size(), 2u);
  EXPECT_EQ(read.contents.scripts[0].name, "two");
  EXPECT_EQ(read.contents.scripts[1].name, "one");
}

// ---- what is refused ----

TEST_F(StfTest, LineThatDoesNotSurviveUtf8IsReported) {
  // EE EF reads as U+2170, which is written back as FA 40; 85 40 is no character.
  const std::string text = std::string("ok\0", 3) + "\xEE\xEF" + std::string(1, '\0') + "\x85\x40" + '\0';
  WriteFileBytes(Path("a.stf"), Build({.scripts = {{"main", Bytes(text)}}}));
  const Outcome r = Stf("unpack " + Quote(Path("a.stf")) + " " + Quote(Path("out")));
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(
      r.errors.find(
          "script main, line 2: the bytes EE EF at byte 1 read as U+2170, which is written back as FA 40"),
      std::string::npos)
      << r.errors;
  EXPECT_NE(r.errors.find("script main, line 3: the bytes 85 40 at byte 1 are no character"),
            std::string::npos);
  EXPECT_NE(r.errors.find("--sjis"), std::string::npos);
  EXPECT_FALSE(fs::exists(Path("out")));

  ASSERT_EQ(Stf("unpack --sjis " + Quote(Path("a.stf")) + " " + Quote(Path("out"))).status, 0);
  ASSERT_EQ(Stf("pack --sjis " + Quote(Path("out")) + " " + Quote(Path("b.stf"))).status, 0);
  EXPECT_EQ(ReadFileBytes(Path("b.stf")), ReadFileBytes(Path("a.stf")));
}

TEST_F(StfTest, UnpackRefusesAFolderWithFiles) {
  WriteFileBytes(Path("a.stf"), SimpleArchive());
  WriteFileText(Path("out/main.txt"), "my translation\n");
  const Outcome r = Stf("unpack " + Quote(Path("a.stf")) + " " + Quote(Path("out")));
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.errors.find("--force"), std::string::npos);
  EXPECT_EQ(Text(ReadFileBytes(Path("out/main.txt"))), "my translation\n");
  EXPECT_EQ(Stf("unpack --force " + Quote(Path("a.stf")) + " " + Quote(Path("out"))).status, 0);
  EXPECT_EQ(Text(ReadFileBytes(Path("out/main.txt"))).substr(0, 7), ":start\n");
}

// A source folder that cannot be packed, and a part of the message that must say why. The rest of
// standard error is free to differ, apart from its closing statement.
struct PackFault {
  const char* name;
  std::vector<std::pair<std::string, std::string>> files;  // name and content in the folder
  std::string says;
};

// Names run from s0 to s followed by count - 1. For 1501 files the longest is s1500, within the 8
// bytes of a name, so only the number of entries is over the limit.
std::vector<std::pair<std::string, std::string>> ManyFiles(int count) {
  std::vector<std::pair<std::string, std::string>> files;
  for (int i = 0; i < count; ++i) files.push_back({"s" + std::to_string(i) + ".txt", "x\n"});
  return files;
}

// Each line takes width + 1 bytes in a record. Lines(200, 200) gives 200 * 201 = 40200 bytes,
// above 32768, while no line comes near 255.
std::string Lines(int count, size_t width) {
  std::string text;
  for (int i = 0; i < count; ++i) text += std::string(width, 'a') + "\n";
  return text;
}

// Joins the work folder of StfTest with a parameter, which TestWithParam could not do alongside
// that base.
class StfPackFault : public StfTest, public testing::WithParamInterface<PackFault> {};

TEST_P(StfPackFault, IsReportedAndNoArchiveWritten) {
  for (const auto& [name, content] : GetParam().files) WriteFileText(Path("src/" + name), content);
  WriteFileText(Path("old.stf"), "the archive as it was");
  const Outcome r = Stf("pack " + Quote(Path("src")) + " " + Quote(Path("old.stf")));
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.errors.find(GetParam().says), std::string::npos) << r.errors;
  EXPECT_NE(r.errors.find("no archive was written"), std::string::npos);
  EXPECT_EQ(Text(ReadFileBytes(Path("old.stf"))), "the archive as it was");
  EXPECT_TRUE(r.output.empty());
}

// Limits are crossed by little where that is cheap: 256 bytes for 255, 1501 entries for 1500.
// Positions count characters, so the emoji after "ab" is character 3. In the overlap case, record
// a covers 21000 to 21004 with its zero byte, and b is placed at 21002.
const PackFault kPackFaults[] = {
    PackFault{"NameLongerThan8",
              {{"TOOLONGNAME.txt", "x\n"}},
              "src/TOOLONGNAME.txt: script TOOLONGNAME: the name is 11 bytes long"},
    PackFault{"RecordLongerThan32768",
              {{"big.txt", Lines(200, 200)}},
              "src/big.txt: script big: the record is 40200 bytes long"},
    PackFault{"MoreThan1500Entries", ManyFiles(1501), "the archive would have 1501 entries"},
    PackFault{"LineLongerThan255",
              {{"long.txt", "a\nb\n" + std::string(256, 'x') + "\n"}},
              "src/long.txt line 3: the line is 256 bytes long"},
    PackFault{"CarriageReturnInLine",
              {{"cr.txt", "a\rb\n"}},
              "src/cr.txt line 1: the line holds a carriage-return"},
    PackFault{"ZeroByteInLine",
              {{"nul.txt", std::string("ok\na\0b\n", 7)}},
              "src/nul.txt line 2: the line holds a zero byte"},
    PackFault{"NotInCodePage932",
              {{"emoji.txt", "ab\xF0\x9F\x98\x80\n"}},
              "src/emoji.txt line 1: character 3 (U+1F600) is not in code page 932"},
    PackFault{"NotUtf8", {{"bad.txt", "\x93\xFA\n"}}, "src/bad.txt line 1: character 1 is no UTF-8"},
    PackFault{"ManifestNamesMissingFile",
              {{"manifest.txt", "encoding utf-8\nscript gone gone.txt\n"}},
              "gone.txt: the script gone has no text file"},
    PackFault{"ManifestWithUnknownField",
              {{"manifest.txt", "encoding utf-8\nscript a a.txt colour=red\n"}, {"a.txt", ""}},
              "manifest.txt line 2: unknown field 'colour=red'"},
    PackFault{"ManifestFileLeavesFolder",
              {{"manifest.txt", "script a ../a.txt\n"}},
              "manifest.txt line 1: the file '../a.txt' is no plain file name"},
    PackFault{"ManifestOfOtherEncoding", {{"manifest.txt", "encoding shift-jis\n"}}, "pack with --sjis"},
    PackFault{"OverlapOfPlacedRecords",
              {{"manifest.txt", "script a a.txt offset=21000\nscript b b.txt offset=21002\n"},
               {"a.txt", "aaaa\n"},
               {"b.txt", "bbbb\n"}},
              "src/b.txt: script b: its record overlaps the record of script a at offset 21002"},
};

INSTANTIATE_TEST_SUITE_P(Stf, StfPackFault, testing::ValuesIn(kPackFaults),
                         [](const testing::TestParamInfo<PackFault>& paramInfo) {
                           return paramInfo.param.name;
                         });

// ---- usage ----

struct UsageCase {
  const char* name;
  std::string arguments;
  // 0 for help, 1 when the command was understood but its work failed, 2 when the command line
  // itself is wrong.
  int status;
  std::string says;  // on standard output for 0, on standard error otherwise
};

class StfUsage : public testing::TestWithParam<UsageCase> {};

TEST_P(StfUsage, ExitStatusAndMessage) {
  const Outcome r = Stf(GetParam().arguments);
  EXPECT_EQ(r.status, GetParam().status);
  const std::string& shown = GetParam().status == 0 ? r.output : r.errors;
  EXPECT_NE(shown.find(GetParam().says), std::string::npos) << shown;
  if (GetParam().status == 2) {
    EXPECT_EQ(std::count(r.errors.begin(), r.errors.end(), '\n'), 1) << r.errors;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Stf, StfUsage,
    testing::Values(
        UsageCase{"ToolHelp", "--help", 0, "Usage: quenlow-stf COMMAND"},
        UsageCase{"ListHelp", "list --help", 0, "Usage: quenlow-stf list ARCHIVE"},
        UsageCase{"UnpackHelp", "unpack --help", 0, "Usage: quenlow-stf unpack [--sjis] [--force]"},
        UsageCase{"PackHelp", "pack -h", 0, "Usage: quenlow-stf pack [--sjis] DIR ARCHIVE"},
        UsageCase{"NoCommand", "", 2, "no command given"},
        UsageCase{"UnknownCommand", "explode", 2, "unknown command 'explode'"},
        UsageCase{"UnknownToolOption", "--verbose", 2, "unknown option '--verbose'"},
        UsageCase{"UnknownCommandOption", "pack --fast a b", 2, "quenlow-stf pack: unknown option '--fast'"},
        UsageCase{"OptionOfAnotherCommand", "list --sjis a", 2, "unknown option '--sjis'"},
        UsageCase{"MissingArgument", "unpack a.stf", 2, "expected ARCHIVE and DIR, got 1"},
        UsageCase{"ExtraArgument", "list a b", 2, "expected ARCHIVE, got 2"},
        UsageCase{"OneCommandAtATime", "list a list", 2, "expected ARCHIVE, got 2"},
        UsageCase{"FlagWithAValue", "pack --sjis=yes a b", 2, "quenlow-stf pack: --sjis takes no value"},
        UsageCase{"OperandsAfterTheEndOfOptions", "list -- --sjis", 1, "cannot read --sjis"},
        UsageCase{"MissingArchive", "list /nonexistent/a.stf", 1, "cannot read /nonexistent/a.stf"},
        UsageCase{"MissingFolder", "pack /nonexistent/dir /tmp/x.stf", 1, "cannot read the folder"}),
    [](const testing::TestParamInfo<UsageCase>& paramInfo) { return paramInfo.param.name; });

}  // namespace
