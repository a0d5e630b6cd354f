// Whole-file reads and atomic writes: what they read and leave behind, and
// how they fail.
#include "platform/file_io.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "test_support.h"

namespace {

namespace fs = std::filesystem;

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
  EXPECT_EQ(platform::ReadWholeFile(dir + "/big.bin", error), data);
  EXPECT_FALSE(error);
  EXPECT_EQ(platform::ReadWholeFile(dir + "/empty.bin", error), std::vector<uint8_t>{});
  EXPECT_FALSE(error);
}

TEST(FileIo, ReadFailuresSayWhy) {
  const std::string dir = testsupport::MakeTempDir("read");
  std::error_code error;
  EXPECT_FALSE(platform::ReadWholeFile(dir + "/missing", error));
  EXPECT_EQ(error, std::errc::no_such_file_or_directory);
  EXPECT_FALSE(platform::ReadWholeFile(dir, error));
  EXPECT_EQ(error, std::errc::is_a_directory);
}

TEST(FileIo, WritesAndReplacesLeavingNoTemporaryFile) {
  const std::string dir = testsupport::MakeTempDir("write");
  const std::string path = dir + "/save1.dat";
  std::error_code error;
  ASSERT_TRUE(platform::WriteFileAtomically(path, platform::BytesOf("first, and longer"), error)) << error;
  ASSERT_TRUE(platform::WriteFileAtomically(path, platform::BytesOf("second"), error)) << error;
  const std::vector<uint8_t> read = testsupport::ReadFileBytes(path);
  EXPECT_EQ(std::string(read.begin(), read.end()), "second");
  EXPECT_EQ(Entries(dir), std::vector<std::string>{"save1.dat"});
}

TEST(FileIo, AFailedWriteLeavesWhatWasThere) {
  const std::string dir = testsupport::MakeTempDir("write");
  std::error_code error;
  EXPECT_FALSE(platform::WriteFileAtomically(dir + "/no/such/folder/x", platform::BytesOf("x"), error));
  EXPECT_EQ(error, std::errc::no_such_file_or_directory);
  // A folder where the file should go is not replaced; the temporary file
  // made beside it is gone again.
  fs::create_directories(dir + "/taken/inside");
  EXPECT_FALSE(platform::WriteFileAtomically(dir + "/taken", platform::BytesOf("x"), error));
  EXPECT_TRUE(error);
  EXPECT_TRUE(fs::is_directory(dir + "/taken/inside"));
  EXPECT_EQ(Entries(dir), std::vector<std::string>{"taken"});
}

}  // namespace
