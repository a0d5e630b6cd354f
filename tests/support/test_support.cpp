/*
 * Gives tests scratch folders, whole-file reads and writes, shell commands and paths in the source
 * and build trees. Scratch folders lie under one root named after the process id, so removing that
 * root clears them together. File errors throw, while a command that cannot start or is ended by a
 * signal gives -1.
 */
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <unistd.h>

namespace testsupport {

std::string TempRoot() {
  // The process id keeps two builds running the same test apart.
  return (std::filesystem::temp_directory_path() / ("quenlow-tests-" + std::to_string(getpid()))).string();
}

std::string MakeTempDir(const std::string& tag) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = tag;
  if (info) name = std::string(info->test_suite_name()) + "." + info->name() + "." + tag;
  // Names of parameterised tests contain slashes, which would nest folders: Wild/ClippingTest
  // becomes Wild_ClippingTest.
  for (char& c : name)
    if (c == '/') c = '_';
  auto dir = std::filesystem::path(TempRoot()) / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

std::vector<uint8_t> ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& data) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  // A stream that failed to open stays failed, so this one check covers opening and writing.
  if (!out) throw std::runtime_error("cannot write " + path);
}

void WriteFileText(const std::string& path, const std::string& text) {
  WriteFileBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

int RunCommand(const std::string& command, std::string* output) {
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return -1;
  std::string text;
  char buffer[4096];
  // Reading to the end before pclose keeps a command with much output from blocking on a full
  // pipe.
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
  int status = pclose(pipe);
  if (output) *output = text;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string SourcePath(const std::string& relative) {
  return std::string(QUENLOW_SOURCE_DIR) + "/" + relative;
}
std::string BinaryPath(const std::string& relative) {
  return std::string(QUENLOW_BINARY_DIR) + "/" + relative;
}

}  // namespace testsupport
