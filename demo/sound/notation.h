// A small note language for the demo's tunes. A part is a line of tokens
// separated by blanks, each a note, a chord or a rest with its length in
// eighths after "/":  "E5/3 D5/1 C5+E5/2 R/2". A note is a letter A-G, an
// optional "#" or "b" and an octave (C4 is key 60); "k36" names a key by its
// number (for drums).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace demosound {

struct NoteEvent {
  uint32_t start = 0, length = 0;  // in eighths from the start of the part
  std::vector<uint8_t> keys;       // empty for a rest
};

// `fault` holds the first token that does not read; the events end before it.
struct ParsedPart {
  std::vector<NoteEvent> events;
  uint32_t length = 0;  // eighths
  std::optional<std::string> fault;
};
ParsedPart ParsePart(std::string_view text);

std::optional<uint8_t> ParseKey(std::string_view name);

}  // namespace demosound
