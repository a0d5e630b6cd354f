#include "formats/wave_writer.h"

namespace formats {

Bytes RiffChunk(std::string_view tag, const Bytes& body) {
  Bytes out = Cat({Tag(tag), Le(static_cast<uint32_t>(body.size()), 4), body});
  if (body.size() & 1) out.push_back(0);
  return out;
}

Bytes RiffWave(const std::vector<Bytes>& chunks) {
  Bytes body = Tag("WAVE");
  for (const Bytes& chunk : chunks) body.insert(body.end(), chunk.begin(), chunk.end());
  return RiffChunk("RIFF", body);
}

Bytes PcmFormat(uint16_t channels, uint32_t sampleRate, uint16_t bits) {
  const auto blockAlign = static_cast<uint16_t>(channels * bits / 8);
  return Cat({Le(1, 2), Le(channels, 2), Le(sampleRate, 4), Le(sampleRate * blockAlign, 4), Le(blockAlign, 2),
              Le(bits, 2)});
}

Bytes Wav(uint16_t channels, uint32_t sampleRate, uint16_t bits, const Bytes& samples) {
  return RiffWave({RiffChunk("fmt ", PcmFormat(channels, sampleRate, bits)), RiffChunk("data", samples)});
}

Bytes WaveFile(std::span<const int16_t> samples, uint32_t sampleRate, uint16_t channels) {
  Bytes data;
  data.reserve(samples.size() * 2);
  for (int16_t sample : samples) {
    data.push_back(static_cast<uint8_t>(sample));
    data.push_back(static_cast<uint8_t>(static_cast<uint16_t>(sample) >> 8));
  }
  return Wav(channels, sampleRate, 16, data);
}

}  // namespace formats
