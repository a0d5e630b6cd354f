// A save file or the seen record as JSON, and back. The JSON names what the
// engine reads from each byte: the set flags and the V and S variables of a
// save, the seen marks and the E variables of the seen record; "bytes" keeps,
// by file offset, whatever those cannot say, so that nothing is lost.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace savetool {

enum class Kind { kSave, kSeen };

std::string_view KindName(Kind kind);  // "save", "seen"
size_t FileSize(Kind kind);            // 8256, 768

// `file` holds exactly FileSize(kind) bytes.
nlohmann::ordered_json DumpRecord(Kind kind, std::span<const uint8_t> file);

// One key a line, each value on one line.
std::string RenderRecord(const nlohmann::ordered_json& record);

// The file that `record` describes, or each fault that keeps it from one.
struct Loaded {
  std::vector<uint8_t> file;
  std::vector<std::string> faults;
};
Loaded LoadRecord(const nlohmann::ordered_json& record);

}  // namespace savetool
