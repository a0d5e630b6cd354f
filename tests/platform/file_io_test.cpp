// Whole-file reads and atomic writes: what they read and leave behind, and
// how they fail.
#include "base/file_io.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "test_support.h"

namespace {

namespace fs = std::filesystem;

// Names only, hidden ones included, without going into folders. The iterator's order is
// unspecified, so the names are sorted to compare with a fixed list.
std::vector<std::string> Entries(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(FileIo, ReadsAWholeFileLargerThanOneBuffer) {
  const std::string dir = testsupport::MakeTempDir("read");
  std::vector<uint8_t> data(200000);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 7 + i / 251);
  testsupport::WriteFileBytes(dir + "/big.bin", data);
  testsupport::WriteFileBytes(dir + "/empty.bin", {});
  std::error_code error;
  EXPECT_EQ(base::ReadWholeFile(dir + "/big.bin", error), data);
  EXPECT_FALSE(error);
  EXPECT_EQ(base::ReadWholeFile(dir + "/empty.bin", error), std::vector<uint8_t>{});
  EXPECT_FALSE(error);
}

TEST(FileIo, ReadFailuresSayWhy) {
  const std::string dir = testsupport::MakeTempDir("read");
  std::error_code error;
  EXPECT_FALSE(base::ReadWholeFile(dir + "/missing", error));
  EXPECT_EQ(error, std::errc::no_such_file_or_directory);
  EXPECT_FALSE(base::ReadWholeFile(dir, error));
  EXPECT_EQ(error, std::errc::is_a_directory);
}

TEST(FileIo, WritesAndReplacesLeavingNoTemporaryFile) {
  const std::string dir = testsupport::MakeTempDir("write");
  const std::string path = dir + "/save1.dat";
  std::error_code error;
  ASSERT_TRUE(base::WriteFileAtomically(path, base::BytesOf("first, and longer"), error)) << error;
  ASSERT_TRUE(base::WriteFileAtomically(path, base::BytesOf("second"), error)) << error;
  const std::vector<uint8_t> read = testsupport::ReadFileBytes(path);
  EXPECT_EQ(std::string(read.begin(), read.end()), "second");
  EXPECT_EQ(Entries(dir), std::vector<std::string>{"save1.dat"});
}

TEST(FileIo, AFailedWriteLeavesWhatWasThere) {
  const std::string dir = testsupport::MakeTempDir("write");
  std::error_code error;
  EXPECT_FALSE(base::WriteFileAtomically(dir + "/no/such/folder/x", base::BytesOf("x"), error));
  EXPECT_EQ(error, std::errc::no_such_file_or_directory);
  // A folder where the file should go is not replaced; the temporary file
  // made beside it is gone again.
  fs::create_directories(dir + "/taken/inside");
  EXPECT_FALSE(base::WriteFileAtomically(dir + "/taken", base::BytesOf("x"), error));
  EXPECT_TRUE(error);
  EXPECT_TRUE(fs::is_directory(dir + "/taken/inside"));
  EXPECT_EQ(Entries(dir), std::vector<std::string>{"taken"});
}

// Only regular files are read, and none larger than the reader allows: the
// size is known before a byte is read, so neither a device that never ends
// nor a pipe without a writer holds the reader.
TEST(FileIo, ReadsOnlyRegularFilesWithinTheirBound) {
  const std::string dir = testsupport::MakeTempDir("read");
  testsupport::WriteFileBytes(dir + "/eleven", std::vector<uint8_t>(11, 7));
  ASSERT_EQ(::mkfifo((dir + "/pipe").c_str(), 0600), 0);
  std::error_code error;
  EXPECT_EQ(base::ReadWholeFile(dir + "/eleven", error, 11), std::vector<uint8_t>(11, 7));
  EXPECT_FALSE(base::ReadWholeFile(dir + "/eleven", error, 10));
  EXPECT_EQ(error, base::FileFault::kTooLarge);
  EXPECT_EQ(error.message(), "too large");
  for (const std::string& path : {dir + "/pipe", std::string("/dev/zero")}) {
    EXPECT_FALSE(base::ReadWholeFile(path, error)) << path;
    EXPECT_EQ(error, base::FileFault::kNotARegularFile) << path;
    EXPECT_EQ(error.message(), "not a regular file");
  }
}

std::string Text(const std::string& path) {
  const std::vector<uint8_t> bytes = testsupport::ReadFileBytes(path);
  return {bytes.begin(), bytes.end()};
}

// A symbolic link is written through to its target and stays a link; what
// is no regular file is not replaced; the file replaced keeps its mode.
TEST(FileIo, WritesThroughLinksAndReplacesOnlyRegularFiles) {
  const std::string dir = testsupport::MakeTempDir("write");
  std::error_code error;
  testsupport::WriteFileText(dir + "/target", "old");
  fs::create_symlink("target", dir + "/link");
  fs::create_symlink("link", dir + "/link2");
  ASSERT_TRUE(base::WriteFileAtomically(dir + "/link2", base::BytesOf("new"), error)) << error;
  EXPECT_TRUE(fs::is_symlink(dir + "/link2"));
  EXPECT_TRUE(fs::is_symlink(dir + "/link"));
  EXPECT_EQ(Text(dir + "/target"), "new");

  fs::create_directory(dir + "/sub");
  fs::create_symlink("sub/made", dir + "/dangling");
  ASSERT_TRUE(base::WriteFileAtomically(dir + "/dangling", base::BytesOf("made"), error)) << error;
  EXPECT_TRUE(fs::is_symlink(dir + "/dangling"));
  EXPECT_EQ(Text(dir + "/sub/made"), "made");

  ASSERT_EQ(::mkfifo((dir + "/pipe").c_str(), 0600), 0);
  fs::create_symlink("pipe", dir + "/to-pipe");
  for (const char* name : {"pipe", "to-pipe"}) {
    EXPECT_FALSE(base::WriteFileAtomically(dir + "/" + name, base::BytesOf("x"), error)) << name;
    EXPECT_EQ(error, base::FileFault::kNotARegularFile) << name;
  }
  EXPECT_TRUE(fs::is_fifo(dir + "/pipe"));
  fs::create_symlink("loop", dir + "/loop");
  EXPECT_FALSE(base::WriteFileAtomically(dir + "/loop", base::BytesOf("x"), error));
  EXPECT_EQ(error, std::errc::too_many_symbolic_link_levels);

  fs::permissions(dir + "/target", fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(base::WriteFileAtomically(dir + "/target", base::BytesOf("kept"), error)) << error;
  EXPECT_EQ(fs::status(dir + "/target").permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(Entries(dir + "/sub"), std::vector<std::string>{"made"});
  EXPECT_EQ(Entries(dir), (std::vector<std::string>{"dangling", "link", "link2", "loop", "pipe", "sub",
                                                    "target", "to-pipe"}));
}

TEST(FileIo, SameFileSeesThroughLinks) {
  const std::string dir = testsupport::MakeTempDir("same");
  testsupport::WriteFileText(dir + "/a", "a");
  testsupport::WriteFileText(dir + "/b", "a");
  fs::create_symlink("a", dir + "/link");
  EXPECT_TRUE(base::SameFile(dir + "/a", dir + "/./link"));
  EXPECT_FALSE(base::SameFile(dir + "/a", dir + "/b"));
  EXPECT_FALSE(base::SameFile(dir + "/a", dir + "/missing"));
}

}  // namespace
