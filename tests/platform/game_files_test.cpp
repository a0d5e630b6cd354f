// Engine paths into the game folder: backslashes, case-blind components and
// refused escapes.
#include "base/game_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "test_support.h"

using base::GameFiles;

// Each test gets its own fresh folder, because some add or overwrite files. The names on disk mix
// upper and lower case, so that requests in the other case have something to find.
class GameFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = testsupport::MakeTempDir("game");
    testsupport::WriteFileText(root + "/GRA/A/A012.PRS", "picture");
    testsupport::WriteFileText(root + "/midi/05.mid", "music");
    testsupport::WriteFileText(root + "/wave/9/90022.wav", "click");
    // This file lies inside the root, so "GRA\..\outside.txt" would resolve if ".." were followed:
    // its refusal comes from the path, not from a missing file.
    testsupport::WriteFileText(root + "/outside.txt", "x");
    std::filesystem::create_directories(root + "/empty");
    files.SetRoot(root);
  }
  std::string root;
  GameFiles files;
};

TEST_F(GameFilesTest, MapsEnginePathsIntoTheFolder) {
  struct Case {
    const char* enginePath;
    const char* expected;  // relative to the root; nullptr: missing or refused
  } cases[] = {
      {"GRA\\A\\A012.PRS", "GRA/A/A012.PRS"},
      {"gra\\a\\a012.prs", "GRA/A/A012.PRS"},  // other case, as from a CD
      {"MIDI\\05.MID", "midi/05.mid"},
      {"wave\\9\\90022.wav", "wave/9/90022.wav"},
      {"wave/9/90022.wav", "wave/9/90022.wav"},
      {".\\GRA\\A\\A012.PRS", "GRA/A/A012.PRS"},
      {"GRA\\\\A\\A012.PRS", "GRA/A/A012.PRS"},  // an empty component is skipped
      {"GRA\\A\\A013.PRS", nullptr},
      {"GRA\\..\\outside.txt", nullptr},  // no climbing, not even back inside
      {"..\\outside.txt", nullptr},
      {"\\etc\\passwd", nullptr},
      {"/etc/passwd", nullptr},
      {"C:\\outside.txt", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    auto resolved = files.Resolve(c.enginePath);
    if (!c.expected) {
      EXPECT_FALSE(resolved) << c.enginePath << " -> " << resolved.value_or("");
    } else {
      // Ends the test on failure, since the next line reads the value.
      ASSERT_TRUE(resolved) << c.enginePath;
      // The answer carries the case found on disk, not that of the request.
      EXPECT_EQ(*resolved, root + "/" + c.expected) << c.enginePath;
    }
  }
}

TEST_F(GameFilesTest, ExactNameWinsOverOtherCase) {
  // Makes a second file next to 05.mid, which takes a file system that tells case apart.
  testsupport::WriteFileText(root + "/midi/05.MID", "upper");
  EXPECT_EQ(*files.Resolve("midi\\05.MID"), root + "/midi/05.MID");
  EXPECT_EQ(*files.Resolve("midi\\05.mid"), root + "/midi/05.mid");
}

TEST_F(GameFilesTest, OpensFilesButNotFolders) {
  EXPECT_TRUE(files.CanOpen("GRA\\A\\A012.PRS"));
  EXPECT_FALSE(files.CanOpen("empty"));
  // With its trailing separator the path still names a folder.
  EXPECT_FALSE(files.CanOpen("wave\\"));
  EXPECT_FALSE(files.CanOpen("nothing"));
  EXPECT_FALSE(files.ReadAll("empty"));
}

TEST_F(GameFilesTest, ReadsWholeFilesAndRanges) {
  auto bytes = files.ReadAll("gra\\a\\A012.prs");
  ASSERT_TRUE(bytes);
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "picture");
  // Four bytes at a time from the seven of "picture": offset 2 gives "ctur", offset 5 only the
  // last two bytes.
  std::array<uint8_t, 4> part{};
  EXPECT_EQ(files.ReadAt("GRA\\A\\A012.PRS", 2, part), 4);
  EXPECT_EQ(std::string(part.begin(), part.end()), "ctur");
  EXPECT_EQ(files.ReadAt("GRA\\A\\A012.PRS", 5, part), 2);    // short read at the end
  EXPECT_EQ(files.ReadAt("GRA\\A\\A012.PRS", 100, part), 0);  // past the end
  EXPECT_EQ(files.ReadAt("GRA\\A\\A012.PRS", -1, part), 0);
  // A missing file gives -1, which keeps it apart from the 0 of an offset with nothing to read.
  EXPECT_EQ(files.ReadAt("missing", 0, part), -1);
}

TEST_F(GameFilesTest, WritesAtomicallyIntoExistingFolders) {
  std::vector<uint8_t> data{1, 2, 3};
  ASSERT_TRUE(files.WriteAtomic("save1.qx", data));
  EXPECT_EQ(testsupport::ReadFileBytes(root + "/save1.qx"), data);
  // The folder is matched case-blind; an existing file keeps its name.
  ASSERT_TRUE(files.WriteAtomic("Midi\\05.MID", data));
  EXPECT_EQ(testsupport::ReadFileBytes(root + "/midi/05.mid"), data);
  // Folders are matched but not created.
  EXPECT_FALSE(files.WriteAtomic("nofolder\\x.qx", data));
  EXPECT_FALSE(files.WriteAtomic("..\\x.qx", data));
  for (const auto& entry : std::filesystem::directory_iterator(root))
    EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST_F(GameFilesTest, ShiftJisNamesFindTheirUtf8Files) {
  // "表" is 0x95 0x5C in Shift-JIS: its second byte is no separator.
  testsupport::WriteFileText(root + "/wave/表.wav", "voice");
  const std::string enginePath = "wave\\\x95\x5C.wav";
  auto resolved = files.Resolve(enginePath);
  ASSERT_TRUE(resolved);
  EXPECT_EQ(*resolved, root + "/wave/表.wav");
  EXPECT_EQ(base::DisplayPath(enginePath), "wave/表.wav");
  EXPECT_EQ(base::DisplayPath("GRA\\A\\A012.PRS"), "GRA/A/A012.PRS");
}
