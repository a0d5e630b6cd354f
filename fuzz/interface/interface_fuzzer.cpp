// Random bytes as an interface file: every line taken holds an original and a
// translation of one line each, in the file's order, each original once;
// every fault names its line and says something.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>

#include "formats/interface_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const formats::InterfaceFile file = formats::ReadInterfaceFile(text);
  std::set<std::string> originals;
  int last = 0;
  for (const formats::InterfaceLine& line : file.lines) {
    if (line.line <= last || line.original.empty() || line.translation.empty()) std::abort();
    if (line.original.find('\n') != std::string::npos || line.translation.find('\n') != std::string::npos)
      std::abort();
    if (line.original.size() + line.translation.size() > formats::kMaxInterfaceLine) std::abort();
    if (!originals.insert(line.original).second) std::abort();
    last = line.line;
  }
  for (const formats::InterfaceFault& fault : file.faults)
    if (fault.line <= 0 || fault.message.empty()) std::abort();
  return 0;
}
