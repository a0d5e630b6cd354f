#include "test_support.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>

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

namespace {

// In the child: the pipes in place of standard output and error, the
// options applied, then the shell.
[[noreturn]] void RunChild(const std::string& command, const RunOptions& options, const int out[2],
                           const int err[2]) {
  dup2(out[1], 1);
  dup2(err[1], 2);
  for (const int fd : {out[0], out[1], err[0], err[1]}) close(fd);
  // nobody's ids: root may write anywhere, a player may not.
  if (options.asNobody && geteuid() == 0 &&
      (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
    _exit(125);
  for (const auto& [name, value] : options.environment) setenv(name.c_str(), value.c_str(), 1);
  execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
  _exit(127);
}

// Reads both pipes to their ends; reading one only could leave the program
// blocked on a full other.
void ReadBoth(int outFd, int errFd, Outcome& outcome) {
  pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
  std::string* into[2] = {&outcome.output, &outcome.errors};
  for (int open = 2; open > 0;) {
    if (poll(fds, 2, -1) < 0) break;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        into[i]->append(buffer, static_cast<size_t>(n));
        continue;
      }
      close(fds[i].fd);
      fds[i].fd = -1;
      --open;
    }
  }
}

}  // namespace

Outcome Run(const std::string& command, const RunOptions& options) {
  int out[2], err[2];
  if (pipe(out) != 0) return {};
  if (pipe(err) != 0) {
    close(out[0]);
    close(out[1]);
    return {};
  }
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) RunChild(command, options, out, err);
  close(out[1]);
  close(err[1]);
  Outcome outcome;
  ReadBoth(out[0], err[0], outcome);
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return outcome;
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

int RunCommand(const std::string& command, std::string* output) {
  Outcome outcome = Run(command);
  std::cerr << outcome.errors;
  if (output) *output = std::move(outcome.output);
  return outcome.status;
}

std::string WithinLimits(const std::string& command) {
#ifdef __SANITIZE_ADDRESS__
  return "timeout 120 " + command;
#else
  return "ulimit -v 2097152; timeout 120 " + command;
#endif
}

std::string Quote(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string SourcePath(const std::string& relative) {
  return std::string(QUENLOW_SOURCE_DIR) + "/" + relative;
}
std::string BinaryPath(const std::string& relative) {
  return std::string(QUENLOW_BINARY_DIR) + "/" + relative;
}

std::string QuenlowProgram() { return BinaryPath("src/quenlow"); }
std::string StfTool() { return BinaryPath("tools/stf/quenlow-stf"); }
std::string PrsTool() { return BinaryPath("tools/prs/quenlow-prs"); }
std::string SaveTool() { return BinaryPath("tools/save/quenlow-save"); }

}  // namespace testsupport
