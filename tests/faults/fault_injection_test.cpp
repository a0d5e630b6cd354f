// Every file the engine and the tools write, written while the disk fills up
// or fails (the fault shim, at each write, sync, rename, create and close in
// turn) and into a folder the user may not write: each file afterwards is
// whole, the one from before or the new one; no temporary file stays behind;
// and where the write did not happen the player or user is told.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "render/bmp_codec.h"
#include "render/surface.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::vector<uint8_t>>;

constexpr const char* kKinds[] = {"write", "fsync", "rename", "create", "close"};

using testsupport::Quote;

std::string Quenlow() { return Quote(testsupport::QuenlowProgram()); }
std::string Stf() { return Quote(testsupport::StfTool()); }
std::string Prs() { return Quote(testsupport::PrsTool()); }
std::string SaveTool() { return Quote(testsupport::SaveTool()); }

// A writer under test: `prepare` fills a fresh folder with what is there
// before the write and gives the command that writes; the fault is aimed at
// the paths that hold `target`; `told` is what the program says when the
// write fails.
struct Writer {
  const char* name;
  std::function<std::string(const std::string& root)> prepare;
  const char* target;
  const char* told;
};

void PrintTo(const Writer& writer, std::ostream* out) { *out << writer.name; }

using testsupport::Outcome;

// Runs `command` with the variables of `environment` set, as root or, with
// `asPlayer`, as the user nobody (root may write anywhere). Its standard
// error goes with its output.
Outcome Launch(const std::string& command, const std::map<std::string, std::string>& environment,
               bool asPlayer = false) {
  return testsupport::Run("exec 2>&1\n" + command, {.environment = environment, .asNobody = asPlayer});
}

// Every file under `root`, by its path from there.
Files FilesUnder(const std::string& root) {
  Files files;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (entry.is_regular_file())
      files[fs::relative(entry.path(), root).string()] = testsupport::ReadFileBytes(entry.path().string());
  return files;
}

std::map<std::string, std::string> Shim(const std::string& target) {
  return {{"LD_PRELOAD", QUENLOW_FAULT_SHIM}, {"QUENLOW_FAULT_PATH", target}};
}

// How many calls of each kind the write makes on the target's files.
std::map<std::string, long> CountCalls(const std::string& command, const std::string& target,
                                       Outcome& outcome) {
  const std::string report = testsupport::MakeTempDir("report") + "/calls";
  auto environment = Shim(target);
  environment["QUENLOW_FAULT_REPORT"] = report;
  outcome = Launch(command, environment);
  std::map<std::string, long> counts;
  std::ifstream in(report);
  std::string kind;
  for (long count; in >> kind >> count;) counts[kind] += count;
  return counts;
}

// Each file after a failed write is the one from before or a new one, and
// no other file has appeared. A new file may take another name than in the
// good run (a screenshot is named by the time), but not other bytes.
void ExpectWholeFiles(const Files& before, const Files& after, const Files& result, const std::string& what) {
  for (const auto& [path, bytes] : result) {
    const auto old = before.find(path);
    const bool made = std::any_of(after.begin(), after.end(), [&](const auto& file) {
      return file.second == bytes && (file.first == path || !before.count(path));
    });
    EXPECT_TRUE((old != before.end() && old->second == bytes) || made)
        << what << ": " << path << " is neither the file from before nor the new one (" << bytes.size()
        << " bytes)";
  }
  for (const auto& [path, bytes] : before)
    EXPECT_TRUE(result.count(path)) << what << ": " << path << " was there before and is gone";
}

// The bytes of the files, whatever their names.
std::multiset<std::vector<uint8_t>> Contents(const Files& files) {
  std::multiset<std::vector<uint8_t>> contents;
  for (const auto& [path, bytes] : files) contents.insert(bytes);
  return contents;
}

class FaultInjection : public ::testing::TestWithParam<Writer> {};

TEST_P(FaultInjection, EachFailingCallLeavesWholeFilesAndIsReported) {
  const Writer& writer = GetParam();
  const std::string clean = testsupport::MakeTempDir("clean");
  const std::string command = writer.prepare(clean);
  const Files before = FilesUnder(clean);
  Outcome good;
  const std::map<std::string, long> counts = CountCalls(command, writer.target, good);
  ASSERT_EQ(good.status, 0) << good.output;
  const Files after = FilesUnder(clean);
  ASSERT_NE(Contents(before), Contents(after)) << "the command wrote nothing";
  ASSERT_GT(counts.at("write"), 0) << "the shim saw no write of " << writer.target;

  int failures = 0;
  for (const char* kind : kKinds) {
    for (long n = 1; n <= counts.at(kind); ++n) {
      const std::string what = std::string(kind) + " " + std::to_string(n);
      const std::string root = testsupport::MakeTempDir(std::string(kind) + std::to_string(n));
      const std::string faulty = writer.prepare(root);
      auto environment = Shim(writer.target);
      environment["QUENLOW_FAULT"] = what.substr(0, what.find(' ')) + ":" + std::to_string(n);
      const Outcome outcome = Launch(faulty, environment);
      const Files result = FilesUnder(root);
      ExpectWholeFiles(before, after, result, what);
      if (Contents(result) != Contents(after)) {
        ++failures;
        EXPECT_NE(outcome.output.find(writer.told), std::string::npos)
            << what << ": the failed write was not reported:\n"
            << outcome.output;
      }
      fs::remove_all(root);
    }
  }
  // A fault in writing the data must always keep the new file out.
  EXPECT_GT(failures, 0);
}

TEST_P(FaultInjection, AFolderThePlayerMayNotWriteKeepsEveryFile) {
  const Writer& writer = GetParam();
  const std::string root = testsupport::MakeTempDir("read-only");
  const std::string command = writer.prepare(root);
  // Every folder read and searched but not written, by its owner too; root
  // writes all the same, so the program runs as nobody then.
  const auto setFolders = [&](fs::perms perms) {
    fs::permissions(root, perms);
    for (const auto& entry : fs::recursive_directory_iterator(root))
      if (entry.is_directory()) fs::permissions(entry.path(), perms);
  };
  const Files before = FilesUnder(root);
  setFolders(fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read | fs::perms::group_exec |
             fs::perms::others_read | fs::perms::others_exec);
  const Outcome outcome = Launch(command, {}, true);
  setFolders(fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
             fs::perms::others_exec);
  EXPECT_NE(outcome.status, 125) << "cannot run as nobody";
  EXPECT_EQ(FilesUnder(root), before);
  EXPECT_NE(outcome.output.find(writer.told), std::string::npos) << outcome.output;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

// --- the writers -----------------------------------------------------------

std::string Folder(const std::string& root, const std::string& name) {
  const std::string path = root + "/" + name;
  fs::create_directories(path);
  return path;
}

// The game's archive, packed by the tool from UTF-8 scripts; the events
// outside `root`, so that only what the engine writes is there.
std::string Game(const std::string& root, const std::map<std::string, std::string>& scripts,
                 const std::string& events) {
  const std::string sources = testsupport::MakeTempDir("sources");
  for (const auto& [name, text] : scripts) testsupport::WriteFileText(sources + "/" + name + ".txt", text);
  const std::string game = Folder(root, "game");
  EXPECT_EQ(testsupport::RunCommand(Stf() + " pack " + Quote(sources) + " " + Quote(game + "/mg_data.stf") +
                                    " >/dev/null"),
            0);
  const std::string eventsFile = sources + "/play.events";
  testsupport::WriteFileText(eventsFile, events);
  return Quenlow() + " --headless --game " + Quote(game) + " --config-dir " + Quote(Folder(root, "config")) +
         " --events " + Quote(eventsFile);
}

std::string Save(const std::string& root) {
  const std::string saves = Folder(root, "saves");
  testsupport::WriteFileBytes(saves + "/save1.qx", std::vector<uint8_t>(8256, 0x11));
  testsupport::WriteFileBytes(saves + "/save2.qx", std::vector<uint8_t>(8256, 0x22));
  // From the move menu: the save button, then the slot menu's row for slot 1.
  return Game(root, {{"main", "*calc V001=5\n*gra S00F,0\n*move\n"}, {"SAVE", "*calc V900=1\n"}},
              "until-wait\nclick 80 200\nmove 50 54\nclick 50 54\nrun 200\n") +
         " --save-dir " + Quote(saves);
}

std::string Setting(const std::string& root) {
  const std::string command = Game(root, {{"main", "*gameclr\n"}}, "until-wait\n");
  testsupport::WriteFileText(root + "/config/settings.ini", "[Software\\Quenlow\\Tarvis]\nBGM=1\nGMode=2\n");
  return command;
}

// The seen record lives with the saves; start-up merges it and finds nothing
// new, the picture asked for and the clear write it.
std::string Seen(const std::string& root) {
  const std::string saves = Folder(root, "saves");
  std::vector<uint8_t> record(768, 0);
  record[3] = record[256 + 7] = record[512 + 1] = 1;
  testsupport::WriteFileBytes(saves + "/seen.qx", record);
  return Game(root, {{"main", "*gra A005,0\n*gameclr\n"}}, "until-wait\n") + " --save-dir " + Quote(saves);
}

// F12 on the picture: a PNG in the pictures folder, beside an older one.
std::string Screenshot(const std::string& root) {
  const std::string pictures = Folder(root, "pictures");
  testsupport::WriteFileText(pictures + "/quenlow-20240101-000000.png", "an older screenshot");
  return "env XDG_PICTURES_DIR=" + Quote(pictures) + " " +
         Game(root, {{"main", "*gra S00F,0\nA▼\n"}}, "until-wait\nkey f12\n");
}

std::string Shot(const std::string& root) {
  const std::string shots = Folder(root, "shots");
  testsupport::WriteFileText(shots + "/picture.bmp", "an older picture");
  return Game(root, {{"main", "*gra S00F,0\n"}}, "until-wait\nshot " + shots + "/picture.bmp screen\n");
}

std::string StateFile(const std::string& root) {
  const std::string states = Folder(root, "states");
  testsupport::WriteFileText(states + "/state.json", "{}");
  return Game(root, {{"main", "*calc V001=5\n"}}, "until-wait\nstate " + states + "/state.json\n");
}

std::string ScriptsFolder(const std::string& root, const std::string& main) {
  const std::string scripts = Folder(root, "scripts");
  testsupport::WriteFileText(scripts + "/main.txt", main);
  testsupport::WriteFileText(scripts + "/messys.txt", "はじめまして。▼\n:\n");
  return scripts;
}

std::string Pack(const std::string& root) {
  const std::string scripts = ScriptsFolder(root, "*gra A001,0\n新しい文です。▼\n");
  const std::string out = Folder(root, "out");
  testsupport::WriteFileText(out + "/game.stf", "an older archive");
  return Stf() + " pack " + Quote(scripts) + " " + Quote(out + "/game.stf");
}

std::string Unpack(const std::string& root) {
  const std::string archive = testsupport::MakeTempDir("archive") + "/game.stf";
  EXPECT_EQ(
      testsupport::RunCommand(Stf() + " pack " +
                              Quote(ScriptsFolder(testsupport::MakeTempDir("new"), "新しい文です。▼\n")) +
                              " " + Quote(archive) + " >/dev/null"),
      0);
  // An older unpack of the game, to be overwritten.
  const std::string out = Folder(root, "out");
  testsupport::WriteFileText(out + "/main.txt", "古い文です。▼\n");
  testsupport::WriteFileText(out + "/manifest.txt", "encoding utf-8\nscript main main.txt\n");
  return Stf() + " unpack --force " + Quote(archive) + " " + Quote(out);
}

std::string Picture(const std::string& root) {
  render::Surface picture(16, 8, render::PixelFormat::pf24bit);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) picture.SetPixel(x, y, render::RGB(x * 16, y * 32, 100));
  const std::string in = Folder(root, "in") + "/picture.bmp";
  testsupport::WriteFileBytes(in, render::WriteBmp24(picture));
  return in;
}

std::string Encode(const std::string& root) {
  const std::string in = Picture(root);
  const std::string out = Folder(root, "out");
  testsupport::WriteFileText(out + "/A001.PRS", "an older picture");
  return Prs() + " encode " + Quote(in) + " " + Quote(out + "/A001.PRS");
}

std::string Decode(const std::string& root) {
  const std::string prs = testsupport::MakeTempDir("prs") + "/A001.PRS";
  EXPECT_EQ(
      testsupport::RunCommand(Prs() + " encode " + Quote(Picture(root)) + " " + Quote(prs) + " >/dev/null"),
      0);
  const std::string out = Folder(root, "out");
  testsupport::WriteFileText(out + "/A001.png", "an older picture");
  return Prs() + " decode " + Quote(prs) + " " + Quote(out + "/A001.png");
}

std::string LoadSave(const std::string& root) {
  const std::string json = testsupport::MakeTempDir("json") + "/save.json";
  testsupport::WriteFileText(json, R"({"kind": "save", "flags": [3, 999], "V": {"60": 7}, "S": {"1": -1}})");
  const std::string out = Folder(root, "out");
  testsupport::WriteFileBytes(out + "/save3.qx", std::vector<uint8_t>(8256, 0x33));
  return SaveTool() + " load " + Quote(json) + " " + Quote(out + "/save3.qx");
}

const Writer kWriters[] = {
    {"Save", Save, "save1.qx", "セーブできませんでした"},
    {"Settings", Setting, "settings.ini", "設定を保存できません"},
    {"Seen", Seen, "seen.qx", "既読記録を保存できません"},
    {"Screenshot", Screenshot, "/pictures/", "no screenshot"},
    {"Shot", Shot, "picture.bmp", "cannot write"},
    {"State", StateFile, "state.json", "cannot write"},
    {"StfPack", Pack, "game.stf", "cannot write"},
    {"StfUnpack", Unpack, "/out/", "cannot write"},
    {"PrsEncode", Encode, "A001.PRS", "cannot write"},
    {"PrsDecode", Decode, "A001.png", "cannot write"},
    {"SaveLoad", LoadSave, "save3.qx", "cannot write"},
};

// An unpack on a full disk writes every file or none: a failing write, flush,
// create or close before the files take their places leaves the folder as
// it was, manifest and all.
TEST(AllOrNone, AnUnpackThatCannotWriteEveryFileWritesNone) {
  Outcome good;
  const std::map<std::string, long> counts =
      CountCalls(Unpack(testsupport::MakeTempDir("clean")), "/out/", good);
  ASSERT_EQ(good.status, 0) << good.output;
  for (const char* kind : {"write", "fsync", "create", "close"}) {
    for (long n = 1; n <= counts.at(kind); ++n) {
      const std::string what = std::string(kind) + ":" + std::to_string(n);
      const std::string root = testsupport::MakeTempDir(std::string(kind) + std::to_string(n));
      const std::string command = Unpack(root);
      const Files before = FilesUnder(root);
      auto environment = Shim("/out/");
      environment["QUENLOW_FAULT"] = what;
      const Outcome outcome = Launch(command, environment);
      EXPECT_EQ(outcome.status, 1) << what << ": " << outcome.output;
      EXPECT_EQ(FilesUnder(root), before) << what << ": the folder changed";
      EXPECT_NE(outcome.output.find("No space left on device"), std::string::npos) << what << outcome.output;
    }
  }
}

// --- stores that are there but cannot be read --------------------------------

struct Store {
  const char* name;
  std::function<std::string(const std::string& root)> prepare;
  const char* path;  // under the root
  const char* told;
};

const Store kStores[] = {
    {"Settings", Setting, "/config/settings.ini", "設定を読めません"},
    {"Seen", Seen, "/saves/seen.qx", "既読記録を読めません"},
};

class UnreadableStore : public ::testing::TestWithParam<Store> {};

// The player may write the folder but not read the store: it is said, and
// the store is not replaced by one that lost every line or mark.
TEST_P(UnreadableStore, IsSaidAndLeftAsItIs) {
  const Store& store = GetParam();
  const std::string root = testsupport::MakeTempDir("unreadable");
  const std::string command = store.prepare(root);
  const std::string path = root + store.path;
  const std::vector<uint8_t> before = testsupport::ReadFileBytes(path);
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (entry.is_directory()) fs::permissions(entry.path(), fs::perms::all);
  fs::permissions(root, fs::perms::all);
  fs::permissions(path, fs::perms::none);
  const Outcome outcome = Launch(testsupport::WithinLimits(command), {}, true);
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(outcome.status, 0) << outcome.output;
  const size_t said = outcome.output.find(store.told);
  EXPECT_NE(said, std::string::npos) << outcome.output;
  EXPECT_EQ(outcome.output.find(store.told, said + 1), std::string::npos) << "said more than once:\n"
                                                                          << outcome.output;
  EXPECT_EQ(outcome.output.find("保存できません"), std::string::npos) << outcome.output;
  EXPECT_EQ(testsupport::ReadFileBytes(path), before);
}

// A store rewritten by root stays the player's, with its mode.
TEST_P(UnreadableStore, ARewriteByRootKeepsTheOwnerAndMode) {
  const Store& store = GetParam();
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
  const std::string root = testsupport::MakeTempDir("owner");
  const std::string command = store.prepare(root);
  const std::string path = root + store.path;
  const std::vector<uint8_t> before = testsupport::ReadFileBytes(path);
  ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  const Outcome outcome = Launch(testsupport::WithinLimits(command), {});
  EXPECT_EQ(outcome.status, 0) << outcome.output;
  ASSERT_NE(testsupport::ReadFileBytes(path), before) << "the store was not rewritten";
  struct stat info;
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 65534u);
  EXPECT_EQ(info.st_gid, 65534u);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
}

INSTANTIATE_TEST_SUITE_P(Stores, UnreadableStore, ::testing::ValuesIn(kStores),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

INSTANTIATE_TEST_SUITE_P(Writers, FaultInjection, ::testing::ValuesIn(kWriters),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

}  // namespace
