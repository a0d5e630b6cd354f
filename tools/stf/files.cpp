#include <iostream>

#include "base/file_io.h"
#include "commands.h"

namespace stf {

void Report(std::string_view message) { std::cerr << "quenlow-stf: " << message << "\n"; }

int ReportFaults(const std::vector<std::string>& faults, std::string_view outcome) {
  for (const std::string& fault : faults) Report(fault);
  Report(outcome);
  return kExitBadData;
}

std::optional<std::vector<uint8_t>> ReadOrReport(const std::string& path, uint64_t maxBytes,
                                                 std::string_view what) {
  std::error_code error;
  std::optional<std::vector<uint8_t>> bytes = base::ReadWholeFile(path, error, maxBytes);
  if (error == base::FileFault::kTooLarge)
    Report("cannot read " + path + ": it is larger than the " + std::to_string(maxBytes) + " bytes of " +
           std::string(what));
  else if (!bytes)
    Report("cannot read " + path + ": " + error.message());
  return bytes;
}

bool WriteOrReport(const std::string& path, std::span<const uint8_t> data) {
  std::error_code error;
  if (base::WriteFileAtomically(path, data, error)) return true;
  Report("cannot write " + path + ": " + error.message());
  return false;
}

}  // namespace stf
