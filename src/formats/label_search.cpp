#include "formats/label_search.h"

#include <algorithm>
#include <cstring>

#include "formats/archive_names.h"

namespace formats {

namespace {

// The index after the zero byte that ends the line holding `from`, within
// the script's length.
int EndOfLine(std::span<const uint8_t> script, int from) {
  const std::span<const uint8_t> rest = script.subspan(static_cast<size_t>(from));
  const void* zero = std::memchr(rest.data(), 0, rest.size());
  if (!zero) return static_cast<int>(script.size());
  return static_cast<int>(static_cast<const uint8_t*>(zero) - script.data()) + 1;
}

}  // namespace

int FindLabelFrom(std::span<const uint8_t> script, int start, std::string_view name) {
  name = formats::UpToZero(name).substr(0, kLabelNameLimit);
  std::string_view text(reinterpret_cast<const char*>(script.data()), script.size());
  for (size_t p = std::min(static_cast<size_t>(std::max(start, 0)), text.size()); p < text.size(); ++p) {
    const void* colon = std::memchr(text.data() + p, ':', text.size() - p);
    if (!colon) break;
    p = static_cast<size_t>(static_cast<const char*>(colon) - text.data());
    if (formats::StartsWithIgnoringLetterCase(text.substr(p + 1), name))
      return EndOfLine(script, static_cast<int>(p) + 1);
  }
  return -1;
}

}  // namespace formats
