// The playing time of a WAV or Standard MIDI File, read from the file itself,
// so that a player without a device knows when a track has ended.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace platform {

// Milliseconds; nullopt when the bytes are neither a PCM WAV nor a MIDI file
// that can be read.
std::optional<int64_t> MediaLengthMs(std::span<const uint8_t> file);

}  // namespace platform
