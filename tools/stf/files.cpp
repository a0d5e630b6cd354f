#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>

#include "commands.h"

namespace stf {

void Report(std::string_view message) { std::cerr << "quenlow-stf: " << message << "\n"; }

int ReportFaults(const std::vector<std::string>& faults, std::string_view outcome) {
  for (const std::string& fault : faults) Report(fault);
  Report(outcome);
  return kExitBadData;
}

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Report("cannot read " + path + ": " + std::strerror(errno));
    return std::nullopt;
  }
  std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) {
    Report("cannot read " + path);
    return std::nullopt;
  }
  return bytes;
}

}  // namespace stf
