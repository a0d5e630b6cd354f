// Helpers shared by the test programs.
#pragma once

#include <cstdint>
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
// Runs a shell command; returns its exit status and fills `output` with what
// it printed on standard output.
int RunCommand(const std::string& command, std::string* output = nullptr);

std::string SourcePath(const std::string& relative);  // under the source tree
std::string BinaryPath(const std::string& relative);  // under the build tree

}  // namespace testsupport
