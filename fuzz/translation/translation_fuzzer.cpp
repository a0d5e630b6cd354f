// Random bytes as a script's record and a translation of it: the lining up
// never shows a translated line that the line buffer could not hold or that
// is no text line, and every finding says something.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "engine/translation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte says where the record ends and the translation begins.
  const size_t split = std::min<size_t>(size - 1, data[0] * (size - 1) / 255);
  const std::span<const uint8_t> record(data + 1, split);
  const std::string_view text(reinterpret_cast<const char*>(data + 1 + split), size - 1 - split);
  const engine::Matched matched = engine::MatchTranslation(record, text);
  for (const engine::Finding& finding : matched.findings)
    if (finding.message.empty() || finding.line < 0 || finding.originalLine < 0) std::abort();
  size_t start = 0;
  while (start < record.size()) {
    size_t end = start;
    while (end < record.size() && record[end] != 0) ++end;
    const std::string_view line(reinterpret_cast<const char*>(record.data()) + start, end - start);
    if (const std::string* shown = matched.overlay.LineAt(static_cast<int32_t>(start), line)) {
      if (shown->empty() || shown->size() > 255 || shown->find('\0') != std::string::npos) std::abort();
      if ((*shown)[0] == ';' || (*shown)[0] == ':' || (*shown)[0] == '*') std::abort();
      if (line.empty() || line[0] == ';' || line[0] == ':' || line[0] == '*') std::abort();
    }
    start = end + 1;
  }
  return 0;
}
