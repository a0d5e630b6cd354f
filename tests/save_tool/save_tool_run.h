// quenlow-save run as a program: its exit status and what it printed.
#pragma once

#include <string>
#include <vector>

#include "test_support.h"

namespace savetooltest {

// Runs the tool through a shell, with standard error sent to a file of its own, so that a test
// gets the exit status and both outputs apart.
struct Result {
  int status = -1;
  std::string out;
  std::string err;
};

// `arguments` enters the shell line as it stands, so it may hold redirections, and callers pass
// paths through Quote.
inline Result SaveTool(const std::string& arguments) {
  const std::string errFile = testsupport::MakeTempDir("stderr") + "/err.txt";
  Result result;
  result.status = testsupport::RunCommand(
      "'" + testsupport::BinaryPath("tools/save/quenlow-save") + "' " + arguments + " 2>'" + errFile + "'",
      &result.out);
  const std::vector<uint8_t> err = testsupport::ReadFileBytes(errFile);
  result.err.assign(err.begin(), err.end());
  return result;
}

inline std::string Quote(const std::string& path) { return "'" + path + "'"; }

}  // namespace savetooltest
