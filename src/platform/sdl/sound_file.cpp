/*
 * Recognises Standard MIDI and RIFF WAVE data from its leading bytes and picks a device from a
 * file name. The two checks and the device choice are independent: one side looks only at
 * contents, the other only at the name. Data that is too short is rejected before its bytes are
 * read.
 */
#include "platform/sdl/sound_file.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

namespace platform::sdl {

namespace {
bool HasTag(std::span<const uint8_t> data, size_t offset, std::string_view tag) {
  // The size test comes first, so memcmp stays inside the data.
  return data.size() >= offset + tag.size() && std::memcmp(data.data() + offset, tag.data(), tag.size()) == 0;
}
// Does no bounds check; the caller must have made sure that offset + bytes lies within the data.
uint32_t BigEndian(std::span<const uint8_t> data, size_t offset, size_t bytes) {
  uint32_t value = 0;
  for (size_t i = 0; i < bytes; ++i) value = value << 8 | data[offset + i];
  return value;
}
}  // namespace

bool IsStandardMidiFile(std::span<const uint8_t> data) {
  // 14 bytes are the tag, the length and three 16-bit fields, so the reads below stay in range.
  if (!HasTag(data, 0, "MThd") || data.size() < 14) return false;
  uint32_t headerLength = BigEndian(data, 4, 4);
  uint32_t format = BigEndian(data, 8, 2), tracks = BigEndian(data, 10, 2);
  if (headerLength < 6 || format > 2 || tracks == 0) return false;
  // A header longer than 6 bytes is skipped by its stated length: 6 puts the track at 14, 10 at
  // 18. The sum is 64-bit because a length near 2^32 would wrap in 32 bits.
  uint64_t firstTrack = 8 + uint64_t{headerLength};
  return firstTrack <= data.size() && HasTag(data, static_cast<size_t>(firstTrack), "MTrk");
}

bool IsWaveFile(std::span<const uint8_t> data) { return HasTag(data, 0, "RIFF") && HasTag(data, 8, "WAVE"); }

DeviceType DeviceFor(DeviceType type, std::string_view fileName) {
  if (type != DeviceType::dtAutoSelect) return type;
  size_t dot = fileName.find_last_of('.');
  std::string extension(dot == std::string_view::npos ? std::string_view() : fileName.substr(dot + 1));
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  constexpr std::array<std::string_view, 3> kSequencerExtensions{"mid", "midi", "rmi"};
  bool sequencer = std::find(kSequencerExtensions.begin(), kSequencerExtensions.end(), extension) !=
                   kSequencerExtensions.end();
  return sequencer ? DeviceType::dtSequencer : DeviceType::dtWaveAudio;
}

}  // namespace platform::sdl
