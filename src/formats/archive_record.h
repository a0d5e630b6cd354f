// The text of a record, unscrambled: lines that each end in one zero byte.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace formats {

struct RecordLines {
  std::vector<std::string> lines;  // Shift-JIS bytes, without their zero bytes
  // False when bytes follow the last zero byte: the last line then has none.
  bool terminated = true;
  bool operator==(const RecordLines&) const = default;
};

RecordLines SplitRecord(std::span<const uint8_t> text);
std::vector<uint8_t> JoinRecord(const RecordLines& record);

// What keeps `line` (without its zero byte) from being a script line: more
// than 255 bytes, or a carriage-return, line-feed or zero byte in it.
std::optional<std::string> LineFault(std::string_view line);

}  // namespace formats
