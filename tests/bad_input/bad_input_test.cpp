// Bad input of every kind, given to the real programs as players and tools
// give it: damaged archives, pictures and saves, odd settings, paths that
// climb out of their folder, names at and over every limit, folders that
// cannot be written. Each case gives what the engine promises (a silent skip
// where the original skips, a clear message, a refusal), never a crash and,
// under a time limit, never a hang.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../bmp/bmp_builder.h"
#include "base/error.h"
#include "engine/translation.h"
#include "formats/archive_format.h"
#include "formats/prs_encoder.h"
#include "formats/save_file.h"
#include "game_fixture.h"
#include "state_json.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using testsupport::GameFolder;
using testsupport::Json;

// `timeout` exits with 124 when it had to stop the command, so this status tells a hang from the
// program's own exit codes.
constexpr int kTimedOut = 124;

using testsupport::Quote;

// Standard error goes with the output.
struct Outcome : testsupport::Outcome {
  Json state;  // the state at the end of the events, when the run got there
};

Outcome Limited(const std::string& command) {
  return {testsupport::Run(testsupport::WithinLimits(command + " 2>&1")), {}};
}

// Plays `game` headless: the events, then a state file.
Outcome Play(const std::string& game, const std::string& events, const std::string& options = "") {
  const std::string dir = testsupport::MakeTempDir("play");
  const std::string state = dir + "/state.json";
  testsupport::WriteFileText(dir + "/play.events", events + "state " + state + "\n");
  const std::string config =
      options.find("--config-dir") == std::string::npos ? " --config-dir " + Quote(dir + "/config") : "";
  Outcome outcome = Limited(Quote(testsupport::QuenlowProgram()) + " --headless --game " + Quote(game) +
                            config + " " + options + " --events " + Quote(dir + "/play.events"));
  if (fs::exists(state)) outcome.state = testsupport::ReadStateJson(state);
  return outcome;
}

Outcome Tool(const std::string& tool, const std::string& arguments) {
  return Limited(Quote(tool) + " " + arguments);
}

// The message is there, in the output and, for a run that got to its state,
// among the errors the engine showed (which hold `shown` of it).
void ExpectTold(const Outcome& outcome, const std::string& message, const std::string& shown = "") {
  EXPECT_NE(outcome.output.find(message), std::string::npos) << "not told: " << message << "\n"
                                                             << outcome.output;
  if (outcome.state.is_null()) return;
  // The output can say more than the error list holds. For a broken picture the output adds the
  // file and the reason in brackets, while the list is searched just for the general text passed
  // as `shown`.
  const std::string wanted = shown.empty() ? message : shown;
  bool found = false;
  for (const auto& error : outcome.state["errors"])
    found |= error.get<std::string>().find(wanted) != std::string::npos;
  EXPECT_TRUE(found) << wanted << " is missing from the errors: " << outcome.state["errors"].dump();
}

// The state lists only the non-zero variables of the bank, so an index that is absent reads as 0.
// A result of 0 therefore also covers a variable that was never set.
int V(const Outcome& outcome, int index) {
  const Json& bank = outcome.state["vVars"];
  const std::string key = std::to_string(index);
  return bank.contains(key) ? bank[key].get<int>() : 0;
}

// --- the game data archive -------------------------------------------------

Bytes Entry(const char* name, uint32_t offset, uint16_t length) {
  formats::DirectoryEntry entry;
  std::copy_n(name, std::strlen(name), entry.name.begin());
  entry.offset = offset;
  entry.length = length;
  const formats::EntryBytes bytes = formats::EncodeEntry(entry);
  return {bytes.begin(), bytes.end()};
}

// The record of a script that sets V001 to 7 and waits, as stored.
Bytes MainRecord() {
  std::string text("*calc V001=7\0A\0", 15);
  Bytes record(text.begin(), text.end());
  formats::Scramble(record);
  return record;
}

// An archive with these entries, and the record of MainRecord at 21000.
Bytes ArchiveWith(const std::vector<Bytes>& entries) {
  Bytes file(formats::kDirectorySize, 0);
  for (size_t i = 0; i < entries.size(); ++i)
    std::copy(entries[i].begin(), entries[i].end(),
              file.begin() + static_cast<long>(i * formats::kEntrySize));
  const Bytes record = MainRecord();
  file.insert(file.end(), record.begin(), record.end());
  return file;
}

// One damaged archive and what the run must do with it. An empty `told` is a check too: the error
// list must then be empty. `mainRuns` is read from V001, and neither is looked at in the state
// when `status` is not 0.
struct ArchiveCase {
  const char* name;
  std::function<void(const std::string& path)> make;  // makes mg_data.stf at `path`
  int status;                                         // of the run
  const char* told;                                   // "" for a silent skip
  bool mainRuns;
};

void WriteArchive(const std::string& path, const Bytes& bytes) { testsupport::WriteFileBytes(path, bytes); }

// Comes to 15. The expected message of RecordPastTheEnd spells that number out, so a change to the
// script in MainRecord has to be carried over there.
const uint16_t kMainLength = static_cast<uint16_t>(MainRecord().size());

const ArchiveCase kArchiveCases[] = {
    {"Empty", [](auto& p) { WriteArchive(p, {}); }, 0, "holds no playable main: the file is empty", false},
    {"CutInsideTheDirectory", [](auto& p) { WriteArchive(p, Bytes(20999, 0)); }, 0,
     "the file is 20999 bytes long, shorter than its 21000-byte directory", false},
    {"OnlyADirectory", [](auto& p) { WriteArchive(p, Bytes(formats::kDirectorySize, 0)); }, 0,
     "no script \"main\" in the archive's directory", false},
    {"RecordPastTheEnd", [](auto& p) { WriteArchive(p, ArchiveWith({Entry("main", 1000000, kMainLength)})); },
     0, "(offset 1000000, 15 bytes) runs past the end of the archive", false},
    {"RecordCutShortByTheEnd",
     [](auto& p) { WriteArchive(p, ArchiveWith({Entry("main", formats::kDirectorySize, 100)})); }, 0,
     "(offset 21000, 100 bytes) runs past the end of the archive", false},
    {"RecordLongerThanTheScriptBuffer",
     [](auto& p) { WriteArchive(p, ArchiveWith({Entry("main", formats::kDirectorySize, 32769)})); }, 0,
     "is 32769 bytes long, more than the 32768 bytes of the script buffer", false},
    {"LargestOffsetAndLength",
     [](auto& p) { WriteArchive(p, ArchiveWith({Entry("main", 0xFFFFFF, 0xFFFF)})); }, 0,
     "is 65535 bytes long, more than the 32768 bytes", false},
    // Trusted as the original trusts it: the directory's own bytes are read
    // as a script, and nothing in them waits.
    {"RecordInsideTheDirectory", [](auto& p) { WriteArchive(p, ArchiveWith({Entry("main", 0, 14)})); }, 0, "",
     false},
    {"EmptyMain", [](auto& p) { WriteArchive(p, ArchiveWith({Entry("main", formats::kDirectorySize, 0)})); },
     0, "", false},
    // Far beyond what a directory entry can reach: read only where the
    // entries point.
    {"Oversized",
     [](auto& p) {
       WriteArchive(p, ArchiveWith({Entry("main", formats::kDirectorySize, kMainLength)}));
       fs::resize_file(p, 100 << 20);
     },
     0, "", true},
    {"AScriptPointingOutside",
     [](auto& p) {
       std::string text("*chain bad\0*calc V001=7\0A\0", 26);
       Bytes record(text.begin(), text.end());
       formats::Scramble(record);
       Bytes file =
           ArchiveWith({Entry("main", formats::kDirectorySize + kMainLength, 26), Entry("bad", 5000000, 10)});
       file.insert(file.end(), record.begin(), record.end());
       WriteArchive(p, file);
     },
     0, "\"bad\" (offset 5000000, 10 bytes) runs past the end of the archive", true},
    // The directory's missing bytes read as zeros: an entry "main" of no
    // length, which plays as nothing.
    {"AFewBytesNamingMain",
     [](auto& p) {
       WriteArchive(p, Bytes{'m', 'a', 'i', 'n'});
     },
     0, "is cut short: the file is 4 bytes long, shorter than its 21000-byte directory", false},
    {"AFolder", [](auto& p) { fs::create_directory(p); }, 2, "it is a folder", false},
    {"ADevice", [](auto& p) { fs::create_symlink("/dev/zero", p); }, 2, "it is not a regular file", false},
};

class BadArchive : public ::testing::TestWithParam<ArchiveCase> {};

TEST_P(BadArchive, StartsWithTheMessageOrRefuses) {
  const ArchiveCase& c = GetParam();
  const std::string game = testsupport::MakeTempDir("game");
  c.make(game + "/mg_data.stf");
  // The click answers a wait if the script reached one. The same events serve archives without a
  // playable main, so `until-wait` has to return there as well.
  const Outcome outcome = Play(game, "until-wait\nclick 320 200\nuntil-wait\n");
  // Checked ahead of the expected status, so that a hang is reported as one and not as a wrong
  // exit code.
  ASSERT_NE(outcome.status, kTimedOut) << "hangs";
  EXPECT_EQ(outcome.status, c.status) << outcome.output;
  if (*c.told) ExpectTold(outcome, c.told);
  // A refused start never reaches the `state` event, so there is nothing more to compare.
  if (c.status != 0) return;
  ASSERT_FALSE(outcome.state.is_null()) << outcome.output;
  EXPECT_EQ(V(outcome, 1), c.mainRuns ? 7 : 0);
  // A silent skip means silence in the error list too, not just the absence of one particular
  // message.
  if (!*c.told) {
    EXPECT_TRUE(outcome.state["errors"].empty()) << outcome.state["errors"].dump();
  }
}

// --- pictures: PRS files and the BMP inside --------------------------------

// A PRS file of `bmp` whose header gives `size` decoded bytes.
Bytes PrsWithSize(const Bytes& bmp, uint32_t size) {
  Bytes file = formats::Encode(bmp);
  file[2] = static_cast<uint8_t>(size), file[3] = static_cast<uint8_t>(size >> 8);
  file[4] = static_cast<uint8_t>(size >> 16);
  return file;
}

// A sound picture for the cases to damage. A row is 4 pixels of 3 bytes, 12 in all and already a
// multiple of 4, so no padding is needed and two rows take 24 bytes.
bmptest::BmpSpec Rgb24() {
  bmptest::BmpSpec spec;
  spec.width = 4, spec.height = 2;
  spec.pixels = Bytes(24, 0x80);
  return spec;
}

bmptest::BmpSpec Indexed8() {
  bmptest::BmpSpec spec;
  spec.width = 4, spec.height = 2, spec.bits = 8, spec.colorsUsed = 2;
  spec.palette = {render::RGB(0, 0, 0), render::RGB(255, 255, 255)};
  spec.pixels = {0, 1, 0, 1, 1, 0, 1, 0};
  return spec;
}

// The spec is a copy, and `change` edits it before the file is built, so a faulty value is written
// into otherwise regular headers. Without a `change` the picture comes out undamaged.
Bytes Bmp(bmptest::BmpSpec spec, const std::function<void(bmptest::BmpSpec&)>& change = {}) {
  if (change) change(spec);
  return bmptest::BuildBmp(spec);
}

// Keeps the first `size` bytes. A size beyond the end would append zeros instead of cutting, so
// callers pass one below the length.
Bytes Cut(Bytes bytes, size_t size) {
  bytes.resize(size);
  return bytes;
}

// The file is given as a function so that it is encoded when its own test runs, not while the
// table is set up.
struct PictureCase {
  const char* name;
  std::function<Bytes()> file;  // GRA/A/A001.PRS
  const char* told;             // after the invalid-bitmap text; "" when the picture loads
};

const PictureCase kPictureCases[] = {
    // The PRS file's own header and stream.
    {"SizeZero", [] { return PrsWithSize(Bmp(Rgb24()), 0); }, "the bitmap ends inside its headers (0 bytes)"},
    {"SizeShorterThanTheBmp", [] { return PrsWithSize(Bmp(Rgb24()), 40); },
     "the bitmap ends inside its headers (40 bytes)"},
    // The decoder reads zeros past the data, and the BMP ignores what follows it.
    {"SizeLongerThanTheData", [] { return PrsWithSize(Bmp(Rgb24()), 5000); }, ""},
    {"LargestSize", [] { return PrsWithSize(Bmp(Rgb24()), 0xFFFFFF); }, ""},
    {"StreamCutShort", [] { return Cut(formats::Encode(Bmp(Rgb24())), 30); }, "the bitmap ends inside"},
    {"NoHeader",
     [] {
       return Bytes{'P', 'R', 9};
     },
     "the data does not start with \"BM\""},
    // Every kind of fault of the BMP inside.
    {"NoMagic", [] { return formats::Encode(Cut(Bmp(Rgb24()), 1)); }, "the bitmap ends inside"},
    {"WrongMagic",
     [] {
       Bytes bmp = Bmp(Rgb24());
       bmp[0] = 'X';
       return formats::Encode(bmp);
     },
     "the data does not start with \"BM\""},
    {"HeaderCut", [] { return formats::Encode(Cut(Bmp(Rgb24()), 30)); }, "the bitmap ends inside"},
    {"HeaderSize13", [] { return formats::Encode(Bmp(Rgb24(), [](auto& s) { s.headerSize = 13; })); },
     "a header of 13 bytes is none of 12, 40, 108 and 124"},
    {"Planes2", [] { return formats::Encode(Bmp(Rgb24(), [](auto& s) { s.planes = 2; })); },
     "2 planes instead of 1"},
    {"Width0", [] { return formats::Encode(Bmp(Rgb24(), [](auto& s) { s.width = 0; })); },
     "a size of 0x2 outside"},
    {"Width16385", [] { return formats::Encode(Bmp(Rgb24(), [](auto& s) { s.width = 16385; })); },
     "a size of 16385x2 outside 1 to 16384"},
    {"HeightMinus16385", [] { return formats::Encode(Bmp(Rgb24(), [](auto& s) { s.height = -16385; })); },
     "a size of 4x16385 outside 1 to 16384"},
    {"Bits7", [] { return formats::Encode(Bmp(Indexed8(), [](auto& s) { s.bits = 7; })); },
     "7 bits a pixel with compression 0 is no bitmap format"},
    {"CompressionUnknown", [] { return formats::Encode(Bmp(Rgb24(), [](auto& s) { s.compression = 9; })); },
     "24 bits a pixel with compression 9 is no bitmap format"},
    {"RleTopDown",
     [] {
       return formats::Encode(Bmp(Indexed8(), [](auto& s) {
         s.compression = 1, s.height = -2, s.pixels = {4, 1, 0, 1, 4, 0, 0, 1};
       }));
     },
     "a top-down bitmap cannot be run-length coded"},
    {"ColourTableTooLong",
     [] { return formats::Encode(Bmp(Indexed8(), [](auto& s) { s.colorsUsed = 257; })); },
     "a colour table of"},
    {"IndexBeyondTheColourTable",
     [] { return formats::Encode(Bmp(Indexed8(), [](auto& s) { s.pixels = {0, 1, 2, 1, 1, 0, 1, 0}; })); },
     "colour index 2 beyond the colour table"},
    {"PixelsPastTheEnd", [] { return formats::Encode(Bmp(Rgb24(), [](auto& s) { s.offBits = 5000; })); },
     "the pixels at offset 5000 lie outside"},
    {"RowsCut", [] { return formats::Encode(Cut(Bmp(Rgb24()), 60)); },
     "the bitmap ends inside its pixel rows"},
    {"RleRunPastTheRow",
     [] {
       return formats::Encode(Bmp(Indexed8(), [](auto& s) { s.compression = 1, s.pixels = {9, 1, 0, 1}; }));
     },
     "a run-length code runs past the end of its row"},
    {"RleWithoutItsEnd",
     [] { return formats::Encode(Bmp(Indexed8(), [](auto& s) {
            s.compression = 1, s.pixels = {4, 1};
          })); },
     "the run-length codes end before the end-of-bitmap code"},
};

class BadPicture : public ::testing::TestWithParam<PictureCase> {};

TEST_P(BadPicture, IsReportedAndTheScriptGoesOn) {
  const PictureCase& c = GetParam();
  GameFolder game;
  game.Script("main", "*gra A001,0\n*calc V001=7\nA▼").File("GRA/A/A001.PRS", c.file());
  const Outcome outcome = Play(game.Path(), "until-wait\n");
  ASSERT_NE(outcome.status, kTimedOut) << "hangs";
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_EQ(V(outcome, 1), 7);
  if (*c.told)
    ExpectTold(outcome, std::string(base::kInvalidBitmapText) + " (GRA/A/A001.PRS: " + c.told,
               base::kInvalidBitmapText);
  else
    EXPECT_TRUE(outcome.state["errors"].empty()) << outcome.state["errors"].dump();
}

// --- saves and the seen record, short and long -----------------------------

// Bytes that differ from entry to entry, so that a shifted or mixed read shows.
Bytes Pattern(size_t size) {
  Bytes bytes(size);
  // The bytes run 3, 10, 17 and so on and repeat after 256, since 7 is odd and each value turns up
  // once in a round. Byte 219 of every round is zero (219 * 7 + 3 = 1536 = 6 * 256), so tests that
  // list non-zero entries must expect a gap there.
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 3);
  return bytes;
}

// The non-zero entries of a bank as the state JSON shows them.
Json NonZero(const auto& bank) {
  Json object = Json::object();
  // The keys are the indexes as decimal text, because JSON object keys are strings; V finds its
  // variables in the same way.
  for (size_t i = 0; i < bank.size(); ++i)
    if (bank[i] != 0) object[std::to_string(i)] = bank[i];
  return object;
}

// The parameter is the length of the save file in bytes.
class SaveOfSize : public ::testing::TestWithParam<size_t> {};

// A short save fills the banks as far as it goes, a long one is read to the
// size of a save; silently, as the original reads them.
TEST_P(SaveOfSize, LoadsWhatItHolds) {
  const size_t size = GetParam();
  GameFolder game;
  game.Script("main", "*gra S00F,0\nA▼").Script("LOAD", "*calc V900=1").File("save1.qx", Pattern(size));
  // The system menu's load entry, then the row of slot 1.
  const Outcome outcome = Play(game.Path(),
                               "until-wait\nclick 400 300 right\nmove 50 70\nclick 50 70\n"
                               "move 50 54\nclick 50 54\nrun 200\n");
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  formats::Banks banks;
  formats::DecodeSave(Pattern(size), banks);
  EXPECT_EQ(outcome.state["vVars"], NonZero(banks.vVars));
  EXPECT_EQ(outcome.state["sVars"], NonZero(banks.sVars));
  EXPECT_EQ(outcome.state["menuMode"], 4) << "the move menu follows every load";
  for (const auto& error : outcome.state["errors"])
    EXPECT_EQ(error.get<std::string>().find("save"), std::string::npos) << error;
}

// The sizes run from nothing through one byte on either side of 256 and of 8256 to a file far
// longer than a save.
INSTANTIATE_TEST_SUITE_P(Matrix, SaveOfSize, ::testing::Values(0, 1, 255, 257, 4258, 8255, 8257, 100000));

// The parameter is the length of seen.qx in bytes.
class SeenOfSize : public ::testing::TestWithParam<size_t> {};

// The seen record merges the bytes it has; a short one is written whole
// again, a long one is read to its size and left as it is.
TEST_P(SeenOfSize, MergesWhatItHolds) {
  const size_t size = GetParam();
  GameFolder game;
  game.Script("main", "A▼").File("seen.qx", Pattern(size));
  const Outcome outcome = Play(game.Path(), "until-wait\n");
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  Json seenA = Json::array(), seenB = Json::array();
  const Bytes bytes = Pattern(size);
  // Bytes 0 to 255 belong to seenA and 256 to 511 to seenB, each listed by its index where the
  // byte is not zero. With 257 bytes, seenA has every index but 219 and seenB has just 0. Bytes
  // from 512 on are not compared.
  for (size_t i = 0; i < std::min<size_t>(size, 512); ++i)
    if (bytes[i]) (i < 256 ? seenA : seenB).push_back(i % 256);
  EXPECT_EQ(outcome.state["seenA"], seenA);
  EXPECT_EQ(outcome.state["seenB"], seenB);
  // The record is 768 bytes long: a file of 0 or 767 bytes grows to that size, and one of 769 or
  // 5000 keeps its own.
  EXPECT_EQ(fs::file_size(game.Path() + "/seen.qx"), std::max<size_t>(size, 768));
  EXPECT_TRUE(outcome.state["errors"].empty()) << outcome.state["errors"].dump();
}

// 767 and 769 are one byte either side of the full record, the point where rewriting the file
// changes to leaving it alone.
INSTANTIATE_TEST_SUITE_P(Matrix, SeenOfSize, ::testing::Values(0, 1, 255, 257, 767, 769, 5000));

// A save or seen record that is no file is no record: a folder or a device
// in its place is passed over, as a missing file is.
TEST(BadRecordFile, AFolderOrADeviceInPlaceOfARecordIsPassedOver) {
  for (const bool device : {false, true}) {
    // Names the current round in a failure message, since both rounds pass through the same
    // checks.
    SCOPED_TRACE(device ? "device" : "folder");
    GameFolder game;
    game.Script("main", "*calc V001=7\nA▼").Script("LOAD", "*calc V900=1");
    for (const char* name : {"/save1.qx", "/seen.qx"}) {
      // /dev/zero delivers zeros without end, so reading it to its end would never finish; the
      // time limit turns that into a failed test.
      if (device)
        fs::create_symlink("/dev/zero", game.Path() + name);
      else
        fs::create_directory(game.Path() + name);
    }
    const Outcome outcome = Play(game.Path(),
                                 "until-wait\nclick 400 300 right\nmove 50 70\nclick 50 70\n"
                                 "move 50 54\nclick 50 54\nrun 200\n");
    ASSERT_EQ(outcome.status, 0) << outcome.output;
    // Shows that the script ran normally beside the unusable records.
    EXPECT_EQ(V(outcome, 1), 7);
    EXPECT_EQ(V(outcome, 900), 0) << "nothing was loaded";
  }
}

// --- settings that are not numbers -----------------------------------------

struct SettingsCase {
  const char* name;
  const char* lines;  // of the section Tarvis
  // The values expected in the state, in the order bgmEnabled, voiceEnabled, floatingWindow,
  // fastText and graphicMode. They are not the numbers of the settings file: graphicMode, for one,
  // is GMode plus one.
  int bgm, voice, floating, fast, graphic;
};

// Text that is not wholly a 32-bit number gives the defaults 1, 1, 0, 1, 1, and so does a key that
// is left out. A valid number takes effect even when no item stands for it: GMode=7 gives 8, and
// GMode=2147483647 wraps round to INT32_MIN.
const SettingsCase kSettingsCases[] = {
    {"Words", "BGM=off\nWave=no\nTextWind=yes\nDelay=fast\nGMode=two\n", 1, 1, 0, 1, 1},
    {"Empty", "BGM=\nWave=\nTextWind=\nDelay=\nGMode=\n", 1, 1, 0, 1, 1},
    {"NumbersWithMore", "BGM=1x\nWave=0x1\nTextWind=1.0\nDelay=+1\nGMode=2 3\n", 1, 1, 0, 1, 1},
    {"BeyondAnInteger", "BGM=4294967297\nGMode=-99999999999\n", 1, 1, 0, 1, 1},
    {"OutsideTheItems", "BGM=-1\nWave=2\nTextWind=-7\nDelay=9\nGMode=7\n", 0, 0, 1, 0, 8},
    {"LargestIntegers", "BGM=2147483647\nGMode=2147483647\nDelay=-2147483648\n", 0, 1, 0, 0, INT32_MIN},
    {"ControlBytes", "BGM=\x01\x02\nGMode=\x7f\nTextWind\x1b=1\n", 1, 1, 0, 1, 1},
};

class BadSettings : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(BadSettings, ReadAsTheStoreReadsThemAndThePicturesStillShow) {
  const SettingsCase& c = GetParam();
  GameFolder game;
  // The pictures are drawn under whatever graphic mode the settings gave. V001 is set after them,
  // so it also shows that none of the four stopped the script.
  game.Script("main", "*gra S00F,5\n*gra S000,6\n*gra S00F,12\n*gra S000,14\n*calc V001=7\nA▼");
  const std::string config = testsupport::MakeTempDir("config");
  // The doubled backslashes are single ones in the file, where the section name is a path of three
  // parts.
  testsupport::WriteFileText(config + "/settings.ini",
                             std::string("[Software\\Quenlow\\Tarvis]\n") + c.lines);
  // Naming the folder here keeps Play from adding its own, which would hide the settings just
  // written.
  const Outcome outcome = Play(game.Path(), "until-wait\n", "--config-dir " + Quote(config));
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_EQ(V(outcome, 1), 7);
  EXPECT_EQ(outcome.state["bgmEnabled"], c.bgm);
  EXPECT_EQ(outcome.state["voiceEnabled"], c.voice);
  EXPECT_EQ(outcome.state["floatingWindow"], c.floating);
  EXPECT_EQ(outcome.state["fastText"], c.fast);
  EXPECT_EQ(outcome.state["graphicMode"], c.graphic);
}

// --- paths that climb out of their folder ----------------------------------

TEST(DotDotPaths, AVoiceOutsideTheGameFolderIsNotPlayed) {
  GameFolder game;
  game.Script("main", "*voice ..\\..\\secret\n*calc V001=7\nA▼");
  // Two steps up from the wave folder lead to the parent of the game folder, so the file is put
  // exactly where the name would lead. Without it the test would pass merely because nothing was
  // there.
  testsupport::WriteFileBytes(fs::path(game.Path()).parent_path().string() + "/secret.wav", Bytes(64, 0));
  const Outcome outcome = Play(game.Path(), "until-wait\n");
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_EQ(V(outcome, 1), 7);
  ExpectTold(outcome, "no voice");
  // No operation may name the file, not even an open that fails.
  for (const auto& operation : outcome.state["audio"])
    EXPECT_EQ(operation.get<std::string>().find("secret"), std::string::npos) << operation;
}

TEST(DotDotPaths, TheScriptLoaderTakesNoScriptFromOutsideItsFolder) {
  GameFolder game;
  game.Script("main", "*gra S00F,0\n*calc V001=7\nA▼\nB▼");
  // `txt/../../secret.txt` starts inside the txt folder and ends one level above the game folder.
  // The dialog's answer is given first, ahead of the clicks that go through the menu.
  const Outcome outcome = Play(game.Path(),
                               "open-dialog txt/../../secret.txt\nuntil-wait\n"
                               "click 400 300 right\nclick 50 90\nuntil-wait\n");
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  // The rejected choice leaves the running script in place.
  EXPECT_EQ(outcome.state["script"], "main");
  EXPECT_EQ(V(outcome, 1), 7);
}

TEST(DotDotPaths, PackReadsNoFileOutsideItsFolder) {
  const std::string root = testsupport::MakeTempDir("pack");
  testsupport::WriteFileText(root + "/outside.txt", "*calc V001=1\n");
  testsupport::WriteFileText(root + "/scripts/manifest.txt", "encoding utf-8\nscript main ../outside.txt\n");
  const Outcome outcome =
      Tool(testsupport::StfTool(), "pack " + Quote(root + "/scripts") + " " + Quote(root + "/out.stf"));
  EXPECT_EQ(outcome.status, 1);
  EXPECT_NE(outcome.output.find("is no plain file name inside the folder"), std::string::npos)
      << outcome.output;
  EXPECT_FALSE(fs::exists(root + "/out.stf"));
}

TEST(DotDotPaths, UnpackWritesNoFileOutsideItsFolder) {
  const std::string root = testsupport::MakeTempDir("unpack");
  std::string text(":start\0", 7);
  Bytes record(text.begin(), text.end());
  formats::Scramble(record);
  Bytes file(formats::kDirectorySize, 0);
  const Bytes entry = Entry("../evil", formats::kDirectorySize, static_cast<uint16_t>(record.size()));
  std::copy(entry.begin(), entry.end(), file.begin());
  file.insert(file.end(), record.begin(), record.end());
  testsupport::WriteFileBytes(root + "/game.stf", file);
  const Outcome outcome = Tool(testsupport::StfTool(),
                               "unpack " + Quote(root + "/game.stf") + " " + Quote(root + "/out/scripts"));
  EXPECT_EQ(outcome.status, 0) << outcome.output;
  std::vector<std::string> made;
  for (const auto& found : fs::recursive_directory_iterator(root))
    if (found.is_regular_file()) made.push_back(fs::relative(found.path(), root).string());
  std::sort(made.begin(), made.end());
  EXPECT_EQ(made,
            (std::vector<std::string>{"game.stf", "out/scripts/entry0000.txt", "out/scripts/manifest.txt"}));
}

// A link inside the folder that unpack writes, named like one of its files:
// nothing is written through it, and nothing at all.
TEST(DotDotPaths, UnpackWritesNoFileThroughALinkInItsFolder) {
  for (const char* option : {"--force", "--force --translation-template"}) {
    SCOPED_TRACE(option);
    const std::string root = testsupport::MakeTempDir("link");
    std::string text("Hello.\0", 7);
    Bytes record(text.begin(), text.end());
    formats::Scramble(record);
    Bytes file(formats::kDirectorySize, 0);
    const Bytes entry = Entry("main", formats::kDirectorySize, static_cast<uint16_t>(record.size()));
    std::copy(entry.begin(), entry.end(), file.begin());
    file.insert(file.end(), record.begin(), record.end());
    testsupport::WriteFileBytes(root + "/game.stf", file);
    testsupport::WriteFileText(root + "/outside.txt", "the player's own file\n");
    fs::create_directories(root + "/out");
    fs::create_symlink("../outside.txt", root + "/out/main.txt");
    const Outcome outcome =
        Tool(testsupport::StfTool(),
             std::string("unpack ") + option + " " + Quote(root + "/game.stf") + " " + Quote(root + "/out"));
    EXPECT_EQ(outcome.status, 1) << outcome.output;
    EXPECT_NE(outcome.output.find("main.txt: it is a symbolic link, which is not followed"),
              std::string::npos)
        << outcome.output;
    const Bytes kept = testsupport::ReadFileBytes(root + "/outside.txt");
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "the player's own file\n");
    EXPECT_FALSE(fs::exists(root + "/out/manifest.txt"));
  }
}

// --- names at and over every limit -----------------------------------------

struct LimitCase {
  const char* name;
  std::function<void(const std::string& folder)> scripts;  // the text files pack reads
  const char* refused;                                     // "" when pack takes them
};

// Written without a manifest, so the script's name is the file name without ".txt"; that is how
// the cases set names of eight and nine letters.
void Text(const std::string& folder, const std::string& name, const std::string& text) {
  testsupport::WriteFileText(folder + "/" + name + ".txt", text);
}

// `count` scripts that fill the archive's directory.
void ManyScripts(const std::string& folder, int count) {
  // The longest name is "s1500", well within eight letters, and each script is a single label, so
  // only the count can be at fault.
  for (int i = 0; i < count; ++i) Text(folder, "s" + std::to_string(i), ":x\n");
}

// A script of exactly `bytes` bytes in its record: lines of 99 bytes and
// their zero bytes, then one line that makes up the rest.
void ScriptOfBytes(const std::string& folder, size_t bytes) {
  std::string text;
  // For 32768 bytes the loop writes 326 lines of 100 bytes and leaves 168: 167 letters and the
  // zero. The rest always lies between 101 and 200 for sizes above 200, so the last line stays
  // within the 255-byte limit and only the record's size is tested. `bytes` must be at least 1.
  for (; bytes > 200; bytes -= 100) text += std::string(99, 'a') + "\n";
  Text(folder, "main", text + std::string(bytes - 1, 'b') + "\n");
}

// The cases come in pairs, the largest value that fits and the next one up, so a limit that moves
// by one in either direction fails a test.
const LimitCase kLimitCases[] = {
    {"NameOf8", [](auto& f) { Text(f, "SCENE012", ":x\n"); }, ""},
    {"NameOf9", [](auto& f) { Text(f, "SCENE0123", ":x\n"); }, "at most 8"},
    {"LineOf255Bytes", [](auto& f) { Text(f, "main", std::string(255, 'a') + "\n"); }, ""},
    {"LineOf256Bytes", [](auto& f) { Text(f, "main", std::string(256, 'a') + "\n"); }, "at most 255 bytes"},
    {"RecordOf32768Bytes", [](auto& f) { ScriptOfBytes(f, 32768); }, ""},
    {"RecordOf32769Bytes", [](auto& f) { ScriptOfBytes(f, 32769); }, "32768"},
    {"Scripts1500", [](auto& f) { ManyScripts(f, 1500); }, ""},
    {"Scripts1501", [](auto& f) { ManyScripts(f, 1501); }, "1500"},
};

class NameLimit : public ::testing::TestWithParam<LimitCase> {};

TEST_P(NameLimit, PackTakesWhatFitsAndRefusesWhatNot) {
  const LimitCase& c = GetParam();
  const std::string root = testsupport::MakeTempDir("limit");
  fs::create_directories(root + "/scripts");
  c.scripts(root + "/scripts");
  const Outcome outcome =
      Tool(testsupport::StfTool(), "pack " + Quote(root + "/scripts") + " " + Quote(root + "/game.stf"));
  if (!*c.refused) {
    EXPECT_EQ(outcome.status, 0) << outcome.output;
    return;
  }
  EXPECT_EQ(outcome.status, 1) << outcome.output;
  EXPECT_NE(outcome.output.find(c.refused), std::string::npos) << outcome.output;
  EXPECT_FALSE(fs::exists(root + "/game.stf"));
}

TEST(NameLimit, TheEngineFindsAnEightLetterNameAndNoNineLetterOne) {
  GameFolder game;
  // The first eight letters of SCENE0123 are SCENE012, which does exist. An engine that cut the
  // name would chain there at once and report nothing, so the error checked at the end proves that
  // the full name was looked up.
  game.Script("main", "*chain SCENE0123\n*chain SCENE012").Script("SCENE012", "*calc V001=7\nA▼");
  const Outcome outcome = Play(game.Path(), "until-wait\n");
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_EQ(outcome.state["script"], "SCENE012");
  EXPECT_EQ(V(outcome, 1), 7);
  ExpectTold(outcome, "no script \"SCENE0123\"");
}

// Lines the archive writer would refuse, stored anyway: the engine reads at
// most 255 bytes of a line and of a choice, and goes on.
TEST(NameLimit, OverlongLinesInAnArchiveAreCutNotOverrun) {
  GameFolder game;
  const std::string longText(600, 'x');
  // Unchecked lets the fixture store lines that break the 255-byte limit. The overlong text
  // appears as both choices, as a message and as a number of 400 digits, so each of these readers
  // gets its turn in one run.
  game.Unchecked().Script("main", "*select 2\n" + longText + "\n" + longText + "\n:CASE1\n*calc V001=7\n" +
                                      longText + "▼\n:CASE2\n:end\n*calc V002=" + std::string(400, '9') +
                                      "\n");
  const Outcome outcome = Play(game.Path(),
                               "until-wait\nmove 50 34\nclick 50 34\nuntil-wait\nclick 320 200\n"
                               "until-wait\n");
  ASSERT_NE(outcome.status, kTimedOut) << "hangs";
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  // The click landed on the first choice, so its case ran in spite of the shortened texts. V002 is
  // not checked; its line is there for its length.
  EXPECT_EQ(V(outcome, 1), 7);
}

TEST(NameLimit, LongNamesOfFilesAreMissingFilesAndLongFolderNamesAreRefused) {
  GameFolder game;
  // With "*voice " in front the line is 247 bytes long, still within the 255 bytes that a stored
  // line may have, so the length of the name alone is tested.
  const std::string voice(240, 'v');
  game.Script("main", "*voice " + voice + "\n*gra A99999999999,0\n*calc V001=7\nA▼");
  const Outcome played = Play(game.Path(), "until-wait\n");
  ASSERT_EQ(played.status, 0) << played.output;
  EXPECT_EQ(V(played, 1), 7);
  ExpectTold(played, "no voice");
  ExpectTold(played, "no picture");

  // Linux file systems commonly allow 255 bytes for one path component, so 256 makes the system
  // itself reject the path, and its message is the one expected below.
  const std::string deep = game.Path() + "/" + std::string(256, 'd');
  const Outcome refused = Play(deep, "until-wait\n");
  EXPECT_EQ(refused.status, 2) << refused.output;
  EXPECT_NE(refused.output.find("File name too long"), std::string::npos) << refused.output;

  GameFolder hub;
  hub.Script("main", "*gra S00F,0\n*move").Script("SAVE", "*calc V900=1");
  // An overlong save folder, unlike an overlong game folder, does not stop the start: the exit
  // status is 0 and the failure is told when the player saves.
  const Outcome unsaved = Play(hub.Path(), "until-wait\nclick 80 200\nmove 50 54\nclick 50 54\nrun 200\n",
                               "--save-dir " + Quote(hub.Path() + "/" + std::string(300, 's')));
  EXPECT_EQ(unsaved.status, 0) << unsaved.output;
  ExpectTold(unsaved, "セーブできませんでした");
  // The SAVE script sets V900, so 0 shows that its assignment did not take effect after the failed
  // save.
  EXPECT_EQ(V(unsaved, 900), 0);
}

TEST(NameLimit, AnEventLineLongerThanAnyCommandEndsTheScript) {
  GameFolder game;
  game.Script("main", "A▼");
  const std::string dir = testsupport::MakeTempDir("events");
  testsupport::WriteFileText(dir + "/long.events", "until-wait\nclick " + std::string(100000, '1') + " 5\n");
  const Outcome outcome =
      Limited(Quote(testsupport::QuenlowProgram()) + " --headless --game " + Quote(game.Path()) +
              " --config-dir " + Quote(dir + "/config") + " --events " + Quote(dir + "/long.events"));
  EXPECT_EQ(outcome.status, 1) << outcome.output;
  EXPECT_NE(outcome.output.find("longer than any command"), std::string::npos) << outcome.output;
}

// A span of the virtual clock beyond an hour, or below nothing, ends the
// event script at once with its line, where it would spin for a minute or
// be taken without a word.
TEST(NameLimit, AnEventSpanOutsideAnHourEndsTheScript) {
  GameFolder game;
  game.Script("main", "A▼");
  for (const char* line :
       {"run 2147483647", "run 3600001", "run -1", "until-wait -5", "until-wait 2147483647"}) {
    SCOPED_TRACE(line);
    const std::string dir = testsupport::MakeTempDir("events");
    testsupport::WriteFileText(dir + "/span.events", std::string(line) + "\n");
    const std::string word = std::string(line).substr(std::string(line).find(' ') + 1);
    const Outcome outcome = Limited("timeout 10 " + Quote(testsupport::QuenlowProgram()) +
                                    " --headless --game " + Quote(game.Path()) + " --config-dir " +
                                    Quote(dir + "/config") + " --events " + Quote(dir + "/span.events"));
    EXPECT_EQ(outcome.status, 1) << outcome.output;
    EXPECT_NE(
        outcome.output.find("span.events:1: " + std::string(line).substr(0, std::string(line).find(' ')) +
                            ": MS \"" + word + "\" is outside 0 to 3600000 (an hour)"),
        std::string::npos)
        << outcome.output;
  }
  const std::string dir = testsupport::MakeTempDir("events");
  testsupport::WriteFileText(dir + "/span.events", "run 3600000\nuntil-wait 0\n");
  const Outcome hour = Limited("timeout 10 " + Quote(testsupport::QuenlowProgram()) + " --headless --game " +
                               Quote(game.Path()) + " --config-dir " + Quote(dir + "/config") + " --events " +
                               Quote(dir + "/span.events"));
  EXPECT_EQ(hour.status, 0) << hour.output;
}

// --- two players sharing one folder ------------------------------------------

// Two games at once with one save folder, each marking pictures of its own
// seen and storing the record after each: every mark of both is kept.
TEST(TwoPlayers, NeitherLosesTheOthersSeenMarks) {
  const std::string saves = testsupport::MakeTempDir("saves");
  std::string commands;
  for (const char bank : {'A', 'B'}) {
    std::string script;
    for (int n = 1; n <= 60; ++n)
      script += "*gra " + std::string(1, bank) + (n < 10 ? "00" : "0") + std::to_string(n) + ",0\n*gameclr\n";
    GameFolder game(std::string("game") + bank);
    game.Script("main", script + "A▼");
    const std::string dir = testsupport::MakeTempDir(std::string("player") + bank);
    testsupport::WriteFileText(dir + "/play.events", "until-wait\n");
    commands += Quote(testsupport::QuenlowProgram()) + " --headless --game " + Quote(game.Path()) +
                " --config-dir " + Quote(dir + "/config") + " --save-dir " + Quote(saves) + " --events " +
                Quote(dir + "/play.events") + " >/dev/null 2>&1 & ";
  }
  const Outcome outcome = Limited("sh -c " + Quote(commands + "wait"));
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  const Bytes seen = testsupport::ReadFileBytes(saves + "/seen.qx");
  ASSERT_EQ(seen.size(), formats::kSeenFileSize);
  int lost = 0;
  for (int n = 1; n <= 60; ++n) lost += (seen[n] == 0) + (seen[256 + n] == 0);
  EXPECT_EQ(lost, 0);
}

// --- folders that cannot be written ----------------------------------------

// A game folder on a read-only file system: the game plays, and its saves and
// seen record go to the per-user folder, which the program names once.
TEST(ReadOnly, AGameOnAReadOnlyFileSystemSavesInThePlayersFolder) {
  GameFolder game;
  game.Script("main", "*calc V001=5\n*gra S00F,0\n*move").Script("SAVE", "*calc V900=1");
  const std::string data = testsupport::MakeTempDir("data");
  const std::string dir = testsupport::MakeTempDir("events");
  const std::string state = dir + "/state.json";
  testsupport::WriteFileText(
      dir + "/play.events",
      "until-wait\nclick 80 200\nmove 50 54\nclick 50 54\nrun 200\nstate " + state + "\n");
  const std::string play = Quote(testsupport::QuenlowProgram()) + " --headless --game " + Quote(game.Path()) +
                           " --config-dir " + Quote(dir + "/config") + " --events " +
                           Quote(dir + "/play.events");
  // A mount of its own, gone with the process: the game folder bound read-only over itself.
  const std::string mount = "mount --bind " + Quote(game.Path()) + " " + Quote(game.Path()) +
                            " && mount -o remount,bind,ro " + Quote(game.Path());
  testsupport::WriteFileText(dir + "/mount.sh", mount + "\n");
  testsupport::WriteFileText(dir + "/play.sh", mount + " && exec " + play + "\n");
  if (testsupport::RunCommand("unshare -m sh " + Quote(dir + "/mount.sh") + " 2>/dev/null") != 0)
    GTEST_SKIP() << "no read-only mount here (needs unshare and mount)";
  const Bytes archive = testsupport::ReadFileBytes(game.Path() + "/mg_data.stf");
  const Outcome outcome =
      Limited("env XDG_DATA_HOME=" + Quote(data) + " unshare -m sh " + Quote(dir + "/play.sh"));
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  const std::string folder = data + "/quenlow/" + fs::path(game.Path()).filename().string();
  EXPECT_NE(outcome.output.find("saves go to " + folder), std::string::npos) << outcome.output;
  EXPECT_EQ(testsupport::ReadFileBytes(folder + "/save1.qx").size(), formats::kSaveFileSize);
  EXPECT_TRUE(fs::exists(folder + "/seen.qx"));
  std::vector<std::string> inGame;
  for (const auto& entry : fs::directory_iterator(game.Path())) inGame.push_back(entry.path().filename());
  EXPECT_EQ(inGame, std::vector<std::string>{"mg_data.stf"});
  EXPECT_EQ(testsupport::ReadFileBytes(game.Path() + "/mg_data.stf"), archive);
}

TEST(ReadOnly, AConfigFolderThatIsAFileGivesTheDefaultsAndAMessage) {
  GameFolder game;
  game.Script("main", "*gameclr\n*calc V001=7\nA▼");
  const std::string file = testsupport::MakeTempDir("config") + "/not-a-folder";
  // The settings are sought at settings.ini below this path. With a file where the folder should
  // be, they can be neither read nor written, which brings out both the defaults and the message.
  testsupport::WriteFileText(file, "BGM=1\n");
  const Outcome outcome = Play(game.Path(), "until-wait\n", "--config-dir " + Quote(file));
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_EQ(V(outcome, 1), 7);
  EXPECT_EQ(outcome.state["bgmEnabled"], 1);
  ExpectTold(outcome, "設定を保存できません: " + file + "/settings.ini");
  // The six bytes are unchanged, so the failed save did not overwrite the file that stands in the
  // folder's place.
  EXPECT_EQ(testsupport::ReadFileBytes(file), Bytes({'B', 'G', 'M', '=', '1', '\n'}));
}

// --- the save tool given what no dump is -----------------------------------

struct SaveToolCase {
  const char* name;
  // Makes the input in `dir` and gives the arguments of quenlow-save (or a
  // whole shell command when it starts with "|", the tool standing for $T).
  std::function<std::string(const std::string& dir)> make;
  int status;
  const char* told;
};

std::string WriteText(const std::string& dir, const std::string& name, const std::string& text) {
  testsupport::WriteFileText(dir + "/" + name, text);
  return Quote(dir + "/" + name);
}

// A file of `size` bytes that costs no disk: `head`, then a hole.
std::string Sparse(const std::string& dir, const std::string& name, const std::string& head, uintmax_t size) {
  const std::string path = WriteText(dir, name, head);
  fs::resize_file(dir + "/" + name, size);
  return path;
}

std::string LoadOf(const std::string& dir, const std::string& json) {
  return "load " + WriteText(dir, "in.json", json) + " " + Quote(dir + "/out.qx");
}

const SaveToolCase kSaveToolCases[] = {
    {"NestedDeepWhereANumberIsWanted",
     [](auto& d) {
       return LoadOf(
           d, R"({"kind": "save", "V": {"1": )" + std::string(100000, '[') + std::string(100000, ']') + "}}");
     },
     1, "nested deeper than 16 levels"},
    {"AHundredMegabyteArray",
     [](auto& d) { return "load " + Sparse(d, "in.json", "[", 100 << 20) + " " + Quote(d + "/out.qx"); }, 1,
     "104857600 bytes, more than the 4194304 a dump could need"},
    {"GigabytesOnStandardInputToDump",
     [](auto&) { return std::string("|head -c 3000000000 /dev/zero | $T dump -"); }, 1,
     "- has more than 8257 bytes: neither a save file"},
    {"GigabytesOnStandardInputToLoad",
     [](auto& d) { return "|head -c 3000000000 /dev/zero | $T load - " + Quote(d + "/out.qx"); }, 1,
     "standard input: more than 4194304 bytes"},
    {"AFileOfGigabytes", [](auto& d) { return "dump " + Sparse(d, "big.qx", "", 1500000000); }, 1,
     "has 1500000000 bytes: neither a save file"},
    {"AFileOfGigabytesReadAsASave",
     [](auto& d) { return "dump --as save " + Sparse(d, "big.qx", "", 1500000000); }, 0,
     "the engine reads the first 8256; the 1499991744 after them are not shown"},
    {"AKeyGivenTwice", [](auto& d) { return LoadOf(d, R"({"kind": "save", "V": {"5": 1, "5": 2}})"); }, 1,
     "V: the key \"5\" is given twice"},
    {"ATopKeyGivenTwice", [](auto& d) { return LoadOf(d, R"({"kind": "save", "kind": "seen"})"); }, 1,
     "the key \"kind\" is given twice"},
    {"ANulByte", [](auto& d) { return LoadOf(d, std::string("{\"kind\": \"save\"}\0{\"V\": 1}", 26)); }, 1,
     "byte 16 is a NUL byte"},
    {"ANumberBeyondADouble", [](auto& d) { return LoadOf(d, R"({"kind": "save", "V": {"1": 1e400}})"); }, 1,
     "number overflow parsing '1e400'"},
    {"AHugeValueInAFault",
     [](auto& d) {
       return LoadOf(
           d, R"({"kind": "save", "V": {"1": [)" + [] {
             std::string list = "7";
             for (int i = 0; i < 5000; ++i) list += ",7";
             return list;
           }() + "]}}");
     },
     1, "V 1: a list is not a number"},
    {"TheInputAsTheOutput",
     [](auto& d) {
       const std::string json = WriteText(d, "x.json", R"({"kind": "seen"})");
       return "load " + json + " " + json;
     },
     2, "is both the JSON to read and the file to write"},
};

class SaveToolInput : public ::testing::TestWithParam<SaveToolCase> {};

TEST_P(SaveToolInput, IsRefusedWithinItsBounds) {
  const SaveToolCase& c = GetParam();
  const std::string dir = testsupport::MakeTempDir("save-tool");
  std::string arguments = c.make(dir);
  const std::string tool = Quote(testsupport::SaveTool());
  const Outcome outcome = arguments.starts_with('|')
                              ? Limited("sh -c " + Quote("T=" + tool + "; " + arguments.substr(1) + " 2>&1"))
                              : Tool(testsupport::SaveTool(), arguments);
  ASSERT_NE(outcome.status, kTimedOut) << "hangs";
  EXPECT_EQ(outcome.status, c.status) << outcome.output;
  ExpectTold(outcome, c.told);
  EXPECT_EQ(outcome.output.find("json.exception"), std::string::npos) << outcome.output;
  EXPECT_LT(outcome.output.size(), 20000u) << "the fault fills the terminal";
  if (c.status != 0) {
    EXPECT_FALSE(fs::exists(dir + "/out.qx"));
  }
  if (fs::exists(dir + "/x.json")) {
    const Bytes kept = testsupport::ReadFileBytes(dir + "/x.json");
    EXPECT_EQ(std::string(kept.begin(), kept.end()), R"({"kind": "seen"})") << "the input was replaced";
  }
}

// --- output that cannot be written -------------------------------------------

struct OutputCase {
  const char* name;
  std::function<std::string(const std::string& dir)> command;  // whose output goes to /dev/full
};

std::string SaveFileIn(const std::string& dir) {
  testsupport::WriteFileBytes(dir + "/save1.qx", Pattern(formats::kSaveFileSize));
  return Quote(dir + "/save1.qx");
}

std::string GameIn(const std::string& dir) {
  WriteArchive(dir + "/mg_data.stf", ArchiveWith({Entry("main", formats::kDirectorySize, kMainLength)}));
  return Quote(dir);
}

const OutputCase kOutputCases[] = {
    {"SaveDump", [](auto& d) { return Quote(testsupport::SaveTool()) + " dump " + SaveFileIn(d); }},
    {"SaveHelp", [](auto&) { return Quote(testsupport::SaveTool()) + " --help"; }},
    {"StfList",
     [](auto& d) { return Quote(testsupport::StfTool()) + " list " + GameIn(d) + "/mg_data.stf"; }},
    {"StfHelp", [](auto&) { return Quote(testsupport::StfTool()) + " --help"; }},
    {"Check", [](auto& d) { return Quote(testsupport::QuenlowProgram()) + " --check --game " + GameIn(d); }},
    {"QuenlowHelp", [](auto&) { return Quote(testsupport::QuenlowProgram()) + " --help"; }},
    {"PrsInfo",
     [](auto& d) {
       testsupport::WriteFileBytes(d + "/A001.PRS", formats::Encode(Bmp(Rgb24())));
       return Quote(testsupport::PrsTool()) + " info " + Quote(d + "/A001.PRS");
     }},
    {"PrsHelp", [](auto&) { return Quote(testsupport::PrsTool()) + " --help"; }},
};

class FullOutput : public ::testing::TestWithParam<OutputCase> {};

// A full disk in place of standard output: said, and status 1, never 0.
TEST_P(FullOutput, IsSaidWithStatusOne) {
  const OutputCase& c = GetParam();
  const std::string dir = testsupport::MakeTempDir("full");
  const std::string command = c.command(dir);
  const testsupport::Outcome good = testsupport::Run(testsupport::WithinLimits(command));
  ASSERT_EQ(good.status, 0) << good.errors;
  ASSERT_FALSE(good.output.empty()) << "prints nothing to lose";
  const testsupport::Outcome full = testsupport::Run(testsupport::WithinLimits(command + " >/dev/full"));
  EXPECT_EQ(full.status, 1) << full.errors;
  EXPECT_NE(full.errors.find("cannot write standard output"), std::string::npos) << full.errors;
}

// --- the settings store as an editor or a hostile author leaves it -----------

struct StoreCase {
  const char* name;
  std::function<std::string()> file;  // settings.ini
  int bgm;                            // as the game reads it
  const char* told;                   // "" when it reads
  bool rewritten;                     // the clear mark is added
};

const char* const kSection = "[Software\\Quenlow\\Tarvis]";

const StoreCase kStoreCases[] = {
    {"AByteOrderMark", [] { return std::string("\xEF\xBB\xBF") + kSection + "\nBGM=1\n"; }, 0, "", true},
    {"LoneCarriageReturns", [] { return std::string(kSection) + "\rBGM=1\r[Other]\rX=1\r"; }, 0, "", true},
    {"CarriageReturnsAndLineFeeds", [] { return std::string(kSection) + "\r\nBGM=1\r\n"; }, 0, "", true},
    {"LargerThanAStore",
     [] { return std::string(kSection) + "\nBGM=1\n" + std::string(2 << 20, ';') + "\n"; }, 1,
     "設定を読めません", false},
};

// A store of gigabytes, as a hostile author could leave it: never read, so
// the game starts at once with the defaults, and never written over.
TEST(StoreFile, AStoreOfGigabytesIsNotReadNorWritten) {
  GameFolder game;
  game.Script("main", "*gameclr\n*calc V001=7\nA▼");
  const std::string config = testsupport::MakeTempDir("config");
  testsupport::WriteFileText(config + "/settings.ini", std::string(kSection) + "\nBGM=1\n");
  fs::resize_file(config + "/settings.ini", 1500000000);
  const Outcome outcome = Play(game.Path(), "until-wait\n", "--config-dir " + Quote(config));
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_EQ(V(outcome, 1), 7);
  EXPECT_EQ(outcome.state["bgmEnabled"], 1);
  ExpectTold(outcome, "設定を読めません");
  EXPECT_NE(outcome.output.find("larger than the 1048576 bytes a settings store may hold"), std::string::npos)
      << outcome.output;
  EXPECT_EQ(fs::file_size(config + "/settings.ini"), 1500000000u);
}

class StoreFile : public ::testing::TestWithParam<StoreCase> {};

TEST_P(StoreFile, IsReadAsWrittenAndNoLineIsLost) {
  const StoreCase& c = GetParam();
  GameFolder game;
  game.Script("main", "*gameclr\n*calc V001=7\nA▼");
  const std::string config = testsupport::MakeTempDir("config");
  const std::string before = c.file();
  testsupport::WriteFileText(config + "/settings.ini", before);
  const Outcome outcome = Play(game.Path(), "until-wait\n", "--config-dir " + Quote(config));
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_EQ(V(outcome, 1), 7);
  EXPECT_EQ(outcome.state["bgmEnabled"], c.bgm);
  const Bytes after = testsupport::ReadFileBytes(config + "/settings.ini");
  const std::string text(after.begin(), after.end());
  if (*c.told) ExpectTold(outcome, c.told);
  if (!c.rewritten) {
    EXPECT_EQ(text, before);
    return;
  }
  EXPECT_TRUE(outcome.state["errors"].empty()) << outcome.state["errors"].dump();
  EXPECT_TRUE(text.starts_with(before.substr(0, before.find("BGM")))) << text;
  size_t sections = 0;
  for (size_t at = text.find(kSection); at != std::string::npos; at = text.find(kSection, at + 1)) ++sections;
  EXPECT_EQ(sections, 1u) << text;
  EXPECT_NE(text.find("BGM=1"), std::string::npos) << text;
  EXPECT_NE(text.find("Clear="), std::string::npos) << text;
}

// --- translation folders a hostile author could hand over ------------------

struct TranslationCase {
  const char* name;
  // Fills the translation folder `dir` of the game at `game`; gives the folder to name.
  std::function<std::string(const std::string& dir, const std::string& game)> make;
  const char* told;    // by --check, and by the game unless `played` is empty
  const char* played;  // what the game says, "" for the same
};

std::string Translation(const std::string& dir, const std::string& name, const std::string& text) {
  testsupport::WriteFileText(dir + "/" + name, text);
  return dir;
}

constexpr const char* kNotRegular =
    "main.txt: is no regular file (a folder, a pipe, a device or a link to nothing)";

const TranslationCase kTranslationCases[] = {
    {"AMegabyteOfNewlines",
     [](auto& d, auto&) { return Translation(d, "main.txt", std::string(1 << 20, '\n')); },
     "main.txt: cannot be read: it is larger than the 524288 bytes a translation of one script needs", ""},
    {"SixtyMegabytes",
     [](auto& d, auto&) {
       Translation(d, "main.txt", "");
       fs::resize_file(d + "/main.txt", 60 << 20);
       return d;
     },
     "main.txt: cannot be read: it is larger than the 524288 bytes", ""},
    {"APipe",
     [](auto& d, auto&) {
       EXPECT_EQ(::mkfifo((d + "/main.txt").c_str(), 0644), 0);
       return d;
     },
     kNotRegular, ""},
    {"ALinkToADevice",
     [](auto& d, auto&) {
       fs::create_symlink("/dev/zero", d + "/main.txt");
       return d;
     },
     kNotRegular, ""},
    {"AFolder",
     [](auto& d, auto&) {
       fs::create_directory(d + "/main.txt");
       return d;
     },
     kNotRegular, ""},
    {"ALinkToNothing",
     [](auto& d, auto&) {
       fs::create_symlink(d + "/nowhere", d + "/main.txt");
       return d;
     },
     kNotRegular, ""},
    {"TwoNamesForOneScript",
     [](auto& d, auto&) {
       Translation(d, "MAIN.TXT", "Bonjour.▼\n");
       return Translation(d, "main.txt", "Hallo.▼\n");
     },
     "main.txt: names the same script as MAIN.TXT (letter case aside), which is used instead", ""},
    {"TranslatesNothing", [](auto& d, auto&) { return Translation(d, "other.txt", "Hallo.▼\n"); },
     "translates no script of the game", ""},
    {"TheGameFolder", [](auto&, auto& g) { return g; }, "translates no script of the game", ""},
    {"TheRoot", [](auto&, auto&) { return std::string("/"); }, "/ translates no script of the game", ""},
    {"ANameWithTerminalEscapes",
     [](auto& d, auto&) {
       Translation(d, "main.txt", "Hallo.▼\n");
       return Translation(d, "\x1b]0;owned\x07\x1b[2J.txt", "Hallo.▼\n");
     },
     "\\x1B]0;owned\\x07\\x1B[2J.txt: translates no script of the archive", nullptr},
    {"ThousandsOfFindings",
     [](auto& d, auto&) {
       std::string text;
       for (int i = 0; i < 5000; ++i) text += "*calc V00" + std::to_string(i % 10) + "=1\n";
       return Translation(d, "main.txt", text + "Hallo.▼\n");
     },
     "main.txt: and 4951 more findings", "shows the original text in 5001 places"},
};

class BadTranslation : public ::testing::TestWithParam<TranslationCase> {};

TEST_P(BadTranslation, IsSaidByTheCheckAndTheGame) {
  const TranslationCase& c = GetParam();
  GameFolder game;
  game.Script("main", "Hello.▼\n*calc V001=7\n");
  const std::string dir = c.make(testsupport::MakeTempDir("translation"), game.Path());
  const Outcome checked = Limited(Quote(testsupport::QuenlowProgram()) + " --check --game " +
                                  Quote(game.Path()) + " --translation " + Quote(dir));
  ASSERT_NE(checked.status, kTimedOut) << "hangs";
  EXPECT_EQ(checked.status, 1) << checked.output;
  ExpectTold(checked, c.told);
  EXPECT_LT(checked.output.size(), 20000u) << "the findings fill the terminal";
  EXPECT_EQ(checked.output.find('\x1b'), std::string::npos) << "a raw escape reaches the terminal";
  if (!c.played) return;
  const Outcome played =
      Play(game.Path(), "until-wait\nclick 320 200\nuntil-wait\n", "--translation " + Quote(dir));
  ASSERT_NE(played.status, kTimedOut) << "hangs";
  EXPECT_EQ(played.status, 0) << played.output;
  EXPECT_EQ(V(played, 1), 7);
  // The game names the file by its path: "DIR/main.txt cannot be read ...".
  std::string said = *c.played ? c.played : c.told;
  if (const size_t colon = said.find(".txt: "); colon != std::string::npos) said.erase(colon + 4, 1);
  EXPECT_NE(played.output.find(said), std::string::npos) << played.output;
  EXPECT_EQ(played.output.find('\x1b'), std::string::npos) << "a raw escape reaches the terminal";
}

// Every entry of the directory on one record of 32 KB, and a translation
// for each that lines up nowhere: the check ends in a few seconds, with at
// most its cap of findings a file.
TEST(BadTranslation, EveryEntryOnOneRecordAndAFileForEachIsCheckedWithinBounds) {
  const std::string root = testsupport::MakeTempDir("shared");
  std::string text;
  while (text.size() < 32000) text += "*calc V001=1\0line of text\0";
  Bytes record(text.begin(), text.end());
  formats::Scramble(record);
  std::vector<Bytes> entries;
  for (int i = 0; i < formats::kEntryCount; ++i)
    entries.push_back(Entry(("s" + std::to_string(i)).c_str(), formats::kDirectorySize,
                            static_cast<uint16_t>(record.size())));
  Bytes file(formats::kDirectorySize, 0);
  for (size_t i = 0; i < entries.size(); ++i)
    std::copy(entries[i].begin(), entries[i].end(),
              file.begin() + static_cast<long>(i * formats::kEntrySize));
  file.insert(file.end(), record.begin(), record.end());
  fs::create_directories(root + "/game");
  WriteArchive(root + "/game/mg_data.stf", file);
  std::string translation;
  for (int line = 0; line < 1000; ++line) translation += "*x\n";
  fs::create_directories(root + "/translation");
  for (int i = 0; i < formats::kEntryCount; ++i)
    testsupport::WriteFileText(root + "/translation/s" + std::to_string(i) + ".txt", translation);
  const Outcome checked = Limited("timeout 60 " + Quote(testsupport::QuenlowProgram()) + " --check --game " +
                                  Quote(root + "/game") + " --translation " + Quote(root + "/translation"));
  ASSERT_NE(checked.status, kTimedOut) << "hangs";
  EXPECT_EQ(checked.status, 1) << checked.output.substr(0, 2000);
  const size_t lines = static_cast<size_t>(std::count(checked.output.begin(), checked.output.end(), '\n'));
  // The game's own line for each script, the capped findings of each file
  // with the count of the rest, the missing "main" and the sum.
  EXPECT_LE(lines, formats::kEntryCount * (1 + engine::kMaxFindingsPerFile + 1) + 1 + 1);
  EXPECT_NE(checked.output.find("s1499.txt: and "), std::string::npos);
}

// A picture name with terminal escapes in a script line: the check and the
// engine's "no picture" line show them escaped.
TEST(TerminalEscapes, APictureNameIsShownEscaped) {
  GameFolder game;
  game.Script("main", "*gra A0\x1b[2J1,0\n*calc V001=7\nA▼");
  const Outcome checked =
      Limited(Quote(testsupport::QuenlowProgram()) + " --check --game " + Quote(game.Path()));
  EXPECT_EQ(checked.status, 1) << checked.output;
  EXPECT_NE(checked.output.find("A0\\x1B[2J1"), std::string::npos) << checked.output;
  EXPECT_EQ(checked.output.find('\x1b'), std::string::npos) << checked.output;
  const Outcome played = Play(game.Path(), "until-wait\n");
  ASSERT_EQ(played.status, 0) << played.output;
  EXPECT_EQ(V(played, 1), 7);
  ExpectTold(played, "no picture GRA/A/A0\\x1B[2J1.PRS; it is not shown");
  EXPECT_EQ(played.output.find('\x1b'), std::string::npos) << played.output;
}

// --- screenshots: links and relative folders ------------------------------

// Takes a screenshot with F12 in a run from the folder `work`, with `environment`.
Outcome Screenshot(const std::string& work, const std::string& environment) {
  GameFolder game;
  game.Script("main", "*gra S00F,0\nA▼");
  const std::string dir = testsupport::MakeTempDir("shot-events");
  testsupport::WriteFileText(dir + "/play.events", "until-wait\nkey f12\n");
  return Limited("env -C " + Quote(work) + " " + environment + " " + Quote(testsupport::QuenlowProgram()) +
                 " --headless --game " + Quote(game.Path()) + " --config-dir " + Quote(dir + "/config") +
                 " --events " + Quote(dir + "/play.events"));
}

std::vector<std::string> RegularFilesIn(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error))
    if (entry.is_regular_file() && !entry.is_symlink()) names.push_back(entry.path().filename().string());
  return names;
}

TEST(ScreenshotPaths, ALinkToNothingNamedLikeTheNextScreenshotIsNotWrittenThrough) {
  const std::string root = testsupport::MakeTempDir("shots");
  const std::string pictures = root + "/pictures";
  fs::create_directories(pictures);
  // Every name the next seconds could give, a link to a file outside.
  const std::time_t now = std::time(nullptr);
  for (std::time_t second = now; second < now + 20; ++second) {
    std::tm local{};
    localtime_r(&second, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    fs::create_symlink(root + "/outside-" + stamp, pictures + "/quenlow-" + stamp + ".png");
  }
  const Outcome outcome = Screenshot(root, "XDG_PICTURES_DIR=" + Quote(pictures));
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_EQ(RegularFilesIn(root), std::vector<std::string>{}) << "written through a link";
  const std::vector<std::string> shots = RegularFilesIn(pictures);
  ASSERT_EQ(shots.size(), 1u) << outcome.output;
  EXPECT_TRUE(shots[0].ends_with("-2.png")) << shots[0];
}

TEST(ScreenshotPaths, ARelativePicturesFolderIsIgnored) {
  const std::string root = testsupport::MakeTempDir("shots");
  fs::create_directories(root + "/work");
  const Outcome outcome = Screenshot(
      root + "/work", "HOME=" + Quote(root + "/home") + " XDG_CONFIG_HOME=config XDG_PICTURES_DIR=shots");
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_FALSE(fs::exists(root + "/work/shots")) << "the screenshot went to the folder the game runs in";
  EXPECT_EQ(RegularFilesIn(root + "/home/Pictures").size(), 1u) << outcome.output;
}

INSTANTIATE_TEST_SUITE_P(Matrix, BadArchive, ::testing::ValuesIn(kArchiveCases),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });
INSTANTIATE_TEST_SUITE_P(Matrix, BadPicture, ::testing::ValuesIn(kPictureCases),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });
INSTANTIATE_TEST_SUITE_P(Matrix, BadSettings, ::testing::ValuesIn(kSettingsCases),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });
INSTANTIATE_TEST_SUITE_P(Matrix, NameLimit, ::testing::ValuesIn(kLimitCases),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

INSTANTIATE_TEST_SUITE_P(Matrix, BadTranslation, ::testing::ValuesIn(kTranslationCases),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });
INSTANTIATE_TEST_SUITE_P(Matrix, SaveToolInput, ::testing::ValuesIn(kSaveToolCases),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });
INSTANTIATE_TEST_SUITE_P(Matrix, FullOutput, ::testing::ValuesIn(kOutputCases),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });
INSTANTIATE_TEST_SUITE_P(Matrix, StoreFile, ::testing::ValuesIn(kStoreCases),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

}  // namespace
