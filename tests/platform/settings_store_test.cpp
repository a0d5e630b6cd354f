// The settings store: integer values under a key path and section, kept in an
// INI file of the config dir.
#include "platform/settings_store.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "test_support.h"

using platform::RegIniFile;

namespace {
constexpr const char* kKey = "Software\\Quenlow";
}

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
  testsupport::RunCommand("cat '" + again.FilePath() + "'", &text);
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
