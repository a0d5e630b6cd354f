#include "script/label_search.h"

#include <algorithm>

#include "script/archive_names.h"

namespace script {

namespace {

// The index after the zero byte that ends the line holding `from`, within
// the script's length.
int EndOfLine(std::span<const uint8_t> script, int from) {
  int length = static_cast<int>(script.size());
  while (from < length && script[static_cast<size_t>(from)] != 0) ++from;
  return std::min(from + 1, length);
}

}  // namespace

int FindLabelFrom(std::span<const uint8_t> script, int start, std::string_view name) {
  name = archive::UpToZero(name).substr(0, kLabelNameLimit);
  std::string_view text(reinterpret_cast<const char*>(script.data()), script.size());
  for (size_t p = static_cast<size_t>(std::max(start, 0)); p < text.size(); ++p) {
    if (text[p] != ':') continue;
    if (archive::StartsWithIgnoringLetterCase(text.substr(p + 1), name))
      return EndOfLine(script, static_cast<int>(p) + 1);
  }
  return -1;
}

}  // namespace script
