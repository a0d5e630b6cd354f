// The samples of a compressed SoundFont (SF3): each one Ogg Vorbis stream in
// the sample data, decoded when a track is prepared.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace platform::midi {

// The most points a compressed sample keeps; a longer stream is cut there.
inline constexpr size_t kMaxDecodedPoints = size_t{1} << 24;

// The stream's first channel as 16-bit points, at most `maxPoints` of them.
// A stream that does not open gives none; one spoilt part-way keeps what
// decoded before the fault.
std::vector<int16_t> DecodeVorbisSample(std::span<const uint8_t> stream,
                                        size_t maxPoints = kMaxDecodedPoints);

}  // namespace platform::midi
