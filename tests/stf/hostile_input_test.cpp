// quenlow-stf on what a new user may hand it by mistake: folders and devices
// where files belong, files larger than any archive or script, a manifest
// whose fields are no hex, an output that is an input. Each ends with a clear
// message and status 1, and nothing is written or replaced.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "formats/archive_format.h"
#include "formats/archive_writer.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using testsupport::WriteFileText;

using testsupport::Outcome;
using testsupport::Quote;

// Runs quenlow-stf in `dir`; its standard error goes with its output.
Outcome Stf(const std::string& dir, const std::string& arguments) {
  return testsupport::Run("cd " + Quote(dir) + " && " + Quote(testsupport::StfTool()) + " " + arguments +
                          " 2>&1");
}

// A file of `size` bytes that takes no room on the disk.
void Sparse(const std::string& path, std::uintmax_t size) {
  // resize_file needs a file that exists, so an empty one is made first; growing it then adds zero
  // bytes.
  testsupport::WriteFileBytes(path, {});
  fs::resize_file(path, size);
}

std::vector<uint8_t> ArchiveOfMain() {
  formats::ArchiveContents contents;
  contents.scripts.push_back({"main", {'x', 0}, {}, {}, 0, {}});
  return formats::BuildArchive(contents).file;
}

// One misuse of the tool. `setUp` prepares the folder the tool will run in, where an empty folder
// D already exists; `arguments` are relative to that folder and pass through the shell; `lines`
// must be the complete output in order, not just a part of it.
struct Hostile {
  const char* name;
  std::function<void(const std::string& dir)> setUp;
  const char* arguments;
  std::vector<std::string> lines;  // what it says, line by line
};

// GoogleTest finds this by argument-dependent lookup and prints the name of a failing case;
// without it the parameter would be shown as raw bytes.
void PrintTo(const Hostile& c, std::ostream* os) { *os << c.name; }

void Folder(const std::string& path) { fs::create_directories(path); }

const Hostile kHostile[] = {
    {"ListOfAFolder",
     [](const std::string& dir) { Folder(dir + "/A"); },
     "list A",
     {"quenlow-stf: cannot read A: Is a directory"}},
    {"UnpackOfAFolder",
     [](const std::string& dir) { Folder(dir + "/A"); },
     "unpack A OUT",
     {"quenlow-stf: cannot read A: Is a directory"}},
    {"ListOfADevice",
     [](const std::string&) {},
     "list /dev/zero",
     {"quenlow-stf: cannot read /dev/zero: not a regular file"}},
    {"ListOfAFileLargerThanAnyArchive",
     [](const std::string& dir) { Sparse(dir + "/A", formats::kMaxArchiveSize + 1); },
     "list A",
     {"quenlow-stf: cannot read A: it is larger than the 16842751 bytes of any archive"}},
    {"PackWithAManifestFolder",
     [](const std::string& dir) { Folder(dir + "/D/manifest.txt"); },
     "pack D OUT",
     {"quenlow-stf: cannot read D/manifest.txt: Is a directory"}},
    {"PackWithAListedScriptFolder",
     [](const std::string& dir) {
       Folder(dir + "/D/main.txt");
       // The manifest lists the folder as the text of main, so one cause gives three lines: the
       // failed read, the script left without text, and the closing line.
       WriteFileText(dir + "/D/manifest.txt", "encoding utf-8\nscript main main.txt\n");
     },
     "pack D OUT",
     {"quenlow-stf: cannot read D/main.txt: Is a directory",
      "quenlow-stf: D/main.txt: the script main has no text file", "quenlow-stf: no archive was written"}},
    {"PackWithATextLargerThanAnyScript",
     [](const std::string& dir) { Sparse(dir + "/D/main.txt", 131073); },
     "pack D OUT",
     {"quenlow-stf: cannot read D/main.txt: it is larger than the 131072 bytes of any script's text",
      "quenlow-stf: D/main.txt: the script main has no text file", "quenlow-stf: no archive was written"}},
    {"PackOverItsOwnText",
     [](const std::string& dir) { WriteFileText(dir + "/D/main.txt", "*go x\n"); },
     "pack D D/main.txt",
     {"quenlow-stf: D/main.txt: the archive would replace its own input D/main.txt",
      "quenlow-stf: no archive was written"}},
    {"PackIntoAPipe",
     [](const std::string& dir) {
       WriteFileText(dir + "/D/main.txt", "*go x\n");
       // Opening a pipe for writing normally blocks until a reader comes, and none does here. The
       // case passes only if the tool looks at the kind of file instead of waiting.
       ASSERT_EQ(::mkfifo((dir + "/OUT").c_str(), 0600), 0);
     },
     "pack D OUT",
     {"quenlow-stf: cannot write OUT: not a regular file"}},
    {"UnpackOverItsArchive",
     [](const std::string& dir) { testsupport::WriteFileBytes(dir + "/D/main.txt", ArchiveOfMain()); },
     "unpack --force D/main.txt D",
     {"quenlow-stf: D/main.txt: the text file would replace the archive",
      "quenlow-stf: nothing was unpacked"}},
    {"ManifestDataThatIsNoHex",
     [](const std::string& dir) {
       WriteFileText(dir + "/D/main.txt", "x\n");
       WriteFileText(dir + "/D/manifest.txt", "encoding utf-8\nscript main main.txt\ndata 21100 0a0g\n");
     },
     "pack D OUT",
     {"quenlow-stf: D/manifest.txt line 3: data needs its bytes in hex: '0a0g' is not hex: its character 4 "
      "is no "
      "hex digit",
      "quenlow-stf: no archive was written"}},
    {"ManifestFieldThatIsNoHex",
     [](const std::string& dir) {
       WriteFileText(dir + "/D/main.txt", "x\n");
       // The value has the 16 digits it needs, so only its content is wrong: 12 good digits come
       // before the first z, which is character 13.
       WriteFileText(dir + "/D/manifest.txt",
                     "encoding utf-8\nscript main main.txt field=6d61696e0000zz00\n");
     },
     "pack D OUT",
     {"quenlow-stf: D/manifest.txt line 2: the field 'field=6d61696e0000zz00' needs 16 hex digits: "
      "'6d61696e0000zz00' is not hex: its character 13 is no hex digit",
      "quenlow-stf: no archive was written"}},
    {"ManifestRawEntryOfOddLength",
     [](const std::string& dir) {
       WriteFileText(dir + "/D/main.txt", "x\n");
       // A raw entry is 14 bytes, hence 28 digits. The three digits of abc are too few and also
       // odd in number; the message gives the odd count as the reason.
       WriteFileText(dir + "/D/manifest.txt", "encoding utf-8\nscript main main.txt\nraw 5 abc\n");
     },
     "pack D OUT",
     {"quenlow-stf: D/manifest.txt line 3: a raw entry needs 28 hex digits: 'abc' has an odd number of hex "
      "digits",
      "quenlow-stf: no archive was written"}},
    {"ManifestLineThatIsLong",
     [](const std::string& dir) {
       WriteFileText(dir + "/D/main.txt", "x\n");
       // The message must shorten the line it quotes and give its full length, so that a wrong
       // file cannot flood the terminal.
       WriteFileText(dir + "/D/manifest.txt",
                     "encoding utf-8\nscript main main.txt\n" + std::string(100000, 'q'));
     },
     "pack D OUT",
     {"quenlow-stf: D/manifest.txt line 3: unknown line kind 'qqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqq...' "
      "(100000 bytes) (expected encoding, script, raw, data or size)",
      "quenlow-stf: no archive was written"}},
};

class HostileInput : public testing::TestWithParam<Hostile> {};

// Every entry under `dir` with the bytes of each regular file.
std::map<std::string, std::vector<uint8_t>> Snapshot(const std::string& dir) {
  // A map orders the entries by path, so two snapshots compare equal whatever order the folder is
  // walked in. Folders and pipes get empty bytes; reading the pipe of PackIntoAPipe would block
  // the test.
  std::map<std::string, std::vector<uint8_t>> entries;
  for (const auto& entry : fs::recursive_directory_iterator(dir))
    entries[entry.path().string()] =
        entry.is_regular_file() ? testsupport::ReadFileBytes(entry.path().string()) : std::vector<uint8_t>{};
  return entries;
}

// Prepares the folder, records it, runs the tool and compares status, output and folder. The first
// snapshot has to come after `setUp`, or the prepared files would count as changes made by the
// tool.
TEST_P(HostileInput, IsRefusedAndNothingIsWritten) {
  const std::string dir = testsupport::MakeTempDir("hostile");
  Folder(dir + "/D");
  GetParam().setUp(dir);
  const auto before = Snapshot(dir);
  const Outcome outcome = Stf(dir, GetParam().arguments);
  // Status 1 stands for work that failed; wrong usage of the command line ends with 2.
  EXPECT_EQ(outcome.status, 1) << outcome.output;
  std::string expected;
  // Each expected line gets its newline, so an extra line or a missing final newline fails the
  // comparison.
  for (const std::string& line : GetParam().lines) expected += line + "\n";
  EXPECT_EQ(outcome.output, expected);
  EXPECT_EQ(Snapshot(dir), before) << "no file was made, removed or changed";
}

INSTANTIATE_TEST_SUITE_P(Stf, HostileInput, testing::ValuesIn(kHostile),
                         [](const testing::TestParamInfo<Hostile>& paramInfo) {
                           return paramInfo.param.name;
                         });

}  // namespace
