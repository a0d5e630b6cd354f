// RIFF/WAVE files, built chunk by chunk: the demo's click sounds and the
// test files of the players and the length reader.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "formats/file_bytes.h"

namespace formats {

// A RIFF chunk with its pad byte after an odd size.
Bytes RiffChunk(std::string_view tag, const Bytes& body);
// The "RIFF" chunk of form "WAVE" around `chunks`.
Bytes RiffWave(const std::vector<Bytes>& chunks);
// The 16 bytes of a PCM format chunk's body.
Bytes PcmFormat(uint16_t channels, uint32_t sampleRate, uint16_t bits);
// A PCM file: the format chunk, then the data chunk holding `samples`.
Bytes Wav(uint16_t channels, uint32_t sampleRate, uint16_t bits, const Bytes& samples);
// A PCM file of 16-bit samples, interleaved when there are two channels.
Bytes WaveFile(std::span<const int16_t> samples, uint32_t sampleRate, uint16_t channels = 1);

}  // namespace formats
