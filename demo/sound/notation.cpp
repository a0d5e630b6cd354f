/*
 * Reads the note language into events on a running time line. ParsePart splits the text at blanks,
 * reads each token's length and pitches and moves the time on, while ParseKey turns one pitch into
 * a MIDI key number. Failures come back as empty optionals until ParsePart records the whole token
 * as the fault and stops.
 */
#include "notation.h"

#include <charconv>

namespace demosound {

namespace {

std::optional<int> Number(std::string_view text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must fill the whole text, so "3x", an empty text and an overflowing value all fail.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  while (!text.empty()) {
    const size_t at = text.find(separator);
    // Empty pieces are dropped, so doubled or trailing separators do no harm.
    if (at != 0) parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) break;
    text.remove_prefix(at + 1);
  }
  return parts;
}

}  // namespace

std::optional<uint8_t> ParseKey(std::string_view name) {
  if (name.size() >= 2 && name[0] == 'k') {
    auto key = Number(name.substr(1));
    if (key && *key >= 0 && *key < 128) return static_cast<uint8_t>(*key);
    return std::nullopt;
  }
  constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.empty() || name[0] < 'A' || name[0] > 'G') return std::nullopt;
  int key = kSemitones[name[0] - 'A'];
  name.remove_prefix(1);
  if (!name.empty() && (name[0] == '#' || name[0] == 'b')) {
    key += name[0] == '#' ? 1 : -1;
    name.remove_prefix(1);
  }
  auto octave = Number(name);
  if (!octave) return std::nullopt;
  // C4 gives 0 + 12 * 5 = 60, and octave -1 starts at key 0. An accidental may cross the octave:
  // Cb4 is -1 + 60 = 59.
  key += 12 * (*octave + 1);
  if (key < 0 || key > 127) return std::nullopt;
  return static_cast<uint8_t>(key);
}

ParsedPart ParsePart(std::string_view text) {
  ParsedPart part;
  for (std::string_view token : Split(text, ' ')) {
    const size_t slash = token.find('/');
    auto length = slash == std::string_view::npos ? std::nullopt : Number(token.substr(slash + 1));
    if (!length || *length <= 0) {
      part.fault = std::string(token);
      return part;
    }
    NoteEvent event{part.length, static_cast<uint32_t>(*length), {}};
    const std::string_view pitches = token.substr(0, slash);
    if (pitches != "R") {
      for (std::string_view name : Split(pitches, '+')) {
        auto key = ParseKey(name);
        if (!key) {
          part.fault = std::string(token);
          return part;
        }
        event.keys.push_back(*key);
      }
    }
    // A rest moves the time on too, though it leaves no event.
    part.length += event.length;
    if (!event.keys.empty()) part.events.push_back(std::move(event));
  }
  return part;
}

}  // namespace demosound
