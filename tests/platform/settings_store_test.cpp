// The settings store: integer values under a key path and section, kept in an
// INI file of the config dir.
#include "formats/settings_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "test_support.h"

using formats::RegIniFile;

namespace {
constexpr const char* kKey = "Software\\Quenlow";

ino_t InodeOf(const std::string& path) {
  struct stat info {};
  stat(path.c_str(), &info);
  return info.st_ino;
}
}  // namespace

TEST(SettingsStore, MissingStoreReadsDefaults) {
  std::string dir = testsupport::MakeTempDir("cfg") + "/not/yet/there";
  RegIniFile store(dir, kKey);
  EXPECT_EQ(store.ReadInteger("Tarvis", "BGM", 0), 0);
  EXPECT_EQ(store.ReadInteger("Tarvis", "GMode", 7), 7);
  EXPECT_FALSE(std::filesystem::exists(dir)) << "reading must not create the store";
}

TEST(SettingsStore, WriteThenReadInANewObjectCreatesFolders) {
  std::string dir = testsupport::MakeTempDir("cfg") + "/a/b";
  {
    RegIniFile store(dir, kKey);
    ASSERT_TRUE(store.WriteInteger("Tarvis", "Clear", 2));
    ASSERT_TRUE(store.WriteInteger("Tarvis", "BGM", -1));
  }
  RegIniFile again(dir, kKey);
  EXPECT_EQ(again.ReadInteger("Tarvis", "Clear", 0), 2);
  EXPECT_EQ(again.ReadInteger("Tarvis", "BGM", 0), -1);
  // Another section and another key do not see the values.
  EXPECT_EQ(again.ReadInteger("Other", "Clear", 0), 0);
  EXPECT_EQ(RegIniFile(dir, "Software\\Else").ReadInteger("Tarvis", "Clear", 0), 0);
  std::string text;
  testsupport::RunCommand("cat " + testsupport::Quote(again.FilePath()), &text);
  EXPECT_NE(text.find("[Software\\Quenlow\\Tarvis]"), std::string::npos) << text;
  EXPECT_NE(text.find("Clear=2"), std::string::npos) << text;
}

TEST(SettingsStore, NonNumericValuesReadAsTheDefault) {
  std::string dir = testsupport::MakeTempDir("cfg");
  testsupport::WriteFileText(
      dir + "/settings.ini",
      "[Software\\Quenlow\\Tarvis]\nBGM=yes\nWave=1x\nDelay=\nGMode= 2 \nClear=99999999999\n"
      "TextWind=1\n");
  RegIniFile store(dir, kKey);
  EXPECT_EQ(store.ReadInteger("Tarvis", "BGM", 0), 0);
  EXPECT_EQ(store.ReadInteger("Tarvis", "Wave", 0), 0);
  EXPECT_EQ(store.ReadInteger("Tarvis", "Delay", 0), 0);
  EXPECT_EQ(store.ReadInteger("Tarvis", "GMode", 0), 2);
  EXPECT_EQ(store.ReadInteger("Tarvis", "Clear", 0), 0);
  EXPECT_EQ(store.ReadInteger("Tarvis", "TextWind", 0), 1);
}

TEST(SettingsStore, WritingKeepsOtherValuesAndLeavesNoTemporaryFile) {
  std::string dir = testsupport::MakeTempDir("cfg");
  testsupport::WriteFileText(dir + "/settings.ini",
                             "[Other\\Key]\nX=5\n[Software\\Quenlow\\Tarvis]\nWave=1\n");
  RegIniFile store(dir, kKey);
  ASSERT_TRUE(store.WriteInteger("Tarvis", "BGM", 1));
  RegIniFile again(dir, kKey);
  EXPECT_EQ(again.ReadInteger("Tarvis", "Wave", 0), 1);
  EXPECT_EQ(again.ReadInteger("Tarvis", "BGM", 0), 1);
  EXPECT_EQ(RegIniFile(dir, "Other").ReadInteger("Key", "X", 0), 5);
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    EXPECT_EQ(entry.path().filename(), "settings.ini");
}

TEST(SettingsStore, AnUnwritableStoreReportsFailure) {
  std::string dir = testsupport::MakeTempDir("cfg");
  testsupport::WriteFileText(dir + "/file", "x");
  RegIniFile store(dir + "/file/sub", kKey);  // a file stands where the folder should be
  EXPECT_FALSE(store.WriteInteger("Tarvis", "BGM", 1));
}

// What writing one value does to a file the player may have edited: only the
// value's own line changes, or the value joins its section; every other line
// stays where it was.
TEST(SettingsStore, WritingChangesOnlyTheValuesOwnLine) {
  struct Case {
    const char* name;
    const char* before;
    const char* ident;
    int value;
    const char* after;
  } cases[] = {
      {"value replaced in place",
       "; the player's note\nTop=1\n\n[Other]\nBGM=7\n[Software\\Quenlow\\Tarvis]\nWave=1\nBGM = 0\n# end\n",
       "BGM", 1,
       "; the player's note\nTop=1\n\n[Other]\nBGM=7\n[Software\\Quenlow\\Tarvis]\nWave=1\nBGM = 1\n# end\n"},
      {"new value after the section's last value",
       "[Software\\Quenlow\\Tarvis]\nWave=1\n; about the next section\n[Other]\nX=2\n", "GMode", 2,
       "[Software\\Quenlow\\Tarvis]\nWave=1\nGMode=2\n; about the next section\n[Other]\nX=2\n"},
      {"new value in an empty section", "[Software\\Quenlow\\Tarvis]\n[Other]\n", "Delay", 1,
       "[Software\\Quenlow\\Tarvis]\nDelay=1\n[Other]\n"},
      {"new section at the end, no empty header", "Loose=3\n[Other]\nX=2", "Clear", 1,
       "Loose=3\n[Other]\nX=2\n\n[Software\\Quenlow\\Tarvis]\nClear=1\n"},
      {"names without regard to case", "[software\\quenlow\\TARVIS]\nbgm=0\n", "BGM", 1,
       "[software\\quenlow\\TARVIS]\nbgm=1\n"},
      {"a value that is no number is replaced", "[Software\\Quenlow\\Tarvis]\nBGM=yes\n", "BGM", 0,
       "[Software\\Quenlow\\Tarvis]\nBGM=0\n"},
      {"the first of two sections of the name",
       "[Software\\Quenlow\\Tarvis]\nA=1\n[Other]\n[Software\\Quenlow\\Tarvis]\nB=1\n", "Wave", 1,
       "[Software\\Quenlow\\Tarvis]\nA=1\nWave=1\n[Other]\n[Software\\Quenlow\\Tarvis]\nB=1\n"},
      {"lines ending in CR LF", "[Software\\Quenlow\\Tarvis]\r\nWave=1\r\n", "BGM", 1,
       "[Software\\Quenlow\\Tarvis]\r\nWave=1\r\nBGM=1\r\n"},
      {"an empty file", "", "BGM", 1, "[Software\\Quenlow\\Tarvis]\nBGM=1\n"},
  };
  for (const Case& c : cases) {
    std::string dir = testsupport::MakeTempDir("cfg");
    testsupport::WriteFileText(dir + "/settings.ini", c.before);
    RegIniFile store(dir, kKey);
    ASSERT_TRUE(store.WriteInteger("Tarvis", c.ident, c.value)) << c.name;
    std::vector<uint8_t> bytes = testsupport::ReadFileBytes(dir + "/settings.ini");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.after) << c.name;
    EXPECT_EQ(RegIniFile(dir, kKey).ReadInteger("Tarvis", c.ident, -5), c.value) << c.name;
  }
}

// A value that already reads as the one written leaves the file alone: a
// script that raises the clear count in a loop must not rewrite the file on
// every line. Each write replaces the file, so its inode tells.
TEST(SettingsStore, AnUnchangedValueIsNotWrittenAgain) {
  std::string dir = testsupport::MakeTempDir("cfg");
  testsupport::WriteFileText(dir + "/settings.ini", "[Software\\Quenlow\\Tarvis]\nClear=02\nBGM=1\n");
  auto inode = [&] { return InodeOf(dir + "/settings.ini"); };
  const auto before = inode();
  RegIniFile store(dir, kKey);
  EXPECT_TRUE(store.WriteInteger("Tarvis", "Clear", 2));
  EXPECT_TRUE(store.WriteInteger("Tarvis", "BGM", 1));
  EXPECT_EQ(inode(), before) << "the file was written although nothing changed";
  EXPECT_TRUE(store.WriteInteger("Tarvis", "BGM", 0));
  EXPECT_NE(inode(), before);
}

// Two store objects open at once, as the settings dialog's and gameclr's
// may be: a write through one keeps what the other wrote meanwhile.
TEST(SettingsStore, AWriteKeepsWhatAnotherStoreObjectWroteMeanwhile) {
  std::string dir = testsupport::MakeTempDir("cfg");
  RegIniFile first(dir, kKey), second(dir, kKey);
  ASSERT_TRUE(first.WriteInteger("Tarvis", "BGM", 1));
  ASSERT_TRUE(second.WriteInteger("Tarvis", "Wave", 1));
  RegIniFile again(dir, kKey);
  EXPECT_EQ(again.ReadInteger("Tarvis", "BGM", 0), 1);
  EXPECT_EQ(again.ReadInteger("Tarvis", "Wave", 0), 1);
}

// Two players sharing one config folder, each changing settings of their
// own at the same time: no change of either is lost.
TEST(SettingsStore, TwoProgramsWritingAtOnceLoseNoChange) {
  const std::string dir = testsupport::MakeTempDir("cfg");
  testsupport::WriteFileText(dir + "/settings.ini", "[Software\\Quenlow\\Tarvis]\nBGM=1\n");
  constexpr int kRounds = 60;
  const auto writeAll = [&](char player) {
    for (int round = 0; round < kRounds; ++round)
      if (!RegIniFile(dir, kKey).WriteInteger("Tarvis", std::string(1, player) + std::to_string(round),
                                              round + 1))
        return false;
    return true;
  };
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(writeAll('A') ? 0 : 1);
  const bool written = writeAll('B');
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(written);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const RegIniFile store(dir, kKey);
  int lost = 0;
  for (int round = 0; round < kRounds; ++round)
    for (const char* player : {"A", "B"})
      lost += store.ReadInteger("Tarvis", player + std::to_string(round), 0) != round + 1;
  EXPECT_EQ(lost, 0);
  EXPECT_EQ(store.ReadInteger("Tarvis", "BGM", 0), 1);
}
