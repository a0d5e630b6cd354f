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

// A dump of the fullest save is some 30 KB; JSON past these bounds is no dump
// and is refused before it can cost much.
inline constexpr size_t kMaxJsonBytes = 4 << 20;
inline constexpr int kMaxJsonDepth = 16;

// The JSON of `text`, or each fault that keeps it from being read: more
// than kMaxJsonBytes bytes, lists or objects nested deeper than
// kMaxJsonDepth, a NUL byte, a key given twice in one object, or what the
// parser refuses.
struct Parsed {
  nlohmann::ordered_json record;
  std::vector<std::string> faults;
};
Parsed ParseRecord(std::span<const uint8_t> text);

}  // namespace savetool
