// Helpers shared by the test programs.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace testsupport {

// This test program's temporary folder, removed when the program ends
// unless QUENLOW_KEEP_TEST_FILES is set.
std::string TempRoot();
// A fresh empty folder under it.
std::string MakeTempDir(const std::string& tag);
std::vector<uint8_t> ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& data);
void WriteFileText(const std::string& path, const std::string& text);

// What a program run gave.
struct Outcome {
  int status = -1;     // the exit status; -1 when it did not exit by itself
  std::string output;  // standard output
  std::string errors;  // standard error
};

struct RunOptions {
  std::map<std::string, std::string> environment = {};  // set for the command only
  bool asNobody = false;                                // run as the user nobody when the test runs as root
};

// Runs a shell command (/bin/sh -c) to its end.
Outcome Run(const std::string& command, const RunOptions& options = {});
// The same for a command whose standard error may go to the test's own: its
// exit status, with what it printed on standard output in `output`.
int RunCommand(const std::string& command, std::string* output = nullptr);

// A command run under the limits of the hostile-input tests: two minutes
// (longer is a hang; timeout's status 124) and 2 GiB of address space.
// AddressSanitizer reserves terabytes of address space for its shadow
// memory: built with it, the programs keep the time limit only.
std::string WithinLimits(const std::string& command);

// `text` as one word for the shell, whatever characters it holds.
std::string Quote(const std::string& text);

std::string SourcePath(const std::string& relative);  // under the source tree
std::string BinaryPath(const std::string& relative);  // under the build tree

// The programs the build makes.
std::string QuenlowProgram();
std::string StfTool();
std::string PrsTool();
std::string SaveTool();

}  // namespace testsupport
