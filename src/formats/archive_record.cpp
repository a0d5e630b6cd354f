#include "formats/archive_record.h"

#include "formats/archive_format.h"

namespace formats {

RecordLines SplitRecord(std::span<const uint8_t> text) {
  RecordLines record;
  std::string line;
  for (const uint8_t byte : text) {
    if (byte == 0) {
      record.lines.push_back(std::move(line));
      line.clear();
    } else {
      line.push_back(static_cast<char>(byte));
    }
  }
  if (!line.empty()) {
    record.lines.push_back(std::move(line));
    record.terminated = false;
  }
  return record;
}

std::vector<uint8_t> JoinRecord(const RecordLines& record) {
  std::vector<uint8_t> text;
  for (const std::string& line : record.lines) {
    text.insert(text.end(), line.begin(), line.end());
    text.push_back(0);
  }
  if (!record.terminated && !text.empty()) text.pop_back();
  return text;
}

std::optional<std::string> LineFault(std::string_view line) {
  if (line.size() > static_cast<size_t>(kMaxLineLength))
    return "the line is " + std::to_string(line.size()) + " bytes long; a script line holds at most " +
           std::to_string(kMaxLineLength) + " bytes";
  for (const char c : line) {
    if (c == '\r') return std::string("the line holds a carriage-return byte");
    if (c == '\n') return std::string("the line holds a line-feed byte");
    if (c == '\0') return std::string("the line holds a zero byte");
  }
  return std::nullopt;
}

}  // namespace formats
